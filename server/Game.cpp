// Accounts, tokens, the request check and the dispatch to each action's handler. The match handlers are in
// GameMatches.cpp, the social ones (friends, chat, rankings) in GameSocial.cpp.
#include "server/Game.h"

#include <chrono>
#include <set>
#include <utility>

#include "server/Crypto.h"
#include "server/GameInternal.h"
#include "server/Protocol.h"

namespace srv {

namespace {

// Answers a JSON request with a JSON reply. `handle` parses the body, does the costly password
// hashing without the lock, then under the lock finds the caller by token, checks the request
// against its action's rule and runs the handler from `handlers()` in a transaction. A handler
// reads through `Call`, writes through `Reply`, and throws `Refusal` to undo its writes and answer
// with a message key. `planPasswords` must foresee the same trimmed passwords the handlers use, or
// the hashing happens under the lock.
constexpr int kMaxNameChars = 13;
constexpr int kMaxPasswordChars = 50;
// Counted in bytes, unlike the two limits above, which count UTF-8 characters.
constexpr size_t kMaxMailBytes = 100;
const char* kRobotNames[] = {"Robotina", "Robertín", "Androide"};

}  // namespace

// Maps the `accion` of a request to its handler; several names may share one. `handle` looks names
// up with `at`, so an action that `findAction` accepts needs an entry here: without it
// std::out_of_range is thrown, which is no `Refusal` and leaves `handle` as an exception.
const std::map<std::string, Game::Handler>& Game::handlers() {
    static const std::map<std::string, Game::Handler> table = {
        {"login", &Game::login},
        {"login_fb", &Game::loginFb},
        {"guardar_id_fb", &Game::saveFacebookId},
        {"crear_usuario_sin_correo", &Game::newAccount},
        {"crear_invitado", &Game::newGuest},
        {"recuperar_contrasena_con_correo", &Game::recoverPassword},
        {"modificar_nombreusuario_con_clave", &Game::changeName},
        {"modificar_clave_con_clave", &Game::changePassword},
        {"datos_principal", &Game::mainLists},
        {"terminar_partida", &Game::giveUp},
        {"eliminar_partida", &Game::deleteFinished},
        {"eliminar_partida_aleatoria", &Game::deleteRandom},
        {"rechazar_partida", &Game::reject},
        {"aceptar_partida", &Game::accept},
        {"eliminar_partidas_terminadas", &Game::deleteAllFinished},
        {"listado_partidas_terminadas_unico", &Game::finishedList},
        {"info_partida", &Game::matchInfo},
        {"toma_jugada", &Game::playRound},
        {"toma_rosco", &Game::playRosco},
        {"toma_rosco_jugar_solo", &Game::playRosco},
        {"rosco_visto_acabar_partida", &Game::sawResult},
        {"ding", &Game::bell},
        {"nuevo_amigo", &Game::addFriend},
        {"nuevo_enemigo", &Game::addRival},
        {"eliminar_amigo", &Game::removeFriend},
        {"eliminar_enemigo", &Game::removeRival},
        {"me_molesta", &Game::report},
        {"listar_amigos", &Game::listFriends},
        {"listar_enemigos", &Game::listRivals},
        {"listar_amigos_zuberanto", &Game::listCompanionFriends},
        {"buscar_posibles_amigos", &Game::searchUsers},
        {"partida_usuario", &Game::inviteUser},
        {"partida_revancha", &Game::rematch},
        {"partida_aleatoria", &Game::randomMatch},
        {"partida_con_usuario_fb", &Game::inviteFacebookFriend},
        {"partida_jugar_solo_rosco", &Game::soloRosco},
        {"obtener_estadis_totales", &Game::statistics},
        {"obtener_estadis_top_ganadas", &Game::ranking},
        {"obtener_estadis_top_segundos", &Game::ranking},
        {"obtener_estadis_top_paneles", &Game::ranking},
        {"obtener_estadis_top_porcentaje", &Game::ranking},
        {"obtener_estadis_top_roscos", &Game::ranking},
        {"obtener_estadis_ganadas_perdidas_amigos", &Game::friendsRanking},
        {"mostrar_chat_nuevo", &Game::showChat},
        {"guardar_chat_nuevo", &Game::saveChat},
    };
    return table;
}

namespace {

// Makes the `name_key` under which names are compared. Only A to Z change, so `Ana` and `ANA` are
// one name, while an accented capital keeps its bytes and `Í` stays different from `í`.
std::string lowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The name as it is kept: spaces trimmed, between 3 bytes and 13 characters, without control characters.
std::string checkedName(const std::string& raw) {
    const std::string name = trimSpaces(raw);
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f) throw Refusal{key::kBadRequest};
    // The minimum counts bytes and the maximum characters: `ñu` passes with 2 + 1 = 3 bytes.
    if (name.size() < 3 || utf8Length(name) > kMaxNameChars) throw Refusal{key::kNameLength};
    return name;
}

// The password is kept trimmed, so each check against a stored hash has to trim what was typed as
// well.
std::string checkedPassword(const std::string& raw) {
    const std::string password = trimSpaces(raw);
    if (password.empty() || utf8Length(password) > kMaxPasswordChars) throw Refusal{key::kFields};
    return password;
}

std::string checkedMail(const std::string& raw, bool required) {
    const std::string mail = trimSpaces(raw);
    if (mail.empty() && !required) return mail;
    const size_t at = mail.find('@');
    // Asks only for an `@` that is neither first nor last and for no white space: `a@b` passes,
    // `a@` does not. An empty mail that is required fails here for want of the `@`.
    if (mail.size() > kMaxMailBytes || at == std::string::npos || at == 0 || at + 1 == mail.size() ||
        mail.find_first_of(" \t\r\n") != std::string::npos)
        throw Refusal{key::kMail};
    return mail;
}

}  // namespace

// Only the space character is trimmed; tabs and line ends stay. A text of spaces alone gives an
// empty one.
std::string trimSpaces(const std::string& text) {
    const size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos) return {};
    return text.substr(start, text.find_last_not_of(' ') - start + 1);
}

std::string utf8Prefix(const std::string& text, size_t chars) {
    size_t count = 0;
    // Bytes of the form 10xxxxxx continue a character, so only the others are counted, and the cut
    // falls where character number `chars` + 1 begins. With `Robertín` and 7, the `n` at byte 8 is
    // the eighth character, and the first 8 bytes, `Robertí`, are returned whole.
    for (size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && count++ == chars) return text.substr(0, i);
    return text;
}

size_t utf8Length(const std::string& text) {
    size_t count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

// A missing member and one that is not a string both read as empty; a handler that must tell
// missing from empty asks `has` too.
std::string Game::Call::text(const char* name) const {
    auto it = request.FindMember(name);
    return it != request.MemberEnd() && it->value.IsString()
               ? std::string(it->value.GetString(), it->value.GetStringLength())
               : std::string();
}

// Only numbers that fit a 32-bit int are read; anything else counts as 0.
int64_t Game::Call::integer(const char* name) const {
    auto it = request.FindMember(name);
    return it != request.MemberEnd() && it->value.IsInt() ? it->value.GetInt() : 0;
}

bool Game::Call::has(const char* name) const { return request.HasMember(name); }

int64_t Game::Call::matchId() const {
    // Match ids go out as decimal texts; anything else names no match.
    const std::string id = text("idPartida");
    // Fifteen digits at most keep `stoll` far from overflow, and the digit test leaves it nothing
    // to throw on.
    if (id.empty() || id.size() > 15 || id.find_first_not_of("0123456789") != std::string::npos) return 0;
    return std::stoll(id);
}

rapidjson::Value Game::Reply::str(const std::string& text) {
    return rapidjson::Value(text.data(), static_cast<rapidjson::SizeType>(text.size()), alloc());
}

// Replaces a member that is already there, because `AddMember` would add a second one of the same
// name. The name is copied, so it need not outlive the call.
void Game::Reply::set(const char* name, rapidjson::Value value) {
    auto it = doc.FindMember(name);
    if (it != doc.MemberEnd()) {
        it->value = std::move(value);
        return;
    }
    doc.AddMember(rapidjson::Value(name, alloc()), std::move(value), alloc());
}

void Game::Reply::text(const char* name, const std::string& value) { set(name, str(value)); }
void Game::Reply::number(const char* name, int64_t value) { set(name, rapidjson::Value(value)); }

std::string Game::Reply::json() const { return toJson(doc); }

// Merges the stored contents of matches into the reply, at its root and in the four lists,
// wherever an `idPartida` names one. It touches nothing but the reply, which lets `handle` call it
// after releasing the lock. Each text is parsed once and its values are copied rather than moved,
// since one match may appear in several places and `parsed` ends with this call.
void Game::Reply::addContents() {
    if (contents.empty()) return;
    std::map<std::string, rapidjson::Document> parsed;
    // Contents that do not parse to an object are dropped, and their match goes out without them.
    for (const auto& [id, text] : contents)
        if (!parseJson(text, parsed[id]) || !parsed[id].IsObject()) parsed.erase(id);
    auto fill = [&](rapidjson::Value& match, bool root) {
        auto id = match.FindMember("idPartida");
        if (id == match.MemberEnd() || !id->value.IsString()) return;
        // Looked up before anything is added: at the root, `set` may make the document's member
        // array grow and leave `id` pointing at old memory.
        auto found = parsed.find(id->value.GetString());
        if (found == parsed.end()) return;
        for (auto it = found->second.MemberBegin(); it != found->second.MemberEnd(); ++it) {
            if (root)
                set(it->name.GetString(), rapidjson::Value(it->value, alloc()));
            else
                match.AddMember(rapidjson::Value(it->name, alloc()), rapidjson::Value(it->value, alloc()), alloc());
        }
    };
    fill(doc, true);
    for (const char* list : {"listaJugadasMias", "listaJugadasPendientes", "listaJugadasOtro", "listaJugadasTerminadas"}) {
        auto it = doc.FindMember(list);
        if (it == doc.MemberEnd() || !it->value.IsArray()) continue;
        for (auto& match : it->value.GetArray())
            if (match.IsObject()) fill(match, false);
    }
}

Game::Game(Database& db, GameConfig config, const WordBank& bank)
    : db_(db), config_(std::move(config)), bank_(bank), random_(static_cast<unsigned>(randomBetween(0, 1 << 30))) {
    // The tables must exist before the robots are looked up in them.
    createSchema();
    ensureRobots();
    // Made with the configured iteration count so that checking against it costs as much as
    // checking a newly made hash. The password `-` does match it, which is why `login` also
    // requires that a user was found.
    dummyHash_ = hashPassword("-", config_.passwordIterations);
}

// Milliseconds since the epoch, unless the configuration supplies a clock.
int64_t Game::now() const {
    if (config_.clock) return config_.clock();
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Runs at each start and creates only what is missing, so a column changed here does not reach a
// table that already exists. `name_key` is unique and backs the handlers' own name checks. `fb_id`
// is unique too, but SQLite lets any number of rows hold null there. `p2` has no reference to
// users, so its default 0 is accepted with foreign keys on.
void Game::createSchema() {
    db_.script(R"sql(
        CREATE TABLE IF NOT EXISTS users(
            id INTEGER PRIMARY KEY,
            name TEXT NOT NULL,
            name_key TEXT NOT NULL UNIQUE,
            mail TEXT NOT NULL DEFAULT '',
            pass_hash TEXT,
            guest INTEGER NOT NULL DEFAULT 0,
            fb_id TEXT UNIQUE,
            companion_id TEXT,
            robot INTEGER NOT NULL DEFAULT 0,
            created INTEGER NOT NULL);
        CREATE TABLE IF NOT EXISTS tokens(
            hash TEXT PRIMARY KEY,
            user_id INTEGER NOT NULL REFERENCES users(id),
            current INTEGER NOT NULL);
        CREATE TABLE IF NOT EXISTS matches(
            id INTEGER PRIMARY KEY,
            p1 INTEGER NOT NULL REFERENCES users(id),
            p2 INTEGER NOT NULL DEFAULT 0,
            estado INTEGER NOT NULL,
            pending INTEGER NOT NULL DEFAULT -1,
            solo INTEGER NOT NULL DEFAULT 0,
            ronda INTEGER NOT NULL DEFAULT 1,
            turno INTEGER NOT NULL DEFAULT 0,
            minijuegos TEXT NOT NULL,
            rosco INTEGER NOT NULL,
            content TEXT NOT NULL,
            seconds TEXT NOT NULL DEFAULT '-1,-1,-1,-1,-1,-1,-1,-1',
            hits1 INTEGER NOT NULL DEFAULT -1, misses1 INTEGER NOT NULL DEFAULT -1,
            hits2 INTEGER NOT NULL DEFAULT -1, misses2 INTEGER NOT NULL DEFAULT -1,
            first_to_finish INTEGER NOT NULL DEFAULT -1,
            ganador INTEGER NOT NULL DEFAULT -1,
            hidden1 INTEGER NOT NULL DEFAULT 0, hidden2 INTEGER NOT NULL DEFAULT 0,
            created INTEGER NOT NULL,
            updated INTEGER NOT NULL);
        CREATE INDEX IF NOT EXISTS matches_p1 ON matches(p1);
        CREATE INDEX IF NOT EXISTS matches_p2 ON matches(p2);
        CREATE INDEX IF NOT EXISTS matches_open ON matches(estado, updated);
        CREATE TABLE IF NOT EXISTS relations(
            user_id INTEGER NOT NULL, other_id INTEGER NOT NULL, kind INTEGER NOT NULL,
            PRIMARY KEY(user_id, other_id, kind));
        CREATE TABLE IF NOT EXISTS companion(
            user_id INTEGER NOT NULL, other_id INTEGER NOT NULL, PRIMARY KEY(user_id, other_id));
        CREATE TABLE IF NOT EXISTS chat(
            id INTEGER PRIMARY KEY, from_id INTEGER NOT NULL, to_id INTEGER NOT NULL,
            texto TEXT NOT NULL, fecha INTEGER NOT NULL);
        CREATE INDEX IF NOT EXISTS chat_pair ON chat(from_id, to_id, id);
        CREATE INDEX IF NOT EXISTS chat_sender ON chat(from_id, fecha);
        CREATE TABLE IF NOT EXISTS chat_read(
            user_id INTEGER NOT NULL, other_id INTEGER NOT NULL, last_id INTEGER NOT NULL,
            PRIMARY KEY(user_id, other_id));
        CREATE TABLE IF NOT EXISTS reports(
            id INTEGER PRIMARY KEY, from_id INTEGER NOT NULL, about_id INTEGER NOT NULL, fecha INTEGER NOT NULL);
        CREATE TABLE IF NOT EXISTS settings(name TEXT PRIMARY KEY, value TEXT NOT NULL);
    )sql");
    createPushSchema();
}

// Adds the robots not yet there, so repeated starts create no second set. They have no password,
// and the query in `login` leaves them out as well.
void Game::ensureRobots() {
    for (const char* name : kRobotNames) {
        if (db_.integer("SELECT id FROM users WHERE name_key = ?", {lowerAscii(name)})) continue;
        createUser(name, "", "", false, "", true);
    }
}

std::vector<int64_t> Game::robotIds() {
    std::vector<int64_t> ids;
    db_.each("SELECT id FROM users WHERE robot = 1 ORDER BY id", {}, [&](const Row& row) { ids.push_back(row.integer(0)); });
    return ids;
}

// Only the digest is stored, so the returned token is the one chance to pass it on. Earlier tokens
// of the user are left as they are.
std::string Game::issueToken(int64_t user) {
    const std::string token = newToken();
    db_.run("INSERT INTO tokens(hash, user_id, current) VALUES(?, ?, 1)", {sha256Hex(token), user});
    return token;
}

// An empty password hash or `fbId` is stored as null: null keeps the account out of the password
// sign-in, and two empty texts would collide in the unique `fb_id`. The name must be free already,
// or the insert throws `DatabaseError`.
int64_t Game::createUser(const std::string& name, const std::string& mail, const std::string& passHash, bool guest,
                         const std::string& fbId, bool robot) {
    db_.run(
        "INSERT INTO users(name, name_key, mail, pass_hash, guest, fb_id, robot, created) "
        "VALUES(?, ?, ?, ?, ?, ?, ?, ?)",
        {name, lowerAscii(name), mail, passHash.empty() ? DbValue() : DbValue(passHash), int64_t(guest),
         fbId.empty() ? DbValue() : DbValue(fbId), int64_t(robot), now()});
    // Read before the companion rows go in, since those inserts change the last id.
    const int64_t id = db_.lastInsertId();
    // Every new player finds the robots among the friends of the companion platform.
    if (!robot)
        for (int64_t robotId : robotIds()) addCompanionFriend(id, robotId);
    return id;
}

// Adds one direction only, and a pair already there is left alone.
void Game::addCompanionFriend(int64_t user, int64_t friendId) {
    db_.run("INSERT OR IGNORE INTO companion(user_id, other_id) VALUES(?, ?)", {user, friendId});
}

// Makes a free name out of any text, where `checkedName` would refuse. On a clash it appends two
// to four random digits and shortens the name to make room: `Maximilianito` has 13 characters, so
// with 4821 it becomes `Maximilia4821`. Each try starts again from `name`, so digits do not pile
// up.
std::string Game::uniqueName(const std::string& base) {
    std::string name = utf8Prefix(base, kMaxNameChars);
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    if (name.size() < 3) name = "jugador";
    std::string candidate = name;
    while (db_.integer("SELECT id FROM users WHERE name_key = ?", {lowerAscii(candidate)})) {
        const std::string digits = std::to_string(randomBetween(10, 9999));
        candidate = utf8Prefix(name, kMaxNameChars - digits.size()) + digits;
    }
    return candidate;
}

// An empty `token` adds no such member, for handlers whose caller is already signed in. A null
// `fb_id` goes out as an empty text.
void Game::accountReply(int64_t user, const std::string& token, Reply& reply) {
    db_.each("SELECT name, mail, fb_id FROM users WHERE id = ?", {user}, [&](const Row& row) {
        reply.number("idUsuario", user);
        reply.text("nombre", row.text(0));
        reply.text("mail", row.text(1));
        reply.text("idFB", row.text(2));
    });
    if (!token.empty()) reply.text("token", token);
}

void PasswordWork::verifyLater(const std::string& password, const std::string& stored) {
    checks_.push_back({password, stored});
}

void PasswordWork::hashLater(const std::string& password) { hashes_.push_back({password, {}}); }

// The slow part, meant to run with no lock held. It uses only the copies taken by `verifyLater`
// and `hashLater`, not the database.
void PasswordWork::run() {
    for (Check& c : checks_) c.good = verifyPassword(c.password, c.stored);
    for (Hash& h : hashes_) h.hash = hashPassword(h.password, iterations_);
    done_ = true;
}

// An earlier result counts only when both the password and the stored hash are the same. If the
// account's hash changed between planning and handling, nothing matches and the check is made
// afresh against the new one.
bool PasswordWork::verify(const std::string& password, const std::string& stored) {
    if (done_)
        for (const Check& c : checks_)
            if (c.password == password && c.stored == stored) return c.good;
    return verifyPassword(password, stored);
}

std::string PasswordWork::hash(const std::string& password) {
    // Each hash made beforehand is handed out once: every stored hash has a salt of its own.
    if (done_)
        for (Hash& h : hashes_)
            if (!h.hash.empty() && h.password == password) return std::exchange(h.hash, {});
    return hashPassword(password, iterations_);
}

// Accepts only a current token and returns 0 for none, while `handle` also lets a replaced token
// through for `PlayReport` actions.
int64_t Game::callerOf(const rapidjson::Value& request) {
    auto token = request.FindMember("token");
    if (token == request.MemberEnd() || !token->value.IsString()) return 0;
    return db_.integer("SELECT user_id FROM tokens WHERE hash = ? AND current = 1", {sha256Hex(token->value.GetString())})
        .value_or(0);
}

// Foresees the hashing that the handler will ask for and decides nothing itself: a wrong guess
// costs time under the lock, not a wrong answer. The queries and the trimming must stay in step
// with `login`, `newAccount`, `changeName` and `changePassword`, since results are found again by
// exact text.
void Game::planPasswords(const std::string& action, const rapidjson::Value& request, PasswordWork& work) {
    Call call{request, 0, work};
    const std::string password = trimSpaces(call.text("pass")), fresh = trimSpaces(call.text("passNuevo"));
    // A password that `checkedPassword` would refuse is not worth a hash.
    auto hashable = [](const std::string& p) { return !p.empty() && utf8Length(p) <= kMaxPasswordChars; };
    if (action == "login") {
        const auto stored = db_.text(
            "SELECT pass_hash FROM users WHERE name_key = ? AND robot = 0 AND pass_hash IS NOT NULL",
            {lowerAscii(trimSpaces(call.text("nombre")))});
        work.verifyLater(password, stored.value_or(dummyHash_));
    } else if (action == "crear_usuario_sin_correo") {
        if (hashable(password)) work.hashLater(password);
    } else {
        const int64_t caller = callerOf(request);
        if (caller == 0) return;
        const bool guestForm = action == "modificar_nombreusuario_con_clave" && call.integer("invitado") == 1;
        if (!guestForm)
            if (const auto stored = db_.text("SELECT pass_hash FROM users WHERE id = ?", {caller}))
                work.verifyLater(password, *stored);
        if ((guestForm || action == "modificar_clave_con_clave") && hashable(fresh)) work.hashLater(fresh);
    }
}

Outcome Game::handle(const std::string& body, bool renewToken, std::mutex* lock) {
    Outcome outcome;
    rapidjson::Document request;
    const bool parsed = parseJson(body, request);
    // Without a mutex this gives an empty lock, so the same code serves callers that need none.
    auto held = [lock] { return lock ? std::unique_lock<std::mutex>(*lock) : std::unique_lock<std::mutex>(); };

    // Passwords are hashed with the lock let go: first what the request will need is looked up, then hashed.
    static const std::set<std::string> withPasswords = {"login", "crear_usuario_sin_correo",
                                                        "modificar_nombreusuario_con_clave",
                                                        "modificar_clave_con_clave"};
    PasswordWork passwords(config_.passwordIterations);
    const rapidjson::Value* named = parsed && request.IsObject() && request.HasMember("accion") ? &request["accion"] : nullptr;
    if (named && named->IsString() && withPasswords.count(named->GetString())) {
        {
            // Held for the lookups only; the block ends before `passwords.run()` so that other
            // requests can proceed during the hashing.
            auto planning = held();
            try {
                planPasswords(named->GetString(), request, passwords);
            } catch (const std::exception&) {
                // Nothing planned: the handler hashes on the spot and meets the fault itself.
            }
        }
        passwords.run();
    }

    // The database may have changed since planning, so the handlers read it again.
    auto handling = held();
    Reply reply;
    reply.text("correcto", "true");
    int64_t caller = 0;
    bool currentToken = false;
    try {
        // Comes before the checks, so it runs even for a request that is then refused, and outside
        // the transaction opened below.
        expireWhenDue();
        if (!parsed || !request.IsObject()) throw Refusal{key::kBadRequest};
        auto accion = request.FindMember("accion");
        if (accion == request.MemberEnd() || !accion->value.IsString()) throw Refusal{key::kBadRequest};
        outcome.action = accion->value.GetString();
        const ActionRule* rule = findAction(outcome.action);
        if (!rule) throw Refusal{key::kBadRequest};
        CheckResult check = checkMembers(request, *rule);
        outcome.unknownMembers = std::move(check.unknownMembers);

        // The caller is the user of the token; the sign-in actions need none.
        auto token = request.FindMember("token");
        if (token != request.MemberEnd() && token->value.IsString() && token->value.GetStringLength() > 0) {
            // A replaced token still identifies its user, but only `PlayReport` actions go on with
            // it; the others answer `kOldToken`.
            db_.each("SELECT user_id, current FROM tokens WHERE hash = ?", {sha256Hex(token->value.GetString())},
                     [&](const Row& row) {
                         caller = row.integer(0);
                         currentToken = row.integer(1) == 1;
                     });
        }
        if (rule->access != Access::SignIn) {
            if (caller == 0 || (!currentToken && rule->access != Access::PlayReport)) {
                caller = 0;
                throw Refusal{key::kOldToken};
            }
        } else {
            // Forgets the user of a token sent along with a sign-in, so the renewal below does not
            // add a second token to the one the handler issued.
            caller = 0;
        }
        // Thrown only after the token test, so a caller with an old token hears about that before
        // any fault in the members.
        if (!check.refusal.empty()) throw Refusal{check.refusal};
        // An `idUsuario` must be the token's own user, except for the statistics, where it may
        // name another player.
        if (rule->access != Access::SignIn && request.HasMember("idUsuario") &&
            outcome.action != "obtener_estadis_totales" && request["idUsuario"].GetInt() != caller)
            throw Refusal{key::kBadRequest};

        Call call{request, caller, passwords};
        // A `Refusal` or another exception destroys this before `commit()`, which rolls back what
        // the handler wrote. It is opened after the checks, so a request refused by them starts no
        // transaction.
        Transaction transaction(db_);
        (this->*handlers().at(outcome.action))(call, reply);
        // Needs the handler's finished reply, and stays inside the transaction so that the sign-in
        // and this step are kept or undone together.
        if (rule->access == Access::SignIn) rememberDevice(request, reply);
        transaction.commit();
    } catch (const Refusal& refusal) {
        outcome.mensaje = refusal.key;
        // Starts over, so members that the handler had already written do not go out with the
        // refusal.
        reply = Reply();
        reply.text("correcto", "false");
        reply.text("mensaje", refusal.key);
    }
    // Comes after the catch, so a refused request with a current token gets a new one too, and the
    // replaced reply does not lose it. The old row stays with `current` = 0, which is what lets a
    // `PlayReport` sent with that token still find its user.
    if (renewToken && caller != 0 && currentToken) {
        const std::string old = sha256Hex(request["token"].GetString());
        db_.run("UPDATE tokens SET current = 0 WHERE hash = ?", {old});
        reply.text("newToken", issueToken(caller));
    }
    // Filling in the contents and writing the JSON use only the reply, so others need not wait for
    // them. The test is needed because `unlock` throws on an empty lock.
    if (handling.owns_lock()) handling.unlock();
    reply.addContents();
    outcome.body = reply.json();
    return outcome;
}

void Game::checkFacebook(Call& call) {
    // Only the configured test identity signs in, and only with its access token.
    if (config_.facebookId.empty() || config_.facebookToken.empty() ||
        !constantTimeEquals(call.text("idFb"), config_.facebookId) ||
        !constantTimeEquals(call.text("tokenFB"), config_.facebookToken))
        throw Refusal{key::kFacebook};
}

void Game::login(Call& call, Reply& reply) {
    const std::string name = trimSpaces(call.text("nombre"));
    std::optional<int64_t> user;
    std::string hash;
    // Robots and accounts without a password are left out here, so they are answered just like a
    // name that does not exist.
    db_.each("SELECT id, pass_hash FROM users WHERE name_key = ? AND robot = 0 AND pass_hash IS NOT NULL",
             {lowerAscii(name)}, [&](const Row& row) {
                 user = row.integer(0);
                 hash = row.text(1);
             });
    // A missing account costs a hash too, so that the answer's time tells nothing.
    const bool good = call.passwords.verify(trimSpaces(call.text("pass")), user ? hash : dummyHash_);
    if (!user || !good) throw Refusal{key::kLogin};
    accountReply(*user, issueToken(*user), reply);
}

void Game::loginFb(Call& call, Reply& reply) {
    checkFacebook(call);
    const std::string fbId = call.text("idFb");
    std::optional<int64_t> user = db_.integer("SELECT id FROM users WHERE fb_id = ?", {fbId});
    if (!user) {
        std::string mail = trimSpaces(call.text("mail"));
        // A mail that is too long is dropped rather than refused, so it does not stop the sign-in.
        if (mail.size() > kMaxMailBytes) mail.clear();
        user = createUser(uniqueName(trimSpaces(call.text("nombre"))), mail, "", false, fbId, false);
    }
    // Only a member that was sent changes `companion_id`; without it the stored value stays.
    if (call.has("idFBMestolina"))
        db_.run("UPDATE users SET companion_id = ? WHERE id = ?", {call.text("idFBMestolina"), *user});
    accountReply(*user, issueToken(*user), reply);
}

void Game::saveFacebookId(Call& call, Reply& reply) {
    checkFacebook(call);
    const std::string fbId = call.text("idFb");
    const auto owner = db_.integer("SELECT id FROM users WHERE fb_id = ?", {fbId});
    // Saving the same id again is allowed to its owner. For another user the unique column would
    // make the update fail with `DatabaseError`, so that case is refused first.
    if (owner && *owner != call.caller) throw Refusal{key::kFacebook};
    db_.run("UPDATE users SET fb_id = ? WHERE id = ?", {fbId, call.caller});
    accountReply(call.caller, "", reply);
}

void Game::newAccount(Call& call, Reply& reply) {
    const std::string name = checkedName(call.text("nombre"));
    const std::string password = checkedPassword(call.text("pass"));
    const std::string mail = checkedMail(call.text("mail"), false);
    // Tested before the hash is asked for, and turns a clash in the unique `name_key` into an
    // answer the player can read.
    if (db_.integer("SELECT id FROM users WHERE name_key = ?", {lowerAscii(name)})) throw Refusal{key::kNameTaken};
    const int64_t user = createUser(name, mail, call.passwords.hash(password), false, "", false);
    accountReply(user, issueToken(user), reply);
}

// `invitado` and five digits make exactly the 13 characters allowed, so `uniqueName` shortens
// nothing unless the name is taken. Having no password, the guest cannot use `login` until
// `changeName` sets one.
void Game::newGuest(Call&, Reply& reply) {
    const int64_t user = createUser(uniqueName("invitado" + std::to_string(randomBetween(10000, 99999))), "", "",
                                    true, "", false);
    accountReply(user, issueToken(user), reply);
}

void Game::recoverPassword(Call&, Reply& reply) {
    // No mail leaves this server, and the answer is the same whether the account exists or not.
    reply.text("mensaje", key::kRecovery);
}

void Game::changeName(Call& call, Reply& reply) {
    bool guest = false;
    std::string hash, oldName;
    db_.each("SELECT guest, pass_hash, name FROM users WHERE id = ?", {call.caller}, [&](const Row& row) {
        guest = row.integer(0) == 1;
        hash = row.text(1);
        oldName = row.text(2);
    });
    const std::string name = checkedName(call.text("nombreNuevo"));
    const auto owner = db_.integer("SELECT id FROM users WHERE name_key = ?", {lowerAscii(name)});
    // The caller's own row is no clash, so changing only capitals, as from `ana` to `Ana`, goes
    // through.
    if (owner && *owner != call.caller) throw Refusal{key::kNameTaken};
    if (call.has("invitado") && call.integer("invitado") == 1) {
        // A guest becomes a named user: a name and a password, no old password.
        if (!guest || !call.has("passNuevo")) throw Refusal{key::kBadRequest};
        const std::string password = checkedPassword(call.text("passNuevo"));
        db_.run("UPDATE users SET name = ?, name_key = ?, pass_hash = ?, guest = 0 WHERE id = ?",
                {name, lowerAscii(name), call.passwords.hash(password), call.caller});
    } else {
        if (!call.has("pass") || !call.has("mail")) throw Refusal{key::kBadRequest};
        // An account without a password has an empty `hash` here, which `verifyPassword` refuses
        // for its form, so it cannot be renamed this way.
        if (guest || !call.passwords.verify(trimSpaces(call.text("pass")), hash)) throw Refusal{key::kLogin};
        const std::string mail = checkedMail(call.text("mail"), true);
        // `name_key` has to change together with `name`, or sign-in and the search for clashes
        // would still go by the old one.
        db_.run("UPDATE users SET name = ?, name_key = ?, mail = ? WHERE id = ?",
                {name, lowerAscii(name), mail, call.caller});
    }
    accountReply(call.caller, "", reply);
}

void Game::changePassword(Call& call, Reply& reply) {
    // The account is the token's; the name the screen sends selects nothing.
    const auto hash = db_.text("SELECT pass_hash FROM users WHERE id = ? AND guest = 0", {call.caller});
    // Guests and accounts without a password yield no hash and get the same refusal as a wrong
    // one. The old password is checked before the new one, so `kFields` is answered only to a
    // caller who knew it.
    if (!hash || !call.passwords.verify(trimSpaces(call.text("pass")), *hash)) throw Refusal{key::kLogin};
    const std::string password = checkedPassword(call.text("passNuevo"));
    db_.run("UPDATE users SET pass_hash = ? WHERE id = ?",
            {call.passwords.hash(password), call.caller});
    accountReply(call.caller, "", reply);
}

}  // namespace srv
