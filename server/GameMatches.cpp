// Matches: creation with their questions, the rounds and the rosco, results, give-up and expiry, the lists a
// player sees, and the robots that play their turns.
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <sstream>

#include "server/Crypto.h"
#include "server/GameInternal.h"
#include "server/Protocol.h"

namespace srv {

namespace {

// Handlers load a copy of a match with callerMatch, change it in memory through recordRound or
// recordRosco or by hand, write it back with saveMatch and answer with it as the caller sees it.
// Rounds 1 to 4 are timed and kept in seconds[side][round - 1]; round 5 is the rosco, reached when
// recordRound adds one to round 4, so the two constants must stay consecutive. tick plays the
// robots' turns through the same two record methods. The questions are drawn once, at creation,
// and stored with the match, so both players get the same ones.
constexpr int kRounds = 4;
constexpr int kRoscoRound = 5;
constexpr int kMaxRoundSeconds = 200;
// The cap holds for each list of a reply separately, not for the reply as a whole.
constexpr int kListLimit = 60;
constexpr const char* kAdOrder = "1";

// readMatch picks these up by position, so a column added or moved here must be added or moved
// there as well.
constexpr const char* kColumns =
    "id, p1, p2, estado, pending, solo, ronda, turno, minijuegos, rosco, content, seconds, hits1, misses1, hits2, "
    "misses2, first_to_finish, ganador, hidden1, hidden2, created, updated";

Match readMatch(const Row& row) {
    Match m;
    m.id = row.integer(0);
    m.p1 = row.integer(1);
    m.p2 = row.integer(2);
    // 0 waits for an opponent or an answer, 1 is in play, 2 is closed with its result seen or
    // settled, 3 was given up, 4 expired, was declined or was cancelled. The order matters:
    // queries and handlers take anything below 2 as open and 2 or more as closed.
    m.estado = static_cast<int>(row.integer(3));
    m.pending = static_cast<int>(row.integer(4));
    m.solo = row.integer(5) == 1;
    m.ronda = static_cast<int>(row.integer(6));
    m.turno = row.integer(7);
    m.minijuegos = row.text(8);
    m.rosco = static_cast<int>(row.integer(9));
    m.content = row.text(10);
    // Eight numbers, the four of side 0 first: the sixth, i = 5, lands in seconds[1][1]. Places
    // the text does not reach keep -1, which means not played; a part that is not a number makes
    // std::stoi throw.
    std::stringstream seconds(row.text(11));
    std::string part;
    for (int i = 0; i < 2 * kRounds && std::getline(seconds, part, ','); ++i)
        m.seconds[i / kRounds][i % kRounds] = std::stoi(part);
    m.hits[0] = static_cast<int>(row.integer(12));
    m.misses[0] = static_cast<int>(row.integer(13));
    m.hits[1] = static_cast<int>(row.integer(14));
    m.misses[1] = static_cast<int>(row.integer(15));
    m.firstToFinish = row.integer(16);
    // -1 while there is no winner to name, 0 for a draw, otherwise the winner's user id. In a
    // match still in play, anything but -1 means both roscos are in and only the closing is left.
    m.ganador = row.integer(17);
    m.hidden[0] = row.integer(18) == 1;
    m.hidden[1] = row.integer(19) == 1;
    m.created = row.integer(20);
    m.updated = row.integer(21);
    return m;
}

// The inverse of the parsing in readMatch. A match where only round 1 was played, in 12 and 30
// seconds, gives "12,-1,-1,-1,30,-1,-1,-1".
std::string secondsText(const Match& m) {
    std::string text;
    for (int i = 0; i < 2 * kRounds; ++i) {
        if (i) text += ',';
        text += std::to_string(m.seconds[i / kRounds][i % kRounds]);
    }
    return text;
}

// Changes the ASCII capitals alone; any other byte, such as those of a UTF-8 accented letter,
// passes through untouched.
std::string lowerWord(std::string word) {
    for (char& c : word)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return word;
}

// The text is in UTC, whatever the server's time zone, and the milliseconds are dropped.
std::string dateText(int64_t millis) {
    const time_t seconds = static_cast<time_t>(millis / 1000);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

}  // namespace

std::optional<Match> Game::loadMatch(int64_t id) {
    std::optional<Match> match;
    db_.each(std::string("SELECT ") + kColumns + " FROM matches WHERE id = ?", {id},
             [&](const Row& row) { match = readMatch(row); });
    return match;
}

std::vector<Match> Game::matchesOf(int64_t user) {
    // Not the finished ones this player deleted: a player's old matches cost the lists nothing.
    std::vector<Match> matches;
    // ?1 is bound once and used for both sides. An open match is listed whatever its hidden flag
    // says, and solo roscos never are. The newest-first order is what makes the cap in writeLists
    // drop the oldest matches.
    db_.each(std::string("SELECT ") + kColumns +
                 " FROM matches WHERE ((p1 = ?1 AND (estado < 2 OR hidden1 = 0)) OR "
                 "(p2 = ?1 AND (estado < 2 OR hidden2 = 0))) AND solo = 0 ORDER BY updated DESC, id DESC",
             {user}, [&](const Row& row) { matches.push_back(readMatch(row)); });
    return matches;
}

// Writes only what can change after creation: a change to p1, solo, minijuegos, rosco, content or
// created in the copy is lost. The whole remaining state is overwritten, so loading, changing and
// saving must happen without another writer in between. `updated` is stored as given; the caller
// moves it when the change should count as activity for expiry and robot delays.
void Game::saveMatch(const Match& m) {
    db_.run(
        "UPDATE matches SET p2 = ?, estado = ?, pending = ?, ronda = ?, turno = ?, seconds = ?, hits1 = ?, "
        "misses1 = ?, hits2 = ?, misses2 = ?, first_to_finish = ?, ganador = ?, hidden1 = ?, hidden2 = ?, "
        "updated = ? WHERE id = ?",
        {m.p2, int64_t(m.estado), int64_t(m.pending), int64_t(m.ronda), m.turno, secondsText(m),
         int64_t(m.hits[0]), int64_t(m.misses[0]), int64_t(m.hits[1]), int64_t(m.misses[1]), m.firstToFinish,
         m.ganador, int64_t(m.hidden[0]), int64_t(m.hidden[1]), m.updated, m.id});
}

// Returns a copy, so changes reach the database only through saveMatch. Past this call the caller
// is known to be side 0 or 1, which lets handlers index by m.side(call.caller) unchecked.
Match Game::callerMatch(Call& call) {
    // A match that does not exist and another user's match get the same answer.
    const auto match = loadMatch(call.matchId());
    if (!match || match->side(call.caller) < 0) throw Refusal{key::kMatch};
    return *match;
}

// Shuffling all six and keeping the first four means no game comes twice in a match: 3,6,1,5,2,4
// gives "3,6,1,5".
std::string Game::pickMinigames() {
    std::vector<int> games = {1, 2, 3, 4, 5, 6};
    std::shuffle(games.begin(), games.end(), random_);
    std::string text;
    for (int i = 0; i < kRounds; ++i) {
        if (i) text += ',';
        text += std::to_string(games[i]);
    }
    return text;
}

std::string Game::buildContent(int roscoIndex) {
    rapidjson::Document doc;
    doc.SetObject();
    auto& a = doc.GetAllocator();
    // The allocator argument makes rapidjson copy the characters; without it the values would
    // point into temporaries such as the std::to_string results below.
    auto str = [&](const std::string& text) {
        return rapidjson::Value(text.data(), static_cast<rapidjson::SizeType>(text.size()), a);
    };
    auto question = [&](int id, const Question& q, const std::string& word, bool starts) {
        rapidjson::Value item(rapidjson::kObjectType);
        item.AddMember("id", str(std::to_string(id)), a);
        item.AddMember("letra", str(q.letter), a);
        item.AddMember("definicion", str(q.definition), a);
        item.AddMember("palabra", str(word), a);
        item.AddMember("empieza", str(starts ? "1" : "0"), a);
        return item;
    };

    rapidjson::Value rosco(rapidjson::kArrayType);
    int id = 1;
    for (const auto& q : bank_.roscos[roscoIndex]) rosco.PushBack(question(id++, q, q.word, q.starts), a);
    doc.AddMember("rosco", rosco, a);

    // The topics of the hangman and of the halves differ.
    std::vector<size_t> topics(bank_.topics.size());
    // Indices are shuffled rather than the topics themselves, because the bank is const and shared
    // by all matches.
    for (size_t i = 0; i < topics.size(); ++i) topics[i] = i;
    std::shuffle(topics.begin(), topics.end(), random_);
    auto topic = [&](size_t index, size_t count) {
        // A copy, since its words are shuffled and cut. The std::min keeps resize from growing a
        // short topic with empty words.
        Topic chosen = bank_.topics[index];
        std::shuffle(chosen.words.begin(), chosen.words.end(), random_);
        chosen.words.resize(std::min(count, chosen.words.size()));
        rapidjson::Value value(rapidjson::kObjectType);
        value.AddMember("tema", str(chosen.name), a);
        rapidjson::Value words(rapidjson::kArrayType);
        for (const auto& word : chosen.words) words.PushBack(str(word), a);
        value.AddMember("palabras", words, a);
        return value;
    };
    doc.AddMember("juego1", topic(topics[0], 12), a);
    // With a single topic, 1 % 1 is 0, so both games use that topic instead of reading past the
    // end.
    doc.AddMember("juego3", topic(topics[1 % topics.size()], 10), a);

    // The reorder (lower case) and discover (capitals, three letters or more) rounds take words of the other
    // roscos, none twice.
    std::vector<const Question*> pool;
    // The pool holds pointers into the bank, not copies. Leaving out roscoIndex keeps the entries
    // of this match's own rosco out of the two rounds.
    for (size_t r = 0; r < bank_.roscos.size(); ++r)
        if (static_cast<int>(r) != roscoIndex)
            for (const auto& q : bank_.roscos[r]) pool.push_back(&q);
    std::shuffle(pool.begin(), pool.end(), random_);
    rapidjson::Value juego4(rapidjson::kArrayType), juego6(rapidjson::kArrayType);
    // Shared by both loops, which is what keeps an entry from being used twice: after ten
    // questions for juego4, juego6 starts looking at pool[10].
    size_t next = 0;
    for (int i = 0; i < 10 && next < pool.size(); ++next, ++i)
        juego4.PushBack(question(i + 1, *pool[next], lowerWord(pool[next]->word), true), a);
    // A skipped short word advances `next` but not `i`, so the ids stay consecutive. If pool[10]
    // has two letters, pool[11] becomes question 1. A small pool just yields fewer questions.
    for (int i = 0; i < 9 && next < pool.size(); ++next) {
        if (pool[next]->word.size() < 3) continue;
        juego6.PushBack(question(i + 1, *pool[next], pool[next]->word, true), a);
        ++i;
    }
    doc.AddMember("juego4", juego4, a);

    std::vector<SynonymPair> pairs = bank_.synonyms;
    std::shuffle(pairs.begin(), pairs.end(), random_);
    rapidjson::Value juego5(rapidjson::kArrayType);
    for (size_t i = 0; i < 12 && i < pairs.size(); ++i) {
        rapidjson::Value pair(rapidjson::kObjectType);
        pair.AddMember("palabra", str(pairs[i].word), a);
        pair.AddMember("sinonimo", str(pairs[i].synonym), a);
        juego5.PushBack(pair, a);
    }
    doc.AddMember("juego5", juego5, a);
    doc.AddMember("juego6", juego6, a);
    return toJson(doc);
}

// A solo match starts directly at the rosco round. The turn goes to p1 only if the match is
// already in play; a waiting one has turn 0 until somebody joins or accepts.
int64_t Game::createMatch(int64_t p1, int64_t p2, int estado, int pending, bool solo) {
    // A rosco other than the last one handed out, so that consecutive matches differ.
    const int last = static_cast<int>(db_.integer("SELECT value FROM settings WHERE name = 'last_rosco'").value_or(-1));
    int rosco = randomBetween(0, static_cast<int>(bank_.roscos.size()) - 1);
    // If the last was 9 of ten roscos and 9 is drawn again, (9 + 1) % 10 gives 0. With only one
    // rosco the result is that same one. The setting is shared by the whole server, not kept per
    // player.
    if (rosco == last) rosco = (rosco + 1) % static_cast<int>(bank_.roscos.size());
    db_.run("INSERT OR REPLACE INTO settings(name, value) VALUES('last_rosco', ?)", {std::to_string(rosco)});
    const int64_t t = now();
    // The columns not named here, such as seconds, hits and ganador, take their defaults from the
    // table, which is why callers load the new match back instead of filling a Match themselves.
    // This insert must stay the last one before lastInsertId.
    db_.run(
        "INSERT INTO matches(p1, p2, estado, pending, solo, ronda, turno, minijuegos, rosco, content, created, "
        "updated) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {p1, p2, int64_t(estado), int64_t(pending), int64_t(solo), int64_t(solo ? kRoscoRound : 1),
         estado == 1 ? p1 : 0, pickMinigames(), int64_t(rosco), buildContent(rosco), t, t});
    return db_.lastInsertId();
}

// Both look up the chat of one pair through its index, whatever else the table holds.
int64_t Game::lastChatId(int64_t a, int64_t b) {
    // The inner MAX gives NULL when one direction has no messages, and SQLite's two-argument MAX
    // is NULL if either argument is. The COALESCE to 0 keeps the other direction's id: 7 and none
    // give 7.
    return db_
        .integer("SELECT MAX(COALESCE((SELECT MAX(id) FROM chat WHERE from_id = ?1 AND to_id = ?2), 0), "
                 "COALESCE((SELECT MAX(id) FROM chat WHERE from_id = ?2 AND to_id = ?1), 0))",
                 {a, b})
        .value_or(0);
}

// The writer is bound first and the reader second, the reverse of the parameters. Without a
// chat_read row the mark counts as 0, so any message from the other player is unread.
bool Game::unreadChat(int64_t viewer, int64_t other) {
    return db_
        .integer("SELECT 1 FROM chat WHERE from_id = ?1 AND to_id = ?2 AND id > COALESCE((SELECT last_id FROM "
                 "chat_read WHERE user_id = ?2 AND other_id = ?1), 0) LIMIT 1",
                 {other, viewer})
        .has_value();
}

// Describes the match from the viewer's side: members ending in 1 or 2, and those ending in "Con",
// mean viewer and opponent, not p1 and p2. Some numbers go out as JSON text and others as JSON
// numbers, and each keeps its kind. The stored questions are set aside in reply.contents by match
// id; emplace keeps one entry when a match is written both in a list and at the root.
rapidjson::Value Game::matchValue(const Match& m, int64_t viewer, Reply& reply) {
    auto& a = reply.alloc();
    const int me = std::max(0, m.side(viewer));
    const int them = 1 - me;
    const int64_t opponent = m.other(viewer);
    rapidjson::Value obj(rapidjson::kObjectType);
    auto str = [&](const std::string& text) {
        return rapidjson::Value(text.data(), static_cast<rapidjson::SizeType>(text.size()), a);
    };
    // StringRef does not copy the name, so only string literals, or names that outlive the reply,
    // may be passed.
    auto add = [&](const char* name, rapidjson::Value value) { obj.AddMember(rapidjson::StringRef(name), value, a); };

    add("idPartida", str(std::to_string(m.id)));
    add("estado", str(std::to_string(m.estado)));
    add("ganador", rapidjson::Value(static_cast<int>(m.ganador)));
    add("tuturno", rapidjson::Value(m.estado == 1 && m.turno == viewer ? 1 : 0));
    add("ronda", rapidjson::Value(m.ronda));
    add("idContrincante", str(std::to_string(opponent)));
    // No opponent means a random match still waiting or a solo rosco; the name members are then
    // left out altogether.
    if (opponent != 0) {
        db_.each("SELECT name, fb_id FROM users WHERE id = ?", {opponent}, [&](const Row& row) {
            add("nombreContrincante", str(row.text(0)));
            add("jugador2", rapidjson::Value(rapidjson::kObjectType));
            add("fbContrincante", str(row.text(1)));
        });
    }
    add("fecha", str(dateText(m.updated)));
    // The age is split into days, hours and minutes: 1500 minutes give 1, 1500 / 60 % 24 = 1 and
    // 0. The lower bound of 0 covers a clock that now reads earlier than `updated`.
    const int64_t minutes = std::max<int64_t>(0, (now() - m.updated) / 60000);
    add("dias", rapidjson::Value(static_cast<int>(minutes / 1440)));
    add("horas", rapidjson::Value(static_cast<int>(minutes / 60 % 24)));
    add("minutos", rapidjson::Value(static_cast<int>(minutes % 60)));
    // "-1" is a match no longer waiting, "0" a random one, "1" an invitation the viewer sent and
    // "2" one the viewer received.
    const char* pending = m.estado != 0 ? "-1" : m.pending == 0 ? "0" : me == 0 ? "1" : "2";
    add("tipoPendiente", str(pending));
    add("fechaUltimoChat", str(std::to_string(opponent ? lastChatId(viewer, opponent) : 0)));
    add("chat", rapidjson::Value(opponent && unreadChat(viewer, opponent) ? 1 : 0));

    // The opponent's score of a round shows once this player has played that round too.
    rapidjson::Value own(rapidjson::kArrayType), theirs(rapidjson::kArrayType);
    // Unplayed rounds go out as "0", and so do the opponent's times still held back. With own
    // times 14 and -1 against 10 and 12, the viewer gets "14","0" and "10","0".
    for (int k = 0; k < kRounds; ++k) {
        own.PushBack(str(std::to_string(std::max(0, m.seconds[me][k]))), a);
        const bool shown = m.seconds[me][k] >= 0;
        theirs.PushBack(str(std::to_string(shown ? std::max(0, m.seconds[them][k]) : 0)), a);
    }
    add("segundos1", std::move(own));
    add("segundos2", std::move(theirs));
    rapidjson::Value games(rapidjson::kArrayType);
    std::stringstream list(m.minijuegos);
    std::string game;
    while (std::getline(list, game, ',')) games.PushBack(str(game), a);
    add("minijuegos", std::move(games));
    add("idioma", str("es"));
    // The same rule for the rosco: until the viewer has finished, the opponent's hits and misses
    // read -1, as if not played. The winner needs no such cover, since it is set from the roscos
    // only when both are in.
    const bool finished = m.hits[me] >= 0;
    add("aciertos", str(std::to_string(m.hits[me])));
    add("fallos", str(std::to_string(m.misses[me])));
    add("aciertosCon", str(std::to_string(finished ? m.hits[them] : -1)));
    add("fallosCon", str(std::to_string(finished ? m.misses[them] : -1)));
    add("idUsuPrimerAcabar", rapidjson::Value(static_cast<int>(m.firstToFinish)));
    add("ordenPublicidad", str(kAdOrder));
    // The questions follow once the lock is let go (Reply::addContents).
    reply.contents.emplace(std::to_string(m.id), m.content);
    return obj;
}

// Copies each member into the reply's root, where set replaces one of the same name. Members
// written earlier under other names, such as the lists, stay.
void Game::writeMatchAtRoot(const Match& match, int64_t viewer, Reply& reply) {
    rapidjson::Value value = matchValue(match, viewer, reply);
    for (auto it = value.MemberBegin(); it != value.MemberEnd(); ++it)
        reply.set(it->name.GetString(), rapidjson::Value(it->value, reply.alloc()));
}

void Game::writeLists(int64_t viewer, Reply& reply, bool onlyFinished) {
    auto& a = reply.alloc();
    rapidjson::Value mine(rapidjson::kArrayType), pending(rapidjson::kArrayType), theirs(rapidjson::kArrayType),
        finished(rapidjson::kArrayType);
    for (const Match& m : matchesOf(viewer)) {
        rapidjson::Value* list = nullptr;
        if (m.estado >= 2) {
            if (!m.hidden[m.side(viewer)]) list = &finished;
        } else if (!onlyFinished) {
            // A match whose result is known still has estado 1 and its turn on the first to
            // finish, so it appears among that player's own turns until the result is looked at.
            list = m.estado == 0 ? &pending : m.turno == viewer ? &mine : &theirs;
        }
        // The size is tested before matchValue runs, so a match beyond the cap costs no queries
        // and adds no questions to the reply.
        if (list && list->Size() < kListLimit) list->PushBack(matchValue(m, viewer, reply), a);
    }
    // For the finished list alone, the other three members are absent rather than empty.
    if (!onlyFinished) {
        reply.set("listaJugadasMias", std::move(mine));
        reply.set("listaJugadasPendientes", std::move(pending));
        reply.set("listaJugadasOtro", std::move(theirs));
    }
    reply.set("listaJugadasTerminadas", std::move(finished));
}

// The first call always runs, as nextExpiry_ starts at 0. After a run at 5000 ms, calls before
// 6000 ms return at once.
void Game::expireWhenDue() {
    const int64_t t = now();
    if (t < nextExpiry_) return;
    nextExpiry_ = t + 1000;
    expire();
}

void Game::expire() {
    const int64_t t = now();
    const int64_t cut = t - config_.expiryMs;
    // A result nobody came back to see is final; an open match whose player never moved goes to the other.
    db_.run("UPDATE matches SET estado = 2, updated = ? WHERE estado = 1 AND ganador <> -1 AND updated < ?", {t, cut});
    // Must follow the update above: that one has moved decided matches to estado 2, and otherwise
    // this CASE would replace their winner. If p1 let its turn lapse, p2 wins; a solo match gets
    // no winner.
    db_.run(
        "UPDATE matches SET estado = 4, ganador = CASE WHEN solo = 1 THEN -1 WHEN turno = p1 THEN p2 ELSE p1 END, "
        "updated = ? WHERE estado = 1 AND updated < ?",
        {t, cut});
    // Invitations and random matches nobody answered simply close; there is no play to award.
    db_.run("UPDATE matches SET estado = 4, updated = ? WHERE estado = 0 AND updated < ?", {t, cut});
}

// Works on the copy in memory: true means something changed and the caller must save it, false
// that the round was already in, and a refusal leaves the copy as it was.
bool Game::recordRound(Match& m, int64_t user, int round, int seconds) {
    const int me = m.side(user);
    if (m.solo || me < 0 || round < 1 || round > kRounds || seconds < 0 || seconds > kMaxRoundSeconds)
        throw Refusal{key::kBadRequest};
    // Tested before the turn, because the first report has already passed the turn on and a repeat
    // would otherwise be refused. The first time stands even if the repeat carries another.
    if (m.seconds[me][round - 1] >= 0) return false;  // already recorded: the same report again
    if (m.estado != 1 || m.ganador != -1 || m.ronda != round || m.turno != user) throw Refusal{key::kMatchAction};
    m.seconds[me][round - 1] = seconds;
    // If p1 opens, the plays run p1, p2, then p2, p1, then p1, p2, then p2, p1, and p1 opens the
    // rosco. Between rounds the same player therefore moves twice in a row.
    if (m.seconds[1 - me][round - 1] < 0) {
        m.turno = m.other(user);
    } else {
        // Both have played the round: the one who played second opens the next.
        m.ronda = round + 1;
        m.turno = user;
    }
    m.updated = now();
    return true;
}

// Same contract as recordRound: true to save, false for a repeat. When the second player's rosco
// comes in, the winner is set but estado stays 1; sawResult, giveUp, tick or expire closes the
// match later.
bool Game::recordRosco(Match& m, int64_t user, int hits, int misses) {
    const int me = m.side(user);
    // The sum may be below the number of letters, so a rosco with unanswered letters is accepted.
    if (me < 0 || hits < 0 || misses < 0 || hits + misses > WordBank::kRoscoLetters) throw Refusal{key::kBadRequest};
    if (m.hits[me] >= 0) return false;
    if (m.estado != 1 || m.ronda != kRoscoRound || m.turno != user) throw Refusal{key::kMatchAction};
    m.hits[me] = hits;
    m.misses[me] = misses;
    m.updated = now();
    // A solo match has nobody to wait for or compare with, so one report closes it and ganador
    // stays -1.
    if (m.solo) {
        m.estado = 2;
        return true;
    }
    const int them = 1 - me;
    // Only the first of the two gets here; firstToFinish later decides who is shown the result and
    // may close the match. With both in, 18 hits and 3 misses beat 18 hits and 5 misses.
    if (m.hits[them] < 0) {
        m.firstToFinish = user;
        m.turno = m.other(user);
        return true;
    }
    // More hits win; as many, fewer misses; as many again, a draw.
    if (m.hits[me] != m.hits[them])
        m.ganador = m.hits[me] > m.hits[them] ? user : m.other(user);
    else if (m.misses[me] != m.misses[them])
        m.ganador = m.misses[me] < m.misses[them] ? user : m.other(user);
    else
        m.ganador = 0;
    // The first to finish sees the result on its turn, and that closes the match.
    m.turno = m.firstToFinish;
    return true;
}

// Needs a match in play whose turn is a robot's, as tick checks; the record methods would refuse
// anything else. Round times are even numbers from 4 to 18 seconds. The misses are drawn from what
// the hits leave over, so their sum never exceeds the letters of the rosco.
void Game::robotPlay(Match& m) {
    const int64_t robot = m.turno;
    if (m.ronda <= kRounds)
        recordRound(m, robot, m.ronda, 2 * randomBetween(2, 9));
    else {
        const int hits = randomBetween(8, 21);
        recordRosco(m, robot, hits, randomBetween(0, WordBank::kRoscoLetters - hits));
    }
}

void Game::tick() {
    Transaction transaction(db_);
    expireWhenDue();
    const int64_t t = now();
    const int64_t cut = t - config_.robotDelayMs;
    const auto robots = robotIds();
    if (robots.empty()) return;
    auto isRobot = [&](int64_t id) { return std::find(robots.begin(), robots.end(), id) != robots.end(); };
    // Only matches a robot may have to act in: a random match nobody took, and the robots' own.
    std::vector<Match> due;
    // The matches are collected first and changed afterwards, so no row is updated while this
    // query is still stepping through the table.
    db_.each(std::string("SELECT ") + kColumns +
                 " FROM matches WHERE estado IN (0, 1) AND solo = 0 AND updated <= ?1 AND ((estado = 0 AND "
                 "pending = 0 AND p2 = 0) OR p1 IN (SELECT id FROM users WHERE robot = 1) OR "
                 "p2 IN (SELECT id FROM users WHERE robot = 1))",
             {cut}, [&](const Row& row) { due.push_back(readMatch(row)); });
    for (Match& m : due) {
        if (m.estado == 0 && m.pending == 0 && m.p2 == 0) {
            // Nobody took the random match: a robot does.
            m.p2 = robots[randomBetween(0, static_cast<int>(robots.size()) - 1)];
        } else if (m.estado == 0 && m.pending == 1 && isRobot(m.p2)) {
        } else if (m.estado == 1 && m.ganador == -1 && isRobot(m.turno)) {
            // One play per tick: recording sets `updated` to now, so even when the robot also
            // opens the next round it waits the full delay again.
            robotPlay(m);
            saveMatch(m);
            continue;
        } else if (m.estado == 1 && m.ganador != -1 && isRobot(m.firstToFinish)) {
            // The robot finished first, so it is the one who has to look at the result, as
            // sawResult does for a person.
            m.estado = 2;
            m.updated = t;
            saveMatch(m);
            continue;
        } else {
            continue;
        }
        // Only the two waiting cases reach this point, a random match just given a robot and an
        // invitation to one. p1 opens, and the robot's own first play waits for its turn and the
        // delay.
        m.estado = 1;
        m.pending = -1;
        m.turno = m.p1;
        m.updated = t;
        saveMatch(m);
    }
    transaction.commit();
}

void Game::mainLists(Call& call, Reply& reply) {
    writeLists(call.caller, reply, false);
    // No other game: there are no icons to show for one, and the footer would show empty places.
    rapidjson::Value others(rapidjson::kArrayType);
    reply.set("otrosJuegos", std::move(others));
    reply.text("ordenPublicidad", kAdOrder);
    reply.text("actualAnd", actualAnd_);
}

void Game::finishedList(Call& call, Reply& reply) { writeLists(call.caller, reply, true); }

void Game::matchInfo(Call& call, Reply& reply) { writeMatchAtRoot(callerMatch(call), call.caller, reply); }

// Either side may end a match in any open state. Without a known result the other player wins, or
// nobody in a solo match; one still waiting is just cancelled with no winner. A closed match is
// refused.
void Game::giveUp(Call& call, Reply& reply) {
    Match m = callerMatch(call);
    if (m.estado == 1 && m.ganador != -1) {
        // The result is known: ending the match closes it with that result, whoever ends it.
        m.estado = 2;
    } else if (m.estado == 1) {
        m.estado = 3;
        m.ganador = m.solo ? -1 : m.other(call.caller);
    } else if (m.estado == 0) {
        m.estado = 4;
    } else {
        throw Refusal{key::kMatchAction};
    }
    m.updated = now();
    saveMatch(m);
    notify(m, call.caller);
    writeMatchAtRoot(m, call.caller, reply);
}

// Hides the match from the caller's lists alone; the opponent still sees it. `updated` is left as
// it is, so its place in the opponent's list does not change.
void Game::deleteFinished(Call& call, Reply&) {
    Match m = callerMatch(call);
    if (m.estado < 2) throw Refusal{key::kMatchAction};
    m.hidden[m.side(call.caller)] = true;
    saveMatch(m);
}

void Game::deleteRandom(Call& call, Reply&) {
    const Match m = callerMatch(call);
    if (m.estado != 0 || m.pending != 0 || m.p1 != call.caller) throw Refusal{key::kMatchAction};
    // The row can go entirely, unlike a declined invitation, because no second player has it in a
    // list.
    db_.run("DELETE FROM matches WHERE id = ?", {m.id});
}

void Game::reject(Call& call, Reply&) {
    // The invited player declines, or the inviter withdraws.
    Match m = callerMatch(call);
    // Random matches are excluded here and go through deleteRandom. The row is kept with estado 4,
    // so it shows among the finished matches of both players.
    if (m.estado != 0 || m.pending != 1) throw Refusal{key::kMatchAction};
    m.estado = 4;
    m.updated = now();
    saveMatch(m);
    notify(m, call.caller);
}

void Game::accept(Call& call, Reply& reply) {
    Match m = callerMatch(call);
    // Side 1 is the invited player; the inviter cannot accept on the other's behalf. The inviter
    // then opens the match.
    if (m.estado != 0 || m.pending != 1 || m.side(call.caller) != 1) throw Refusal{key::kMatchAction};
    m.estado = 1;
    m.pending = -1;
    m.turno = m.p1;
    m.updated = now();
    saveMatch(m);
    notify(m, call.caller);
    writeMatchAtRoot(m, call.caller, reply);
}

// Two updates, because the caller may be p1 in some matches and p2 in others, and each side has
// its own flag.
void Game::deleteAllFinished(Call& call, Reply&) {
    db_.run("UPDATE matches SET hidden1 = 1 WHERE p1 = ? AND estado >= 2", {call.caller});
    db_.run("UPDATE matches SET hidden2 = 1 WHERE p2 = ? AND estado >= 2", {call.caller});
}

void Game::playRound(Call& call, Reply& reply) {
    Match m = callerMatch(call);
    // A repeated report saves nothing and sends no second notice, yet gets the normal reply with
    // the match as it now stands.
    if (recordRound(m, call.caller, static_cast<int>(call.integer("ronda")), static_cast<int>(call.integer("segundos")))) {
        saveMatch(m);
        notify(m, call.caller);
    }
    writeMatchAtRoot(m, call.caller, reply);
}

void Game::playRosco(Call& call, Reply& reply) {
    Match m = callerMatch(call);
    const bool soloReport = call.text("accion") == "toma_rosco_jugar_solo";
    // A solo rosco's saved play says "toma_rosco"; its final report says so only for a solo match.
    if ((soloReport && !m.solo) || call.integer("ronda") != kRoscoRound) throw Refusal{key::kBadRequest};
    if (recordRosco(m, call.caller, static_cast<int>(call.integer("aciertos")), static_cast<int>(call.integer("fallos")))) {
        saveMatch(m);
        notify(m, call.caller);
    }
    writeMatchAtRoot(m, call.caller, reply);
}

void Game::sawResult(Call& call, Reply& reply) {
    Match m = callerMatch(call);
    // Only the first to finish closes the match by looking. The same request from the other
    // player, or a second one, changes nothing and just returns the match.
    if (m.estado == 1 && m.ganador != -1 && m.firstToFinish == call.caller) {
        m.estado = 2;
        m.updated = now();
        saveMatch(m);
    }
    writeMatchAtRoot(m, call.caller, reply);
}

void Game::bell(Call& call, Reply& reply) {
    const Match m = callerMatch(call);
    // Only the player who is waiting may ring. Nothing is saved, so ringing does not put off the
    // match's expiry.
    if (m.estado != 1 || m.solo || m.turno == call.caller || m.turno == 0) throw Refusal{key::kMatchAction};
    notify(m, call.caller);
    reply.text("mensaje", key::kBell);
}

void Game::invitation(Call& call, Reply& reply, int64_t opponent) {
    if (opponent == call.caller || !db_.integer("SELECT id FROM users WHERE id = ?", {opponent}))
        throw Refusal{key::kUserNotFound};
    // Estado 0 with pending 1 makes it an invitation. The match was inserted just before, so
    // loadMatch finds it.
    const Match match = *loadMatch(createMatch(call.caller, opponent, 0, 1, false));
    notify(match, call.caller);
    // The main screen reads the lists, where the invitation now is; the match screen the new match itself.
    writeLists(call.caller, reply, false);
    writeMatchAtRoot(match, call.caller, reply);
    reply.text("mensaje", key::kNewMatch);
}

void Game::inviteUser(Call& call, Reply& reply) { invitation(call, reply, call.integer("idJugador2")); }

void Game::inviteFacebookFriend(Call& call, Reply& reply) {
    const std::string fbId = call.text("idFb");
    const auto user = fbId.empty() ? std::nullopt : db_.integer("SELECT id FROM users WHERE fb_id = ?", {fbId});
    if (!user) throw Refusal{key::kUserNotFound};
    invitation(call, reply, *user);
}

void Game::rematch(Call& call, Reply& reply) {
    const Match m = callerMatch(call);
    const int64_t opponent = m.other(call.caller);
    // Allowed once the result is known, even if estado is still 1 because the first to finish has
    // not looked yet; a draw counts, as ganador is then 0. The request must also name the opponent
    // of that very match.
    if (m.solo || opponent == 0 || call.integer("idJugador2") != opponent || (m.ganador == -1 && m.estado < 2))
        throw Refusal{key::kMatchAction};
    invitation(call, reply, opponent);
}

void Game::randomMatch(Call& call, Reply& reply) {
    // Another player's waiting random match first; else this player's own, or a new one.
    auto waiting = db_.integer(
        "SELECT id FROM matches WHERE estado = 0 AND pending = 0 AND p2 = 0 AND solo = 0 AND p1 <> ? "
        "ORDER BY created LIMIT 1",
        {call.caller});
    // Whoever takes a waiting match opens it, unlike an accepted invitation or one a robot takes,
    // where p1 opens. The oldest waiting match goes first, and the query leaves out the caller's
    // own so that nobody plays against themselves.
    if (waiting) {
        Match m = *loadMatch(*waiting);
        m.p2 = call.caller;
        m.estado = 1;
        m.pending = -1;
        m.turno = call.caller;
        m.updated = now();
        saveMatch(m);
        notify(m, call.caller);
    } else {
        // Reusing the caller's own waiting match keeps repeated requests from piling up new ones.
        waiting = db_.integer("SELECT id FROM matches WHERE estado = 0 AND pending = 0 AND p2 = 0 AND p1 = ?",
                              {call.caller});
        if (!waiting) waiting = createMatch(call.caller, 0, 0, 0, false);
    }
    writeMatchAtRoot(*loadMatch(*waiting), call.caller, reply);
}

void Game::soloRosco(Call& call, Reply& reply) {
    // In play from the start, with the turn on the caller and the round at 5, so recordRosco
    // accepts the report without any earlier round.
    const int64_t id = createMatch(call.caller, 0, 1, -1, true);
    writeMatchAtRoot(*loadMatch(id), call.caller, reply);
}

}  // namespace srv
