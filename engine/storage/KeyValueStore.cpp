// The settings store's file: a JSON object written atomically through FileUtils, its reserve, and the write
// retried while the device is full.
#include "engine/storage/KeyValueStore.h"

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "engine/base/Log.h"
#include "engine/base/Reset.h"
#include "engine/director/Director.h"
#include "engine/resources/FileUtils.h"

namespace eng {

namespace {

// Holds the settings in memory as a sorted map and carries them to and from one JSON file. Lookups
// and flush go through ensureRead, which reads the file once and lays entries set earlier over it.
// Setting a value changes only the map; flush serializes the map, replaces the file and then
// restores the reserve. When a write fails for want of room, the flags and byte count left behind
// tell retryPendingWrite, run from the director's upkeep, when to flush again.
std::unique_ptr<KeyValueStore>& sharedStore() {
    static std::unique_ptr<KeyValueStore> store;
    return store;
}

const bool kResetRegistered = addResetHook([] { KeyValueStore::resetShared(); });

// A write refused for want of room on the device (the reserve can help).
bool outOfRoom(int error) {
    // EFBIG is left out because deleting the reserve does not lift a limit on the size of a single
    // file; write deals with it separately.
    return error == ENOSPC || error == EDQUOT;
}

constexpr auto kRetryInterval = std::chrono::milliseconds(250);

// Reads a flat object of text members; anything else fails the parse.
class EntriesReader : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, EntriesReader> {
public:
    explicit EntriesReader(std::map<std::string, std::string>& entries) : entries_(entries) {}
    // Only the root object opens at depth 0, so a nested object returns false here and stops the
    // parse.
    bool StartObject() { return depth_++ == 0; }
    bool EndObject(rapidjson::SizeType) { return --depth_ == 0; }
    bool Key(const char* s, rapidjson::SizeType length, bool) {
        key_.assign(s, length);
        return true;
    }
    bool String(const char* s, rapidjson::SizeType length, bool) {
        // A bare string as the whole document arrives at depth 0 and is refused. Within the
        // object, a repeated key keeps its last value.
        if (depth_ != 1) return false;
        entries_[key_].assign(s, length);
        return true;
    }
    // Numbers, booleans, null and arrays have no handler of their own and land here.
    bool Default() { return false; }

private:
    std::map<std::string, std::string>& entries_;
    std::string key_;
    int depth_ = 0;
};

}  // namespace

KeyValueStore& KeyValueStore::shared() {
    // The static makes the registration happen once per process, however often the store is reset.
    // The callback asks sharedIfLoaded, so a frame after a reset does not load the store again.
    static const bool upkeep = [] {
        Director::addUpkeep([] {
            if (KeyValueStore* store = sharedIfLoaded()) store->retryPendingWrite();
        });
        return true;
    }();
    (void)upkeep;
    auto& store = sharedStore();
    if (!store) store = std::make_unique<KeyValueStore>(FileUtils::getWritablePath() + fileName());
    return *store;
}

KeyValueStore* KeyValueStore::sharedIfLoaded() {
    return sharedStore().get();
}

const char* KeyValueStore::fileName() {
    return "settings.json";
}

void KeyValueStore::resetShared() {
    // Nothing is flushed here, so entries not yet written are gone with the store.
    sharedStore().reset();
}

KeyValueStore::KeyValueStore(std::string path) : path_(std::move(path)) {
    if (const int stale = FileUtils::removeStaleTemporaries(path_); stale > 0)
        log("removed %d temporary file(s) of %s left by a write that was cut short", stale, path_.c_str());
    reload();
}

std::string KeyValueStore::getString(const std::string& key, const std::string& defaultValue) const {
    const std::string* value = find(key);
    return value ? *value : defaultValue;
}

const std::string* KeyValueStore::find(const std::string& key) const {
    ensureRead();
    const auto it = entries_.find(key);
    // The pointer leads into the map: a later setString of the same key changes what it shows, and
    // clear, reload or a late first read of the file ends its life.
    return it == entries_.end() ? nullptr : &it->second;
}

void KeyValueStore::setString(const std::string& key, const std::string& value) {
    // No read is needed first, since ensureRead lets entries already held win over those of the
    // file.
    entries_[key] = value;
}

std::vector<std::string> KeyValueStore::keys() const {
    ensureRead();
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const auto& entry : entries_) out.push_back(entry.first);
    return out;
}

bool KeyValueStore::flush() {
    // Marked before anything can fail, so each early return below leaves the write pending.
    pending_ = true;
    waitsForRoom_ = false;
    if (!ensureRead()) {
        log("settings not written: %s is there but could not be read, and is left as it is", path_.c_str());
        return false;
    }
    const std::string data = serialized();
    // retryPendingWrite compares this size with the free space, so it need not serialize the
    // entries every frame.
    pendingBytes_ = data.size();
    if (!write(data)) return false;
    pending_ = false;
    keepReserve(data.size());
    return true;
}

bool KeyValueStore::retryPendingWrite() {
    if (!pending_) return true;
    // A write that failed for another reason waits for the next flush.
    if (!waitsForRoom_) return false;
    const auto room = FileUtils::freeSpace(FileUtils::folderOf(path_));
    // With 5000 bytes pending and 4096 free, the try is skipped. When the free space cannot be
    // determined, the write is tried anyway.
    if (room && *room < pendingBytes_) return false;
    // A write that fails with room to spare (a file-size limit) is not tried every frame.
    const auto now = std::chrono::steady_clock::now();
    if (now - lastRetry_ < kRetryInterval) return false;
    lastRetry_ = now;
    return flush();
}

std::string KeyValueStore::serialized() const {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const auto& [key, value] : entries_) {
        // Lengths are passed explicitly so that a zero byte inside a key or value does not cut it
        // short.
        writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
        writer.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
    }
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

bool KeyValueStore::write(const std::string& data) {
    if (FileUtils::writeFileAtomically(path_, data, 0600)) return true;
    // Saved at once, because removing the reserve can overwrite errno.
    int error = errno;
    // Only a reserve that was really removed earns the second try; without one, nothing has
    // changed that could let the write succeed.
    if (outOfRoom(error) && FileUtils::removeFile(reservePath())) {
        shortOfSpace_ = true;
        log("the device is full: the reserve of %s is given up for this write", path_.c_str());
        if (FileUtils::writeFileAtomically(path_, data, 0600)) return true;
        error = errno;
    }
    if (outOfRoom(error) || error == EFBIG) {
        waitsForRoom_ = true;
        // shortOfSpace_ still holds the state from before this failure, so repeated retries on a
        // full device log once.
        if (!shortOfSpace_)
            log("settings not written for want of room (%s): kept, and written once there is room",
                std::strerror(error));
        shortOfSpace_ = true;
    }
    return false;
}

void KeyValueStore::keepReserve(uint64_t fileBytes) {
    constexpr uint64_t kBlock = 4096;
    // Twice the file's size, rounded up to whole blocks: a file of 40000 bytes asks for 80000,
    // which becomes 20 blocks or 81920. Up to 32768 bytes the minimum of 65536 applies.
    const uint64_t wanted = std::max(kReserveBytes, (2 * fileBytes + kBlock - 1) / kBlock * kBlock);
    const std::string reserve = reservePath();
    const uint64_t has = FileUtils::fileSize(reserve).value_or(0);
    if (has >= wanted) {
        shortOfSpace_ = false;
        return;
    }
    // Made only with room to spare, so that the writes that follow do not have to give it up again at once.
    const auto room = FileUtils::freeSpace(FileUtils::folderOf(path_));
    // Growing from 65536 to 81920 takes 16384 bytes, and another 81920 must stay free, so 98304
    // are required. Otherwise shortOfSpace_ stays as it is and a later flush tries again.
    if (!room || *room < (wanted - has) + wanted) return;
    if (FileUtils::preallocate(reserve, wanted)) {
        if (shortOfSpace_) log("the device has room again: the reserve of %s stands", path_.c_str());
        shortOfSpace_ = false;
    }
}

void KeyValueStore::clear() {
    entries_.clear();
    pending_ = false;
    read_ = true;  // nothing held is wanted any more, the file included
    if (!FileUtils::removeFile(path_) && errno != ENOENT) log("cannot remove %s", path_.c_str());
}

void KeyValueStore::reload() {
    entries_.clear();
    pending_ = false;
    read_ = false;
    // A failure here is not final: read_ stays false and the next lookup or flush reads again.
    ensureRead();
}

bool KeyValueStore::ensureRead() const {
    if (read_) return true;
    FileUtils::ReadFailure failure{};
    const auto data = FileUtils::readFile(path_, &failure);
    if (!data && failure == FileUtils::ReadFailure::Unreadable) {
        if (!unreadableLogged_)
            log("settings file %s is there but cannot be read; left untouched, it is read again before the next "
                "write",
                path_.c_str());
        unreadableLogged_ = true;
        return false;
    }
    read_ = true;
    unreadableLogged_ = false;
    if (!data) return true;  // no file yet
    // Parsed into a map of its own, so a file that breaks off halfway leaves none of its entries
    // behind. An empty file is a parse error too.
    std::map<std::string, std::string> read;
    EntriesReader handler(read);
    rapidjson::Reader reader;
    rapidjson::MemoryStream stream(data->data(), data->size());
    const auto result = reader.Parse(stream, handler);
    if (result.IsError()) {
        // Kept aside for a person to look at; the next flush writes a fresh file.
        const char* why = rapidjson::GetParseError_En(result.Code());
        const std::string aside = FileUtils::moveAside(path_, ".damaged");
        if (!aside.empty())
            log("settings file %s is malformed (%s at offset %zu); moved to %s, starting empty", path_.c_str(), why,
                result.Offset(), aside.c_str());
        else
            log("settings file %s is malformed (%s at offset %zu) and could not be moved aside: %s; starting "
                "empty, the next write replaces it",
                path_.c_str(), why, result.Offset(), std::strerror(errno));
        // Counts as read, so flush may now write; entries set before this point are still held.
        return true;
    }
    // Entries set while the file could not be read are newer than the file's.
    for (auto& [key, value] : entries_) read[key] = std::move(value);
    entries_ = std::move(read);
    return true;
}

}  // namespace eng
