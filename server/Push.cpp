// The notices a phone's push would carry: a move made, a match offered, accepted or over, a chat line, the bell.
// Each is kept for the device its addressed user last signed in on (the envelope's "deviceID"), one per match, and
// handed over, once, to a fetch that holds that user's current token and names that device.
#include "server/GameInternal.h"
#include "server/Protocol.h"

namespace srv {

namespace {

constexpr int kNoticesPerFetch = 20;

}  // namespace

void Game::createPushSchema() {
    db_.script(R"sql(
        CREATE TABLE IF NOT EXISTS push_devices(user_id INTEGER PRIMARY KEY, device TEXT NOT NULL);
        CREATE TABLE IF NOT EXISTS push_notices(
            id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL, device TEXT NOT NULL, match_id INTEGER NOT NULL,
            from_id INTEGER NOT NULL, UNIQUE(user_id, device, match_id));
    )sql");
}

void Game::rememberDevice(const rapidjson::Value& request, const Reply& reply) {
    // Only a sign-in hands out a token: the account it names now lives on the device that asked.
    auto user = reply.doc.FindMember("idUsuario");
    if (!reply.doc.HasMember("token") || user == reply.doc.MemberEnd() || !user->value.IsInt64()) return;
    auto device = request.FindMember("deviceID");
    const std::string id = device != request.MemberEnd() && device->value.IsString() ? device->value.GetString() : "";
    // What was kept for another device is for nobody now.
    db_.run("DELETE FROM push_notices WHERE user_id = ? AND device <> ?", {user->value.GetInt64(), id});
    if (id.empty()) {
        db_.run("DELETE FROM push_devices WHERE user_id = ?", {user->value.GetInt64()});
        return;
    }
    db_.run("INSERT OR REPLACE INTO push_devices(user_id, device) VALUES(?, ?)", {user->value.GetInt64(), id});
}

void Game::notify(const Match& match, int64_t from) {
    const int64_t to = match.other(from);
    if (to == 0 || to == from) return;
    // Robots sign in nowhere: nothing is kept for them.
    const auto device = db_.text("SELECT device FROM push_devices WHERE user_id = ?", {to});
    if (!device) return;
    // The newest notice of a match replaces an older one, and comes last.
    db_.run("DELETE FROM push_notices WHERE user_id = ? AND device = ? AND match_id = ?", {to, *device, match.id});
    db_.run("INSERT INTO push_notices(user_id, device, match_id, from_id) VALUES(?, ?, ?, ?)",
            {to, *device, match.id, from});
}

void Game::notifyChat(int64_t from, int64_t to) {
    // A chat line belongs to the pair: its notice names their latest match.
    const auto id = db_.integer(
        "SELECT id FROM matches WHERE solo = 0 AND ((p1 = ? AND p2 = ?) OR (p1 = ? AND p2 = ?)) "
        "ORDER BY estado >= 2, updated DESC, id DESC LIMIT 1",
        {from, to, to, from});
    if (const auto match = id ? loadMatch(*id) : std::nullopt) notify(*match, from);
}

std::string Game::fetchNotices(const std::string& body, int& status) {
    rapidjson::Document request;
    const bool parsed = parseJson(body, request);
    auto text = [&](const char* name) {
        auto it = request.IsObject() ? request.FindMember(name) : request.MemberEnd();
        return request.IsObject() && it != request.MemberEnd() && it->value.IsString()
                   ? std::string(it->value.GetString(), it->value.GetStringLength())
                   : std::string();
    };
    Reply reply;
    auto refuse = [&](int code, const char* key) {
        status = code;
        reply.text("correcto", "false");
        reply.text("mensaje", key);
        return reply.json();
    };
    if (!parsed || !request.IsObject() || text("accion") != kFetchNotices ||
        !request.HasMember("idUsuario") || !request["idUsuario"].IsInt64())
        return refuse(400, key::kBadRequest);
    const int64_t user = request["idUsuario"].GetInt64();
    const std::string device = text("deviceID");
    // The user's current token, from the device the user last signed in on; anyone else gets nothing.
    const int64_t owner = callerOf(request);
    const auto signedOn = db_.text("SELECT device FROM push_devices WHERE user_id = ?", {user});
    if (owner == 0 || owner != user || !signedOn || device.empty() || *signedOn != device)
        return refuse(403, key::kOldToken);

    status = 200;
    reply.text("correcto", "true");
    auto& a = reply.alloc();
    rapidjson::Value list(rapidjson::kArrayType);
    struct Notice {
        int64_t id, matchId, from;
    };
    std::vector<Notice> notices;
    Transaction transaction(db_);
    db_.each("SELECT id, match_id, from_id FROM push_notices WHERE user_id = ? AND device = ? ORDER BY id LIMIT ?",
             {user, device, int64_t(kNoticesPerFetch)},
             [&](const Row& row) { notices.push_back({row.integer(0), row.integer(1), row.integer(2)}); });
    for (const auto& [id, matchId, from] : notices) {
        db_.run("DELETE FROM push_notices WHERE id = ?", {id});
        const auto match = loadMatch(matchId);
        if (!match || match->side(user) < 0) continue;  // deleted meanwhile
        rapidjson::Value item(rapidjson::kObjectType);
        item.AddMember("ID_PARTIDA", reply.str(std::to_string(matchId)), a);
        item.AddMember("ID_JUGADOR", reply.str(std::to_string(from)), a);
        Reply shown;  // the match object as a list reply carries it, questions and all
        writeMatchAtRoot(*match, user, shown);
        shown.addContents();
        item.AddMember("datosPartida", reply.str(shown.json()), a);
        list.PushBack(item, a);
    }
    transaction.commit();
    reply.set("notificaciones", std::move(list));
    return reply.json();
}

}  // namespace srv
