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
//
// A full device loses nothing that was set. The store keeps a reserve beside its file ("<file>.reserve", a
// preallocated file of at least kReserveBytes and twice the file's size): a write that fails for want of room
// gives it up and is made again at once; the reserve comes back once the folder has room to spare. A write that
// still fails (a full device with no reserve left, a file-size limit) keeps its entries in memory: the next flush
// makes it, and so does the director's upkeep in the first frame that finds room for it. Temporary files left by
// a write that was cut short (the process killed) are removed when the store loads.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace eng {

class KeyValueStore {
public:
    // The shared store, backed by "<writable folder><fileName()>"; loaded on first use. The reset hook drops it,
    // so the next use loads the file of the writable folder in force then.
    static KeyValueStore& shared();
    // The shared store when it has been loaded; null otherwise (nothing is loaded).
    static KeyValueStore* sharedIfLoaded();
    static const char* fileName();
    static void resetShared();

    // The smallest reserve kept beside the file.
    static constexpr uint64_t kReserveBytes = 64 * 1024;

    // Loads `path` when it exists (an unreadable or malformed file is logged; see above).
    explicit KeyValueStore(std::string path);

    std::string getString(const std::string& key, const std::string& defaultValue = "") const;
    // The stored value, or null when the key is absent.
    const std::string* find(const std::string& key) const;
    void setString(const std::string& key, const std::string& value);
    // Every key held, in byte order.
    std::vector<std::string> keys() const;
    // False, logged, when the file could not be written, or was there but could not be read (left untouched);
    // the entries stay, and the write is made later (see above).
    bool flush();
    // Entries set since the last write that went through.
    bool writePending() const { return pending_; }
    // The write still to be made, when it failed for want of room (or past a file-size limit) and the folder now
    // has room for it (at most four tries a second). True when nothing is left to write. A write that failed for
    // another reason (a file there that cannot be read or replaced) waits for the next flush.
    bool retryPendingWrite();
    // The device ran out of room: the reserve had to be given up, or a write failed for want of room (or past
    // a file-size limit). It ends once a write has gone through and the reserve stands again.
    bool shortOfSpace() const { return shortOfSpace_; }
    std::string reservePath() const { return path_ + ".reserve"; }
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
    std::string serialized() const;
    bool write(const std::string& data);
    // After a write that went through: the reserve made, or grown, when the folder has room to spare for it.
    void keepReserve(uint64_t fileBytes);

    std::string path_;
    mutable std::map<std::string, std::string> entries_;
    mutable bool read_ = false;
    mutable bool unreadableLogged_ = false;
    bool pending_ = false;
    bool shortOfSpace_ = false;
    bool waitsForRoom_ = false;  // the write still to be made failed for want of room or past a size limit
    uint64_t pendingBytes_ = 0;  // the size of the write still to be made
    std::chrono::steady_clock::time_point lastRetry_{};
};

}  // namespace eng
