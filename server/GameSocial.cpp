// Friends and rivals, the companion platform's friends and its notice, user search, chat, statistics and
// rankings.
#include <algorithm>
#include <map>
#include <sstream>

#include "server/GameInternal.h"
#include "server/Protocol.h"

namespace srv {

namespace {

// Handles the players' social calls with SQL on the shared db_. The handlers take the caller's id
// and the request's members from Call, reject with a thrown Refusal and put their answer in Reply.
// Adding a friend or rival runs through addRelation, the user lists through userList, both chat
// calls through writeChat, and statistics and the general ranking through allTotals. notice stands
// apart: it parses a raw body itself, can take a lock, and reports by HTTP status instead of by
// Refusal.
constexpr int kFriend = 0;
// Both kinds are stored in relations.kind, so changing a value here would change or lose the
// meaning of rows already saved.
constexpr int kRival = 1;
// writeChat applies this per direction and again to the merged result: up to 50 + 50 lines are
// read and 50 kept. A smaller limit per direction could lose lines when one side wrote all the
// newest ones.
constexpr int kChatLines = 50;
// Compared with std::string::size, so it counts bytes: in UTF-8 an accented letter uses two of the
// 400.
constexpr size_t kMaxChatBytes = 400;
// A sender's lines: at most this many in any window of this length.
constexpr int64_t kChatLinesPerWindow = 10;
// Subtracted from now() and compared with chat.fecha, so all three must share one unit.
constexpr int64_t kChatWindowMs = 30000;
constexpr int kRankingRows = 10;
constexpr int kSearchRows = 20;

// Counters start at zero, so an entry that a map creates on first access is already a valid empty
// total.
struct Totals {
    int64_t won = 0, lost = 0, hits = 0, misses = 0, seconds = 0, bestHits = 0, fullRoscos = 0;
    // Multiplies before dividing, since the integer quotient alone would be 0 for anyone with a
    // loss. The result is cut, not rounded: 2 won and 1 lost give 200 / 3 = 66. Without a decided
    // match it is 0, which also avoids dividing by zero.
    int64_t percent() const { return won + lost > 0 ? won * 100 / (won + lost) : 0; }
};

}  // namespace

namespace {

// Every user's totals, from every match they played.
std::map<int64_t, Totals> allTotals(Database& db) {
    std::map<int64_t, Totals> totals;
    // The bare index creates a zero entry, so users without matches still appear in the ranking
    // and in its total.
    db.each("SELECT id FROM users", {}, [&](const Row& row) { totals[row.integer(0)]; });
    // The callback reads columns by position, so a change to this list must be carried into the
    // indexes below.
    db.each("SELECT p1, p2, estado, solo, ganador, seconds, hits1, misses1, hits2, misses2 FROM matches", {},
            [&](const Row& row) {
                const int64_t players[2] = {row.integer(0), row.integer(1)};
                // A result counts from the moment it is known, before the first to finish has seen it.
                const bool closed = row.integer(3) == 0;
                // A loss needs a winner above 0; with any other value a closed match adds neither
                // a win nor a loss, though its hits and seconds still count.
                const int64_t winner = row.integer(4);
                // Up to eight comma-separated numbers, the first four for p1 and the last four for
                // p2: "10,20,30,40,5,5,5,5" adds 100 and 20. Each part used must start with a
                // number, because std::stoi throws otherwise.
                std::stringstream seconds(row.text(5));
                std::string part;
                for (int i = 0; i < 8 && std::getline(seconds, part, ','); ++i)
                    if (players[i / 4] != 0) totals[players[i / 4]].seconds += std::max(0, std::stoi(part));
                for (int side = 0; side < 2; ++side) {
                    // Id 0 marks a seat without a player; indexing with it would add a user 0 to
                    // the ranking.
                    if (players[side] == 0) continue;
                    Totals& t = totals[players[side]];
                    if (closed && winner == players[side]) ++t.won;
                    if (closed && winner > 0 && winner != players[side]) ++t.lost;
                    // Side 0 reads columns 6 and 7, side 1 columns 8 and 9.
                    const int64_t hits = row.integer(6 + 2 * side), misses = row.integer(7 + 2 * side);
                    // A negative hit count leaves out the side's misses too, while 0 hits is a
                    // real result whose misses count.
                    if (hits >= 0) {
                        t.hits += hits;
                        t.misses += std::max<int64_t>(0, misses);
                        t.bestHits = std::max(t.bestHits, hits);
                        if (hits == WordBank::kRoscoLetters) ++t.fullRoscos;
                    }
                }
            });
    return totals;
}

}  // namespace

// The relation goes one way: the row belongs to the caller, and the other user's own lists stay as
// they are.
void Game::addRelation(Call& call, const char* member, int kind) {
    const int64_t other = call.integer(member);
    if (other == call.caller || !db_.integer("SELECT id FROM users WHERE id = ?", {other}))
        throw Refusal{key::kUserNotFound};
    // OR IGNORE turns a row that would break a unique key into a silent success, so the client
    // gets no error for a repeated add.
    db_.run("INSERT OR IGNORE INTO relations(user_id, other_id, kind) VALUES(?, ?, ?)",
            {call.caller, other, int64_t(kind)});
}

void Game::addFriend(Call& call, Reply&) { addRelation(call, "idNuevoAmigo", kFriend); }
void Game::addRival(Call& call, Reply&) { addRelation(call, "idNuevoEnemigo", kRival); }

// Matching on kind leaves a rival row for the same user in place. Removing someone who is not on
// the list deletes nothing and still succeeds.
void Game::removeFriend(Call& call, Reply&) {
    db_.run("DELETE FROM relations WHERE user_id = ? AND other_id = ? AND kind = ?",
            {call.caller, call.integer("idJugador2"), int64_t(kFriend)});
}

void Game::removeRival(Call& call, Reply&) {
    db_.run("DELETE FROM relations WHERE user_id = ? AND other_id = ? AND kind = ?",
            {call.caller, call.integer("idJugador2"), int64_t(kRival)});
}

void Game::report(Call& call, Reply&) {
    const int64_t other = call.integer("idJugador2");
    // Checked before the insert, so that a report is about an existing user.
    if (!db_.integer("SELECT id FROM users WHERE id = ?", {other})) throw Refusal{key::kUserNotFound};
    db_.run("INSERT INTO reports(from_id, about_id, fecha) VALUES(?, ?, ?)", {call.caller, other, now()});
}

namespace {

// A list of users for the found-user readers: "idUsuario" as numeric text, "nombre", and "idFB" when asked.
rapidjson::Value userList(Database& db, const std::string& sql, const std::vector<DbValue>& params, bool withFb,
                          rapidjson::Document::AllocatorType& a) {
    rapidjson::Value list(rapidjson::kArrayType);
    // The query must give id, name and a third text column in this order; the third is read even
    // when withFb is false, which is why some queries fill it with a constant.
    db.each(sql, params, [&](const Row& row) {
        rapidjson::Value item(rapidjson::kObjectType);
        const std::string id = std::to_string(row.integer(0)), name = row.text(1), fb = row.text(2);
        // The constructor that takes the allocator copies the characters; a plain reference would
        // dangle, since these strings end with the callback.
        item.AddMember("idUsuario", rapidjson::Value(id.c_str(), a), a);
        item.AddMember("nombre", rapidjson::Value(name.c_str(), a), a);
        if (withFb) item.AddMember("idFB", rapidjson::Value(fb.c_str(), a), a);
        list.PushBack(item, a);
    });
    return list;
}

}  // namespace

// The inner join leaves out relations whose user row is gone, and COALESCE replaces a NULL fb_id
// with a text that userList can read.
void Game::listFriends(Call& call, Reply& reply) {
    reply.set("listaAmigosEncontrados",
              userList(db_,
                       "SELECT u.id, u.name, COALESCE(u.fb_id, '') FROM relations r JOIN users u ON u.id = r.other_id "
                       "WHERE r.user_id = ? AND r.kind = ? ORDER BY u.name_key",
                       {call.caller, int64_t(kFriend)}, true, reply.alloc()));
}

void Game::listRivals(Call& call, Reply& reply) {
    reply.set("listaEnemigosEncontrados",
              userList(db_,
                       "SELECT u.id, u.name, '' FROM relations r JOIN users u ON u.id = r.other_id "
                       "WHERE r.user_id = ? AND r.kind = ? ORDER BY u.name_key",
                       {call.caller, int64_t(kRival)}, false, reply.alloc()));
}

// Reads the companion table instead of relations, but answers under the same member as
// listFriends, in the same item format.
void Game::listCompanionFriends(Call& call, Reply& reply) {
    reply.set("listaAmigosEncontrados",
              userList(db_,
                       "SELECT u.id, u.name, COALESCE(u.fb_id, '') FROM companion c JOIN users u ON u.id = c.other_id "
                       "WHERE c.user_id = ? ORDER BY u.name_key",
                       {call.caller}, true, reply.alloc()));
}

void Game::searchUsers(Call& call, Reply& reply) {
    const std::string text = trimSpaces(call.text("nombre"));
    // The typed text is matched literally: the pattern's own wildcards are escaped.
    std::string pattern = "%";
    for (char c : text) {
        // Typing a_b gives the pattern %a\_b%, which finds that exact sequence and not "axb".
        // Testing byte by byte cannot split a UTF-8 letter, because its bytes never equal these
        // ASCII characters.
        if (c == '%' || c == '_' || c == '\\') pattern += '\\';
        pattern += c;
    }
    pattern += "%";
    reply.set("listaUsuariosEncontrados",
              userList(db_,
                       "SELECT id, name, '' FROM users WHERE name LIKE ? ESCAPE '\\' AND id <> ? AND ? <> '' "
                       "ORDER BY name_key LIMIT ?",
                       {pattern, call.caller, text, int64_t(kSearchRows)}, false, reply.alloc()));
}

// Writes the conversation newest first and also moves the caller's read mark, so calling it has a
// lasting effect beyond the reply.
void Game::writeChat(int64_t caller, int64_t other, Reply& reply) {
    auto& a = reply.alloc();
    rapidjson::Value lines(rapidjson::kArrayType);
    int64_t newest = 0;
    // The newest lines of each direction through the index, then the newest of both.
    db_.each(
        "SELECT * FROM (SELECT id, from_id, to_id, texto, fecha FROM chat WHERE from_id = ?1 AND to_id = ?2 "
        "ORDER BY id DESC LIMIT ?3) UNION ALL SELECT * FROM (SELECT id, from_id, to_id, texto, fecha FROM chat "
        "WHERE from_id = ?2 AND to_id = ?1 ORDER BY id DESC LIMIT ?3) ORDER BY 1 DESC LIMIT ?3",
        {caller, other, int64_t(kChatLines)}, [&](const Row& row) {
            newest = std::max(newest, row.integer(0));
            rapidjson::Value line(rapidjson::kObjectType);
            line.AddMember("idChat", reply.str(std::to_string(row.integer(0))), a);
            line.AddMember("idUsuario", reply.str(std::to_string(row.integer(1))), a);
            line.AddMember("idAmigo", reply.str(std::to_string(row.integer(2))), a);
            line.AddMember("texto", reply.str(row.text(3)), a);
            line.AddMember("fecha", reply.str(std::to_string(row.integer(4))), a);
            lines.PushBack(line, a);
        });
    reply.set("listaComentarios", std::move(lines));
    // With no lines there is nothing to mark and the stored row stays untouched. The mark is the
    // highest id shown, the caller's own lines included.
    if (newest > 0)
        db_.run("INSERT OR REPLACE INTO chat_read(user_id, other_id, last_id) VALUES(?, ?, ?)", {caller, other, newest});
}

void Game::showChat(Call& call, Reply& reply) {
    const int64_t other = call.integer("idAmigo");
    if (other == call.caller || !db_.integer("SELECT id FROM users WHERE id = ?", {other}))
        throw Refusal{key::kUserNotFound};
    writeChat(call.caller, other, reply);
}

void Game::saveChat(Call& call, Reply& reply) {
    // A line goes to a player the sender shares a match with, or to one on the sender's friend list: the chat
    // opens from those alone.
    const int64_t other = call.integer("idAmigo");
    // Matches count whatever their state and whichever seat each player had. Friendship is looked
    // up from the sender's side, so being on the receiver's list is not enough.
    if (other == call.caller ||
        !db_.integer("SELECT 1 FROM matches WHERE (p1 = ?1 AND p2 = ?2) OR (p1 = ?2 AND p2 = ?1) "
                     "UNION ALL SELECT 1 FROM relations WHERE user_id = ?1 AND other_id = ?2 AND kind = ?3 LIMIT 1",
                     {call.caller, other, int64_t(kFriend)}))
        throw Refusal{key::kUserNotFound};
    // Trimming comes first, so a line of spaces is refused as empty and outer spaces do not count
    // towards the limit.
    const std::string text = trimSpaces(call.text("texto"));
    if (text.empty() || text.size() > kMaxChatBytes) throw Refusal{key::kBadRequest};
    // One clock reading serves both the window and the stored line.
    const int64_t t = now();
    // Counts the sender's lines to all players together. With 10 stored in the last 30 seconds the
    // next is refused; refused lines are not stored, so retrying does not prolong the wait.
    if (db_.integer("SELECT COUNT(*) FROM chat WHERE from_id = ? AND fecha > ?", {call.caller, t - kChatWindowMs})
            .value_or(0) >= kChatLinesPerWindow)
        throw Refusal{key::kChatRate};
    // Stored before writeChat runs, so the reply already contains the new line and the read mark
    // covers it.
    db_.run("INSERT INTO chat(from_id, to_id, texto, fecha) VALUES(?, ?, ?, ?)", {call.caller, other, text, t});
    notifyChat(call.caller, other);
    writeChat(call.caller, other, reply);
}

void Game::statistics(Call& call, Reply& reply) {
    // Anyone's statistics: the friend list opens a friend's by id.
    const int64_t user = call.integer("idUsuario");
    // Needed because indexing the totals with an unknown id would quietly create zeros instead of
    // failing.
    if (!db_.integer("SELECT id FROM users WHERE id = ?", {user})) throw Refusal{key::kUserNotFound};
    // Copies the entry out of the temporary map. Each call goes through the whole matches table,
    // even for one user.
    const Totals t = allTotals(db_)[user];
    reply.number("partidasGanadas", t.won);
    reply.number("partidasPerdidas", t.lost);
    reply.number("palabrasAcertadas", t.hits);
    reply.number("palabrasFalladas", t.misses);
    reply.number("segundos", t.seconds);
    reply.number("maxPalabras", t.bestHits);
    reply.number("roscosCompletos", t.fullRoscos);
}

void Game::ranking(Call& call, Reply& reply) {
    const std::string action = call.text("accion");
    // Picks the figure to rank by; an action that matches none of the four names ranks by full
    // roscos.
    auto value = [&](const Totals& t) {
        if (action == "obtener_estadis_top_ganadas") return t.won;
        if (action == "obtener_estadis_top_segundos") return t.seconds;
        if (action == "obtener_estadis_top_paneles") return t.hits;
        if (action == "obtener_estadis_top_porcentaje") return t.percent();
        return t.fullRoscos;
    };
    std::vector<std::pair<int64_t, int64_t>> ranked;  // value, user
    for (const auto& [user, totals] : allTotals(db_)) ranked.emplace_back(value(totals), user);
    // The map delivers users by ascending id and the stable sort keeps that order, so of two equal
    // values the lower id ranks first.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& x, const auto& y) { return x.first > y.first; });

    auto& a = reply.alloc();
    rapidjson::Value names(rapidjson::kArrayType), values(rapidjson::kArrayType);
    int position = 0;
    for (size_t i = 0; i < ranked.size(); ++i) {
        if (ranked[i].second == call.caller) position = static_cast<int>(i) + 1;
        // Continues instead of breaking, because the caller may stand below the shown rows: at
        // index 41 the position is 42. Names are looked up just for the rows shown.
        if (i >= kRankingRows) continue;
        names.PushBack(reply.str(db_.text("SELECT name FROM users WHERE id = ?", {ranked[i].second}).value_or("")), a);
        values.PushBack(reply.str(std::to_string(ranked[i].first)), a);
    }
    reply.set("listaNombres", std::move(names));
    // The member name is the same for every action, so it also carries seconds, hits, percentages
    // or full roscos.
    reply.set("listaNumPartidasGanadas", std::move(values));
    reply.number("posicionUsuario", position);
    reply.number("totalUsu", static_cast<int64_t>(ranked.size()));
}

void Game::friendsRanking(Call& call, Reply& reply) {
    // Head-to-head figures: won counts the caller's wins over this friend, lost the friend's wins
    // over the caller. Matches against others do not enter.
    struct Row2 {
        std::string name;
        int64_t won, lost;
    };
    std::vector<Row2> rows;
    db_.each(
        "SELECT u.name, "
        "(SELECT COUNT(*) FROM matches m WHERE m.solo = 0 AND m.ganador = ?1 AND "
        "((m.p1 = ?1 AND m.p2 = u.id) OR (m.p2 = ?1 AND m.p1 = u.id))), "
        "(SELECT COUNT(*) FROM matches m WHERE m.solo = 0 AND m.ganador = u.id AND "
        "((m.p1 = ?1 AND m.p2 = u.id) OR (m.p2 = ?1 AND m.p1 = u.id))) "
        "FROM relations r JOIN users u ON u.id = r.other_id WHERE r.user_id = ?1 AND r.kind = ?2",
        {call.caller, int64_t(kFriend)},
        [&](const Row& row) { rows.push_back({row.text(0), row.integer(1), row.integer(2)}); });
    std::stable_sort(rows.begin(), rows.end(), [](const Row2& x, const Row2& y) { return x.won > y.won; });
    // Cut after sorting, so the rows dropped are those with the fewest wins.
    if (rows.size() > kRankingRows) rows.resize(kRankingRows);
    auto& a = reply.alloc();
    rapidjson::Value names(rapidjson::kArrayType), won(rapidjson::kArrayType), lost(rapidjson::kArrayType);
    for (const auto& row : rows) {
        names.PushBack(reply.str(row.name), a);
        won.PushBack(reply.str(std::to_string(row.won)), a);
        lost.PushBack(reply.str(std::to_string(row.lost)), a);
    }
    reply.set("listaNombres", std::move(names));
    reply.set("listaNumGanadas", std::move(won));
    reply.set("listaNumPerdidas", std::move(lost));
    // The caller is not a row in this list, so there is no position to give.
    reply.number("posicionUsuario", 0);
    // Counted after the cut, so it is at most 10, unlike the total in ranking.
    reply.number("totalUsu", static_cast<int64_t>(rows.size()));
}

// Returns 400 for a malformed or unexpected request, 403 when the caller or the friendship does
// not hold, and 200 otherwise. A null lock means that no mutex is taken here.
int Game::notice(const std::string& body, std::vector<std::string>& unknownMembers, std::mutex* lock) {
    rapidjson::Document request;
    if (!parseJson(body, request) || !request.IsObject()) return 400;
    // Declared outside the if so that the mutex stays held until the return, across the database
    // query. Parsing is done before, without it.
    std::unique_lock<std::mutex> held;
    if (lock) held = std::unique_lock<std::mutex>(*lock);
    auto accion = request.FindMember("accion");
    if (accion == request.MemberEnd() || !accion->value.IsString() ||
        std::string(accion->value.GetString()) != noticeAction().name)
        return 400;
    CheckResult check = checkMembers(request, noticeAction());
    // Handed over before the refusal is tested, so the caller learns of unknown members even when
    // the result is 400. The earlier returns leave the vector unchanged.
    unknownMembers = std::move(check.unknownMembers);
    if (!check.refusal.empty()) return 400;
    const int64_t caller = callerOf(request);
    // GetInt requires an integer member, so this comparison must stay after checkMembers has
    // accepted the request. The id in the body has to agree with the one callerOf finds, where 0
    // is refused.
    if (caller == 0 || caller != request["idUsuario"].GetInt()) return 403;
    // Only a friend of the companion platform is notified; nothing leaves this server.
    if (!db_.integer("SELECT 1 FROM companion WHERE user_id = ? AND other_id = ?",
                     {caller, int64_t(request["idJugador2"].GetInt())}))
        return 403;
    return 200;
}

}  // namespace srv
