// The local server's game in the test's own process, with an in-memory database and a clock the test moves:
// requests go in as JSON texts and replies come back parsed. `World` also signs up the players and sets up the
// matches that the request tables need.
#pragma once

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "server/Database.h"
#include "server/Game.h"

namespace servertest {

// A request member: a text, an integer, or left out.
struct Omit {};
using Member = std::variant<std::string, int64_t, Omit>;
using Members = std::vector<std::pair<std::string, Member>>;

// The members in their order as one compact JSON object.
std::string requestText(const Members& members);

struct Reply {
    rapidjson::Document doc;
    std::string body;
    std::vector<std::string> unknownMembers;

    bool accepted() const;
    std::string mensaje() const;
    std::string text(const char* name) const;
    int64_t integer(const char* name) const;
    const rapidjson::Value& operator[](const char* name) const { return doc[name]; }
};

struct Player {
    int64_t id = 0;
    std::string token;
    std::string name;
};

class World {
public:
    explicit World(srv::GameConfig config = defaults());
    static srv::GameConfig defaults();

    // The envelope ("version", "deviceID", "token") goes after the members unless they hold it.
    Reply send(Members members, const std::string& token, bool renew = false);
    Reply send(Members members, const Player& player, bool renew = false) {
        return send(std::move(members), player.token, renew);
    }
    Player signUp(const std::string& name, const std::string& password = "clave-1");
    Player guest();

    // p1 invites p2, who accepts: an open match where it is p1's turn in round 1.
    int64_t openMatch(const Player& p1, const Player& p2);
    int64_t invite(const Player& from, const Player& to);
    srv::Match match(int64_t id) { return *game->loadMatch(id); }
    // Both play rounds 1 to 4 with these seconds: the match is left in round 5 with `p1` to play the rosco.
    void playMinigames(int64_t id, const Player& p1, const Player& p2, int seconds1 = 10, int seconds2 = 8);

    void advance(int64_t ms) { *now += ms; }
    void tick() { game->tick(); }

    std::shared_ptr<int64_t> now = std::make_shared<int64_t>(1'700'000'000'000);
    std::unique_ptr<srv::Database> db;
    std::unique_ptr<srv::Game> game;
};

}  // namespace servertest
