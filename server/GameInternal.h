// What the parts of Game share and nothing else sees: the request being handled, the reply being built, the
// refusal that unwinds a handler, and small text helpers.
#pragma once

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <map>
#include <string>
#include <vector>

#include "server/Game.h"

namespace srv {

// Thrown by a handler: the reply is {"correcto":"false","mensaje":key}, and nothing it wrote is kept.
struct Refusal {
    std::string key;
};

// The password hashes a request needs: worked out before its handler runs, without the server's lock, and
// looked up by the handler, which works out on the spot anything not done beforehand.
class PasswordWork {
public:
    explicit PasswordWork(int iterations) : iterations_(iterations) {}
    void verifyLater(const std::string& password, const std::string& stored);
    void hashLater(const std::string& password);
    void run();
    bool empty() const { return checks_.empty() && hashes_.empty(); }

    bool verify(const std::string& password, const std::string& stored);
    std::string hash(const std::string& password);

private:
    struct Check {
        std::string password, stored;
        bool good = false;
    };
    struct Hash {
        std::string password, hash;
    };
    int iterations_;
    std::vector<Check> checks_;
    std::vector<Hash> hashes_;
    bool done_ = false;
};

struct Game::Call {
    const rapidjson::Value& request;
    int64_t caller;  // 0 for the sign-in actions
    PasswordWork& passwords;

    // The member's text or number; empty or 0 when absent (the request check has already run).
    std::string text(const char* name) const;
    int64_t integer(const char* name) const;
    bool has(const char* name) const;
    // "idPartida" as a match id; 0 when it cannot be one.
    int64_t matchId() const;
};

class Game::Reply {
public:
    Reply() { doc.SetObject(); }
    Reply& operator=(Reply&& other) noexcept {
        doc.SetObject();
        doc.Swap(other.doc);
        contents.swap(other.contents);
        return *this;
    }

    rapidjson::Document::AllocatorType& alloc() { return doc.GetAllocator(); }
    rapidjson::Value str(const std::string& text);
    // Sets a member of the root object, replacing one of the same name.
    void set(const char* name, rapidjson::Value value);
    void text(const char* name, const std::string& value);
    void number(const char* name, int64_t value);
    std::string json() const;
    // The questions of every match written, by match id, appended to each of its objects (at the root and in
    // the lists): the one costly part of a match, done apart from the rest.
    void addContents();

    rapidjson::Document doc;
    std::map<std::string, std::string> contents;
};

template <typename Value>
std::string toJson(const Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

// Spaces at both ends removed (only spaces, as the game trims).
std::string trimSpaces(const std::string& text);
// The first `chars` characters of a UTF-8 text.
std::string utf8Prefix(const std::string& text, size_t chars);
// Characters of a UTF-8 text.
size_t utf8Length(const std::string& text);

}  // namespace srv
