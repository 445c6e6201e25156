// File lookup through the search paths, whole-file reads and writes, and the writable folder.
#include "engine/resources/FileUtils.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/base/Reset.h"

namespace eng {

namespace {

constexpr const char* kDefaultApplicationName = "borvaluneta";

// All the state the static methods share. resetToDefaults replaces the whole object, so a new
// member returns to its default through its initializer here and needs no other code.
struct Settings {
    std::string assetRoot;
    std::vector<std::string> searchPaths;
    std::string applicationName = kDefaultApplicationName;
    std::string writablePath;  // empty: the default, computed on first use
    bool writableReady = false;
    // Relative names already found, with their full paths. Only hits are kept (a missing file may appear
    // later); forgotten whenever the root or the search paths change, or a file is written or removed here.
    std::unordered_map<std::string, std::string> found;
    // A folder that behaves as a small device, and its size (limitFolderSpace).
    std::string limitedFolder;
    // Null while no folder is limited. limitFolderSpace sets it together with limitedFolder, and
    // isLimited must be true before the value is read.
    std::optional<uint64_t> folderLimit;
};

// Built on the first call, so static initializers elsewhere can use it whatever their order. Only
// the construction is guarded between threads; reads and changes of the members take no lock.
Settings& settings() {
    static Settings s;
    return s;
}

// The initializer runs for its side effect, which is to register the hook during static
// initialization.
const bool kResetRegistered = addResetHook([] { FileUtils::resetToDefaults(); });

// An empty folder leaves the name alone, so with the default empty asset root relative names start
// from the current folder. "a" and "a/" joined with "b" both give "a/b".
std::string join(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

// stat follows symbolic links, so a link to a regular file counts, while a folder or a dangling
// link does not.
bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// An empty text would turn into "/", the root, so setWritablePath tests for empty before it calls
// this.
std::string withTrailingSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

// A relative XDG_DATA_HOME is ignored and HOME is tried next; /tmp serves when neither helps. With
// only HOME=/home/u and an application named "game" the result is "/home/u/.local/share/game".
std::string defaultWritablePath() {
    const std::string& app = settings().applicationName;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return join(xdg, app);
    if (const char* home = std::getenv("HOME"); home && home[0] != '\0')
        return join(join(home, ".local/share"), app);
    return join("/tmp", app);
}

// Brings both sides of the comparison in isLimited to one form: "/d//" becomes "/d". The size test
// keeps "/" itself from becoming empty.
std::string withoutTrailingSlash(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

std::string nameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The names in a folder (regular files and anything else but "." and "..").
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    // A folder that cannot be opened looks like an empty one: usedIn then counts 0 and
    // removeStaleTemporaries finds nothing to remove.
    if (!dir) return names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

// What the files of a folder take, as their sizes add up.
uint64_t usedIn(const std::string& folder) {
    // Adds file lengths, not allocated blocks, and does not descend into sub-folders. A file that
    // vanishes between the listing and its stat is skipped.
    uint64_t used = 0;
    for (const std::string& name : namesIn(folder)) {
        struct stat st {};
        if (::stat(join(folder, name).c_str(), &st) == 0 && S_ISREG(st.st_mode))
            used += static_cast<uint64_t>(st.st_size);
    }
    return used;
}

// Compares text only, so another spelling of the same folder, such as one through a symbolic link,
// does not match.
bool isLimited(const std::string& folder) {
    const Settings& s = settings();
    return s.folderLimit && withoutTrailingSlash(folder) == s.limitedFolder;
}

// Under a folder's space limit: whether `bytes` more fit beside its files; when not, errno is ENOSPC.
bool roomFor(const std::string& path, uint64_t bytes) {
    // Old contents count as long as they are on disk. With a limit of 100 and an old file of 60,
    // an atomic write of 50 fails (60 + 50 > 100) because both files exist until the rename, while
    // writeDataToFile has already truncated the old one and needs only 50.
    const std::string folder = FileUtils::folderOf(path);
    if (!isLimited(folder) || usedIn(folder) + bytes <= *settings().folderLimit) return true;
    errno = ENOSPC;
    return false;
}

// A write past a file-size limit fails with EFBIG instead of ending the process.
void ignoreFileSizeSignal() {
    // The signal setting belongs to the whole process and stays in force after the first write.
    static std::once_flag once;
    std::call_once(once, [] { std::signal(SIGXFSZ, SIG_IGN); });
}

bool writeAll(int fd, const std::string& data) {
    size_t done = 0;
    // write may take fewer bytes than it was given, so each round goes on from what is done. Empty
    // data succeeds without a call.
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            // A signal arrived before any byte was written; the same part is tried again.
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

bool syncFolderOf(const std::string& path) {
    const std::string folder = FileUtils::folderOf(path);
    // A folder can be opened only for reading, yet fsync on that descriptor flushes its entries,
    // which is where a rename is recorded.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

void FileUtils::setAssetRoot(const std::string& folder) {
    settings().assetRoot = folder;
    settings().found.clear();
}
const std::string& FileUtils::assetRoot() {
    return settings().assetRoot;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& folders) {
    settings().searchPaths = folders;
    settings().found.clear();
}
void FileUtils::addSearchPath(const std::string& folder) {
    settings().searchPaths.push_back(folder);
    settings().found.clear();
}
const std::vector<std::string>& FileUtils::searchPaths() {
    return settings().searchPaths;
}

std::string FileUtils::fullPathForFilename(const std::string& name) {
    if (name.empty()) return {};
    // Absolute names bypass the remembered paths and are checked on disk each time.
    if (name[0] == '/') return isRegularFile(name) ? name : std::string();
    Settings& s = settings();
    // A remembered path is returned without another look at the disk.
    if (auto it = s.found.find(name); it != s.found.end()) return it->second;
    for (const auto& folder : s.searchPaths) {
        // With the root "assets" and the search path "hd", "a.png" is tried as "assets/hd/a.png"
        // and at last as "assets/a.png". A search path "/opt/x" gives "/opt/x/a.png", without the
        // root.
        const std::string dir = !folder.empty() && folder[0] == '/' ? folder : join(s.assetRoot, folder);
        std::string candidate = join(dir, name);
        if (isRegularFile(candidate)) return s.found.emplace(name, std::move(candidate)).first->second;
    }
    std::string candidate = join(s.assetRoot, name);
    if (!isRegularFile(candidate)) return {};
    return s.found.emplace(name, std::move(candidate)).first->second;
}

bool FileUtils::isFileExist(const std::string& name) {
    return !fullPathForFilename(name).empty();
}

std::optional<std::string> FileUtils::getDataFromFile(const std::string& name) {
    const std::string path = fullPathForFilename(name);
    if (path.empty()) return std::nullopt;
    return readFile(path);
}

// `failure` is written only when the result is null; after a success it keeps whatever the caller
// had in it.
std::optional<std::string> FileUtils::readFile(const std::string& path, ReadFailure* failure) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // ENOTDIR means that a parent in the path is a plain file, so nothing can exist there
        // either. The answer is kept before logging, which may change errno. A missing file is not
        // logged, since callers may merely be probing for it.
        const bool missing = errno == ENOENT || errno == ENOTDIR;
        if (!missing) log("cannot open %s: %s", path.c_str(), std::strerror(errno));
        if (failure) *failure = missing ? ReadFailure::Missing : ReadFailure::Unreadable;
        return std::nullopt;
    }
    std::string data;
    char buffer[16384];
    // Reads until the end instead of asking for the size first, so a file that grows or reports no
    // size is still read whole. A folder opens without error but fails at the first read, and so
    // counts as Unreadable.
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            log("cannot read %s: %s", path.c_str(), std::strerror(errno));
            ::close(fd);
            if (failure) *failure = ReadFailure::Unreadable;
            return std::nullopt;
        }
        if (n == 0) break;
        data.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return data;
}

// A missing file and an empty one look the same here; getDataFromFile tells them apart.
std::string FileUtils::getStringFromFile(const std::string& name) {
    return getDataFromFile(name).value_or("");
}

bool FileUtils::writeDataToFile(const std::string& path, const std::string& data, mode_t mode) {
    // Forgotten even for a new file: it may stand in an earlier search path than the one
    // remembered for its name.
    settings().found.clear();
    ignoreFileSizeSignal();
    // The old contents are gone from here on, so a later failure leaves an empty or partial file.
    // The mode counts only for a file created now, and the umask narrows it.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) {
        const int savedErrno = errno;
        log("cannot write %s: %s", path.c_str(), std::strerror(savedErrno));
        errno = savedErrno;
        return false;
    }
    bool ok = roomFor(path, data.size()) && writeAll(fd, data);
    // Taken before close and log, either of which may overwrite it.
    int savedErrno = errno;
    // Some file systems report a failed write only at close. An earlier error takes precedence, as
    // it is the cause.
    if (::close(fd) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    if (ok) return true;
    log("cannot write %s: %s", path.c_str(), std::strerror(savedErrno));
    errno = savedErrno;
    return false;
}

bool FileUtils::writeFileAtomically(const std::string& path, const std::string& data, mode_t mode) {
    settings().found.clear();
    ignoreFileSizeSignal();
    // Placed beside the target because rename cannot cross file systems. The process id lets
    // removeStaleTemporaries tell whose file it is; mkostemp replaces the X's in this very string.
    std::string temporary = path + ".tmp-" + std::to_string(::getpid()) + "-XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        const int savedErrno = errno;
        log("cannot write %s: %s", temporary.c_str(), std::strerror(savedErrno));
        errno = savedErrno;
        return false;
    }
    // mkostemp creates the file with mode 0600, so the wanted mode is set explicitly, unaffected
    // by the umask. The data must be synced before the rename, or a crash could leave the new name
    // on incomplete contents.
    bool ok = ::fchmod(fd, mode) == 0 && roomFor(path, data.size()) && writeAll(fd, data) && ::fsync(fd) == 0;
    int savedErrno = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
        ok = false;
        savedErrno = errno;
    }
    if (!ok) {
        log("cannot write %s: %s", path.c_str(), std::strerror(savedErrno));
        ::unlink(temporary.c_str());
        errno = savedErrno;
        return false;
    }
    // The rename is durable once the folder itself is synced.
    if (!syncFolderOf(path)) log("cannot sync the folder of %s: %s", path.c_str(), std::strerror(errno));
    // A failed folder sync is only logged, because the new file already stands under its name.
    return true;
}

std::string FileUtils::folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

int FileUtils::removeStaleTemporaries(const std::string& path) {
    const std::string folder = folderOf(path);
    const std::string prefix = nameOf(path) + ".tmp-";
    int removed = 0;
    for (const std::string& name : namesIn(folder)) {
        if (name.rfind(prefix, 0) != 0) continue;
        // "<pid>-XXXXXX": kept while that process (another one) lives and may still rename it into place.
        const std::string rest = name.substr(prefix.size());
        const size_t dash = rest.find('-');
        // True when only digits stand before the first dash. For "4711-aB3xYz" the dash and the
        // first non-digit are both at 4; for "x1-abc" they are at 2 and 0. Names without such a
        // number are removed without a process check.
        const bool numbered = dash != std::string::npos && dash > 0 &&
                              rest.find_first_not_of("0123456789") == dash;
        if (numbered) {
            const long pid = std::strtol(rest.substr(0, dash).c_str(), nullptr, 10);
            // Signal 0 sends nothing and only tests whether the process exists; EPERM means that
            // it does, under another user. This process's own id counts as gone, since an earlier
            // process may have had it, so call this only while no atomic write of `path` is under
            // way here.
            const bool alive = pid > 0 && pid != ::getpid() && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
            if (alive) continue;
        }
        if (::unlink(join(folder, name).c_str()) == 0) ++removed;
    }
    if (removed > 0) settings().found.clear();
    return removed;
}

bool FileUtils::preallocate(const std::string& path, uint64_t bytes) {
    settings().found.clear();
    ignoreFileSizeSignal();
    const uint64_t had = fileSize(path).value_or(0);
    // Only the growth needs room: a file of 30 bytes brought to 100 asks for 70.
    if (bytes > had && !roomFor(path, bytes - had)) return false;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // Returns the error number instead of setting errno, which is why errno is assigned below,
    // after close and unlink. Existing contents are kept, and a longer file is not shortened.
    const int error = ::posix_fallocate(fd, 0, static_cast<off_t>(bytes));
    ::close(fd);
    if (error == 0) return true;
    ::unlink(path.c_str());
    errno = error;
    return false;
}

std::optional<uint64_t> FileUtils::fileSize(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return static_cast<uint64_t>(st.st_size);
}

std::optional<uint64_t> FileUtils::freeSpace(const std::string& folder) {
    if (isLimited(folder)) {
        const uint64_t used = usedIn(folder);
        const uint64_t limit = *settings().folderLimit;
        // Files may already exceed the limit; 120 used of 100 gives 0 instead of wrapping around.
        return used < limit ? limit - used : 0;
    }
    struct statvfs st {};
    if (::statvfs(folder.c_str(), &st) != 0) return std::nullopt;
    // f_bavail counts the blocks open to ordinary users, without those reserved for root, in units
    // of f_frsize.
    return static_cast<uint64_t>(st.f_bavail) * static_cast<uint64_t>(st.f_frsize);
}

void FileUtils::limitFolderSpace(const std::string& folder, std::optional<uint64_t> bytes) {
    Settings& s = settings();
    // There is one limited folder at a time; a second call replaces the first.
    s.limitedFolder = bytes ? withoutTrailingSlash(folder) : std::string();
    s.folderLimit = bytes;
}

std::string FileUtils::moveAside(const std::string& path, const std::string& suffix) {
    settings().found.clear();
    constexpr int kMostNumbers = 10000;
    for (int number = 1; number <= kMostNumbers; ++number) {
        const std::string aside = path + suffix + "-" + std::to_string(number);
        // The check for a free name and the move are one step, so a file that another process
        // creates meanwhile is not overwritten. With "a.bad-1" taken, "a" and the suffix ".bad"
        // end up as "a.bad-2".
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return aside;
        if (errno == EEXIST) continue;
        // EINVAL means that the flag is not supported here; other errors, such as a missing
        // source, would recur with every number.
        if (errno != EINVAL) return {};
        // A file system without a no-replace rename: a new link fails just as well on a name in use.
        if (::link(path.c_str(), aside.c_str()) != 0) {
            if (errno == EEXIST) continue;
            return {};
        }
        ::unlink(path.c_str());
        return aside;
    }
    errno = EEXIST;
    return {};
}

bool FileUtils::removeFile(const std::string& path) {
    settings().found.clear();
    return !path.empty() && ::unlink(path.c_str()) == 0;
}

bool FileUtils::createDirectories(const std::string& folder) {
    if (folder.empty()) return false;
    std::string partial;
    size_t start = 0;
    while (start <= folder.size()) {
        const size_t slash = folder.find('/', start);
        const size_t end = slash == std::string::npos ? folder.size() : slash;
        partial = folder.substr(0, end);
        // EEXIST is the usual case for parents. For "/a/b" the part before the first slash is
        // empty and skipped, then "/a" and "/a/b" are made.
        if (!partial.empty() && ::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            log("cannot create the folder %s: %s", partial.c_str(), std::strerror(errno));
            return false;
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    struct stat st {};
    // mkdir also answers EEXIST when a plain file has the name, so the last word is whether a
    // folder stands there.
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

const std::string& FileUtils::getWritablePath() {
    Settings& s = settings();
    if (s.writablePath.empty()) s.writablePath = withTrailingSlash(defaultWritablePath());
    // A failed creation is tried again on the next call. The path is returned either way, so a
    // caller learns of the failure when it writes.
    if (!s.writableReady) s.writableReady = createDirectories(s.writablePath);
    return s.writablePath;
}

void FileUtils::setWritablePath(const std::string& folder) {
    Settings& s = settings();
    s.writablePath = folder.empty() ? std::string() : withTrailingSlash(folder);
    s.writableReady = false;
}

void FileUtils::setApplicationName(const std::string& name) {
    // The default writable path is computed once, so the name must be set before the first
    // getWritablePath to take part in it.
    settings().applicationName = name.empty() ? kDefaultApplicationName : name;
}
const std::string& FileUtils::applicationName() {
    return settings().applicationName;
}

void FileUtils::resetToDefaults() {
    // Assigns into the same object: references handed out earlier stay valid but now show the
    // defaults.
    settings() = Settings{};
}

}  // namespace eng
