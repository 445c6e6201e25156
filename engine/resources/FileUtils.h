// File lookup and access: the asset root, the ordered search paths tried before it, reading and removing files,
// atomic writes, and the per-user writable folder.
//
// Settings (asset root, search paths, writable folder, application name) return to their defaults with the reset
// hook. Paths are plain text; a name starting with '/' is absolute and is used as it is.
#pragma once

#include <sys/types.h>

#include <cstdint>

#include <optional>
#include <string>
#include <vector>

namespace eng {

class FileUtils {
public:
    // The folder of the app package; relative names are sought in it. Default: the current folder.
    static void setAssetRoot(const std::string& folder);
    static const std::string& assetRoot();

    // Sub-folders of the asset root (or absolute folders), tried in order before the root itself.
    static void setSearchPaths(const std::vector<std::string>& folders);
    static void addSearchPath(const std::string& folder);
    static const std::vector<std::string>& searchPaths();

    // The path of an existing file: an absolute name as it is when it exists; a relative one as found in the
    // first search path that holds it, else in the asset root. Empty when it exists nowhere. A relative name once
    // found is remembered until the asset root or the search paths change, or a file is written or removed
    // through FileUtils; a name not found is sought again on every call.
    static std::string fullPathForFilename(const std::string& name);
    static bool isFileExist(const std::string& name);

    // The contents of the file that fullPathForFilename finds; null (getDataFromFile) or empty text
    // (getStringFromFile) when it is missing or unreadable.
    static std::optional<std::string> getDataFromFile(const std::string& name);
    static std::string getStringFromFile(const std::string& name);
    // Why readFile gave null: no file there, or one that exists and could not be read (descriptor limit,
    // permission, I/O error; logged).
    enum class ReadFailure { Missing, Unreadable };
    // The contents of the file at `path` as it is given (no lookup); null, with the reason in `failure` when
    // given, when there is none.
    static std::optional<std::string> readFile(const std::string& path, ReadFailure* failure = nullptr);

    // Writes (replacing) the file at `path` as it is given. The atomic form writes a temporary file of its own
    // ("<path>.tmp-<process id>-XXXXXX", unique, so writers in other processes never share it), syncs it,
    // renames it over `path` and syncs the folder, so a crash leaves the old file or the new one. A failed write
    // answers false with errno telling why (ENOSPC, EFBIG past a file-size limit, which never ends the process).
    static bool writeDataToFile(const std::string& path, const std::string& data, mode_t mode = 0644);
    static bool writeFileAtomically(const std::string& path, const std::string& data, mode_t mode = 0600);
    // The folder that holds `path`: what stands before its last '/' ("/" for a file at the root, "." for a bare
    // name).
    static std::string folderOf(const std::string& path);
    // Removes the temporary files that atomic writes of `path` left behind in a process that is gone (killed in
    // the middle of a write); how many went.
    static int removeStaleTemporaries(const std::string& path);
    // The file at `path` made `bytes` long with its blocks allocated (owner-only), so that removing it gives that
    // much room back. False, with errno, and no file left, when there is no room for it.
    static bool preallocate(const std::string& path, uint64_t bytes);
    // The size of the file at `path`; null when there is none.
    static std::optional<uint64_t> fileSize(const std::string& path);
    // Bytes that can still be written in `folder`; null when that cannot be told.
    static std::optional<uint64_t> freeSpace(const std::string& folder);
    // A folder that behaves as a device of `bytes` (tests): writes that would take its files past that size fail
    // with ENOSPC, and freeSpace tells what is left. Null lifts the limit.
    static void limitFolderSpace(const std::string& folder, std::optional<uint64_t> bytes);
    // Moves the file at `path` to "<path><suffix>-N", N the smallest number from 1 whose name is free; an
    // earlier file of that form is never replaced. The new path, or empty when the file could not be moved
    // (errno tells why).
    static std::string moveAside(const std::string& path, const std::string& suffix);
    // Removes the file at `path` as it is given; false when there was nothing to remove.
    static bool removeFile(const std::string& path);
    // Creates the folder and its parents (mode 0700 for those created).
    static bool createDirectories(const std::string& folder);

    // The per-user writable folder, always ending in '/', created on first use. Default:
    // $XDG_DATA_HOME/<application name>/, else ~/.local/share/<application name>/.
    static const std::string& getWritablePath();
    static void setWritablePath(const std::string& folder);
    static void setApplicationName(const std::string& name);
    static const std::string& applicationName();

    // Restores every default (the reset hook calls it).
    static void resetToDefaults();
};

}  // namespace eng
