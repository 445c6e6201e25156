// The game as the server keeps it: accounts and tokens, matches and their rounds, robot opponents, friends and
// rivals, chat, rankings and statistics, all in SQLite. `handle` answers one request text with one reply text.
// Not thread-safe: everything runs under the one lock the HTTP layer gives `handle` and takes for the rest,
// except what `handle` does without it (parsing, password hashing, writing the reply).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "server/Database.h"
#include "server/WordBank.h"

namespace srv {

class PasswordWork;

struct GameConfig {
    int passwordIterations = 200000;                // PBKDF2 rounds of a new password hash
    int64_t robotDelayMs = 2000;                    // how long a robot waits before it answers or plays
    int64_t expiryMs = 7LL * 24 * 3600 * 1000;      // a match nobody moves in for this long expires
    std::string facebookId;                         // the one Facebook identity this server accepts
    std::string facebookToken;                      // and its access token
    std::function<int64_t()> clock;                 // milliseconds since the epoch; the system clock when empty
};

struct Outcome {
    std::string body;                         // the reply's JSON text
    std::string action;                       // the request's "accion", when it had one
    std::string mensaje;                      // the refusal's message key; empty when accepted
    std::vector<std::string> unknownMembers;  // members the action does not know
};

// A match as stored. Sides: 0 is `p1` (who made it), 1 is `p2`.
struct Match {
    int64_t id = 0;
    int64_t p1 = 0;
    int64_t p2 = 0;  // 0 while a random match waits for an opponent, and in a solo rosco
    int estado = 0;
    int pending = -1;  // while waiting: 0 random opponent, 1 `p1` invited `p2`
    bool solo = false;
    int ronda = 1;
    int64_t turno = 0;
    std::string minijuegos;
    int rosco = 0;
    std::string content;
    int seconds[2][4] = {{-1, -1, -1, -1}, {-1, -1, -1, -1}};
    int hits[2] = {-1, -1};
    int misses[2] = {-1, -1};
    int64_t firstToFinish = -1;
    int64_t ganador = -1;
    bool hidden[2] = {false, false};
    int64_t created = 0;
    int64_t updated = 0;

    int side(int64_t user) const { return user == p1 ? 0 : (p2 != 0 && user == p2) ? 1 : -1; }
    int64_t other(int64_t user) const { return user == p1 ? p2 : p1; }
};

class Game {
public:
    Game(Database& db, GameConfig config, const WordBank& bank = WordBank::shared());

    // One request of the game's endpoint. With `renewToken`, a caller signed in with a current token gets a
    // new one in "newToken" and the old one is kept for play reports alone. `lock`, when given, is held while
    // the game is read or changed, and let go around the request's password hashing.
    Outcome handle(const std::string& body, bool renewToken = false, std::mutex* lock = nullptr);
    // One notice of the companion endpoint: the HTTP status to answer with. `lock` as for `handle`.
    int notice(const std::string& body, std::vector<std::string>& unknownMembers, std::mutex* lock = nullptr);
    // Robots join, accept, play and look at results that are due; matches nobody moved in expire.
    void tick();

    // Development and test controls.
    void setActualAnd(const std::string& value) { actualAnd_ = value; }
    void addCompanionFriend(int64_t user, int64_t friendId);
    std::vector<int64_t> robotIds();
    std::optional<Match> loadMatch(int64_t id);

    struct Call;
    class Reply;

    // The device's notices ("/notificaciones.php"): the reply text, and the HTTP status in `status`.
    static constexpr const char* kFetchNotices = "mirar_notificaciones";
    std::string fetchNotices(const std::string& body, int& status);

private:
    using Handler = void (Game::*)(Call&, Reply&);
    static const std::map<std::string, Handler>& handlers();

    int64_t now() const;
    void createSchema();
    void ensureRobots();

    // Accounts and tokens.
    std::string issueToken(int64_t user);
    int64_t createUser(const std::string& name, const std::string& mail, const std::string& passHash, bool guest,
                       const std::string& fbId, bool robot);
    std::string uniqueName(const std::string& base);
    void accountReply(int64_t user, const std::string& token, Reply& reply);
    // The hashes a request of these actions will need, from the request and the accounts as they are now.
    void planPasswords(const std::string& action, const rapidjson::Value& request, PasswordWork& work);
    // The user whose current token the request's "token" is; 0 for any other or none.
    int64_t callerOf(const rapidjson::Value& request);
    void checkFacebook(Call& call);

    // Push notices (Push.cpp).
    void createPushSchema();
    void rememberDevice(const rapidjson::Value& request, const Reply& reply);
    // For the other player of the match, from `from`.
    void notify(const Match& match, int64_t from);
    void notifyChat(int64_t from, int64_t to);

    // Matches.
    int64_t createMatch(int64_t p1, int64_t p2, int estado, int pending, bool solo);
    void saveMatch(const Match& match);
    Match callerMatch(Call& call);
    std::string buildContent(int rosco);
    std::string pickMinigames();
    bool recordRound(Match& match, int64_t user, int round, int seconds);
    bool recordRosco(Match& match, int64_t user, int hits, int misses);
    rapidjson::Value matchValue(const Match& match, int64_t viewer, Reply& reply);
    void writeMatchAtRoot(const Match& match, int64_t viewer, Reply& reply);
    void writeLists(int64_t viewer, Reply& reply, bool onlyFinished);
    // Runs expire() when a second of the clock has passed since it last ran.
    void expireWhenDue();
    void expire();
    void robotPlay(Match& match);
    std::vector<Match> matchesOf(int64_t user);
    int64_t lastChatId(int64_t a, int64_t b);
    bool unreadChat(int64_t viewer, int64_t other);

    // Handlers, by action.
    void login(Call&, Reply&);
    void loginFb(Call&, Reply&);
    void saveFacebookId(Call&, Reply&);
    void newAccount(Call&, Reply&);
    void newGuest(Call&, Reply&);
    void recoverPassword(Call&, Reply&);
    void changeName(Call&, Reply&);
    void changePassword(Call&, Reply&);
    void mainLists(Call&, Reply&);
    void giveUp(Call&, Reply&);
    void deleteFinished(Call&, Reply&);
    void deleteRandom(Call&, Reply&);
    void reject(Call&, Reply&);
    void accept(Call&, Reply&);
    void deleteAllFinished(Call&, Reply&);
    void finishedList(Call&, Reply&);
    void matchInfo(Call&, Reply&);
    void playRound(Call&, Reply&);
    void playRosco(Call&, Reply&);
    void sawResult(Call&, Reply&);
    void bell(Call&, Reply&);
    void addFriend(Call&, Reply&);
    void addRival(Call&, Reply&);
    void removeFriend(Call&, Reply&);
    void removeRival(Call&, Reply&);
    void report(Call&, Reply&);
    void listFriends(Call&, Reply&);
    void listRivals(Call&, Reply&);
    void listCompanionFriends(Call&, Reply&);
    void searchUsers(Call&, Reply&);
    void inviteUser(Call&, Reply&);
    void rematch(Call&, Reply&);
    void randomMatch(Call&, Reply&);
    void inviteFacebookFriend(Call&, Reply&);
    void soloRosco(Call&, Reply&);
    void statistics(Call&, Reply&);
    void ranking(Call&, Reply&);
    void friendsRanking(Call&, Reply&);
    void showChat(Call&, Reply&);
    void saveChat(Call&, Reply&);

    void invitation(Call& call, Reply& reply, int64_t opponent);
    void writeChat(int64_t caller, int64_t other, Reply& reply);
    void addRelation(Call& call, const char* member, int kind);

    Database& db_;
    GameConfig config_;
    const WordBank& bank_;
    std::mt19937 random_;
    std::string actualAnd_ = "0";
    std::string dummyHash_;  // checked when a log-in names no account, so that both cost the same
    int64_t nextExpiry_ = 0;
};

}  // namespace srv
