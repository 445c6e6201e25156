// The key/value settings store: text values by text key, kept in one file in the writable folder.
//
// `flush` writes the whole file atomically (temporary file, fsync, rename, fsync of the folder) with owner-only
// permissions, so a process killed at any moment leaves either the previous or the new file, never a torn one.
// The file is one JSON object of text members; keys and values may hold any bytes. Main thread only.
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

    // Loads `path` when it exists (an unreadable or malformed file is logged and the store starts empty).
    explicit KeyValueStore(std::string path);

    std::string getString(const std::string& key, const std::string& defaultValue = "") const;
    // The stored value, or null when the key is absent.
    const std::string* find(const std::string& key) const;
    void setString(const std::string& key, const std::string& value);
    bool flush();  // false when the file could not be written (logged)
    void clear();  // drops every entry and removes the file
    const std::string& path() const { return path_; }
    size_t size() const { return entries_.size(); }
    // Re-reads the file (tests; the shared store after the writable folder changed).
    void reload();

private:
    std::string path_;
    std::map<std::string, std::string> entries_;
};

}  // namespace eng
