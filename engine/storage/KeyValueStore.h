// The key/value settings store: text values by text key, kept in one file in the writable folder.
//
// `flush` writes the whole file atomically (temporary file, fsync, rename, fsync of the folder) with owner-only
// permissions, so a process killed at any moment leaves either the previous or the new file, never a torn one.
// The file is one JSON object of text members; keys and values may hold any bytes. Main thread only.
//
// The store never writes over a file it has not read: when the file exists but cannot be read (descriptor limit,
// permission, I/O error), that is logged, the file is left as it is, and every later read and write tries it
// again; entries set meanwhile are kept in memory and laid over the file once it reads. A malformed file is
// moved aside under a name of its own ("<file>.damaged-N"), never over an earlier one.
#pragma once

#include <map>
#include <string>

namespace eng {

class KeyValueStore {
public:
    // The shared store, backed by "<writable folder><fileName()>"; loaded on first use. The reset hook drops it,
    // so the next use loads the file of the writable folder in force then.
    static KeyValueStore& shared();
    static const char* fileName();
    static void resetShared();

    // Loads `path` when it exists (an unreadable or malformed file is logged; see above).
    explicit KeyValueStore(std::string path);

    std::string getString(const std::string& key, const std::string& defaultValue = "") const;
    // The stored value, or null when the key is absent.
    const std::string* find(const std::string& key) const;
    void setString(const std::string& key, const std::string& value);
    // False, logged, when the file could not be written, or was there but could not be read (left untouched).
    bool flush();
    void clear();  // drops every entry and removes the file
    const std::string& path() const { return path_; }
    size_t size() const { return entries_.size(); }
    // Drops every entry held and reads the file again (tests; the shared store after the writable folder
    // changed).
    void reload();

private:
    // Reads the file unless that is done; false while it exists and cannot be read. Reads are retried from the
    // const getters too, so the state they change is mutable.
    bool ensureRead() const;

    std::string path_;
    mutable std::map<std::string, std::string> entries_;
    mutable bool read_ = false;
    mutable bool unreadableLogged_ = false;
};

}  // namespace eng
