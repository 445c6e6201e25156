// The in-process world of the server tests.
#include "tests/server/ServerWorld.h"

#include <gtest/gtest.h>

namespace servertest {

// Writes a list of members as JSON, passes it to the game and keeps the reply both as raw text and
// parsed. The helpers that create players and matches go through the same send as the tests' own
// requests, so they depend on the server accepting them. Their checks are EXPECTs: a failed setup
// is reported with the reply's body, and the test goes on. Time comes from one shared integer that
// both the World and the game's clock hold.
std::string requestText(const Members& members) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const auto& [name, value] : members) {
        // An omitted member still counts as present in send, so giving "token" as Omit keeps the
        // envelope from adding one and sends the request without it.
        if (std::holds_alternative<Omit>(value)) continue;
        writer.Key(name.c_str());
        if (const auto* text = std::get_if<std::string>(&value))
            writer.String(text->c_str());
        else
            writer.Int64(std::get<int64_t>(value));
    }
    writer.EndObject();
    return buffer.GetString();
}

// The flag is the text "true". A JSON boolean would not count, and neither would a missing member.
bool Reply::accepted() const { return text("correcto") == "true"; }
std::string Reply::mensaje() const { return text("mensaje"); }

std::string Reply::text(const char* name) const {
    if (!doc.IsObject()) return {};
    auto it = doc.FindMember(name);
    // A missing member, one of another type and an empty text all come back as "".
    return it != doc.MemberEnd() && it->value.IsString() ? it->value.GetString() : "";
}

// Takes a number or a text of digits, because replies use both forms. -999 marks a missing member
// or another type.
int64_t Reply::integer(const char* name) const {
    if (!doc.IsObject()) return -999;
    auto it = doc.FindMember(name);
    if (it == doc.MemberEnd()) return -999;
    if (it->value.IsInt64()) return it->value.GetInt64();
    // "42" gives 42; a text that does not start with a number gives 0, not -999.
    if (it->value.IsString()) return std::atoll(it->value.GetString());
    return -999;
}

srv::GameConfig World::defaults() {
    srv::GameConfig config;
    // Hashing is repeated only twice, which keeps each sign-up quick.
    config.passwordIterations = 2;
    config.robotDelayMs = 1000;
    config.expiryMs = 7LL * 24 * 3600 * 1000;
    config.facebookId = "fb-ana-1";
    config.facebookToken = "fb-token-secreto";
    return config;
}

World::World(srv::GameConfig config) {
    auto clock = now;
    // The lambda holds its own share of the integer instead of a pointer to the World, so
    // advance() is seen by the game at once. It replaces any clock set in the given configuration.
    config.clock = [clock] { return *clock; };
    // The database comes first because the game is built on a reference to it. The members are
    // declared in the same order, so the game is destroyed before it.
    db = std::make_unique<srv::Database>(":memory:");
    game = std::make_unique<srv::Game>(*db, config);
}

Reply World::send(Members members, const std::string& token, bool renew) {
    auto has = [&](const char* name) {
        for (const auto& m : members)
            if (m.first == name) return true;
        return false;
    };
    if (!has("version")) members.push_back({"version", std::string("2")});
    if (!has("deviceID")) members.push_back({"deviceID", std::string("dispositivo-1")});
    if (!has("token")) members.push_back({"token", token});
    const srv::Outcome outcome = game->handle(requestText(members), renew);
    Reply reply;
    reply.body = outcome.body;
    reply.unknownMembers = outcome.unknownMembers;
    reply.doc.Parse(outcome.body.c_str());
    EXPECT_TRUE(reply.doc.IsObject()) << outcome.body;
    return reply;
}

Player World::signUp(const std::string& name, const std::string& password) {
    Reply reply = send({{"nombre", name}, {"pass", password}, {"mail", std::string("")}, {"os", std::string("android")},
                        {"accion", std::string("crear_usuario_sin_correo")}},
                       "");
    EXPECT_TRUE(reply.accepted()) << reply.body;
    // The name is taken from the reply, as the server decides how it is kept.
    return {reply.integer("idUsuario"), reply.text("token"), reply.text("nombre")};
}

Player World::guest() {
    Reply reply = send({{"accion", std::string("crear_invitado")}, {"os", std::string("android")}}, "");
    EXPECT_TRUE(reply.accepted()) << reply.body;
    return {reply.integer("idUsuario"), reply.text("token"), reply.text("nombre")};
}

int64_t World::invite(const Player& from, const Player& to) {
    Reply reply = send({{"idioma", std::string("es")}, {"idUsuario", from.id}, {"nombre", from.name},
                        {"idJugador2", to.id}, {"accion", std::string("partida_usuario")}},
                       from);
    EXPECT_TRUE(reply.accepted()) << reply.body;
    EXPECT_EQ(reply.mensaje(), "crear_partida");
    return reply.integer("idPartida");
}

int64_t World::openMatch(const Player& p1, const Player& p2) {
    const int64_t id = invite(p1, p2);
    Reply reply = send({{"idUsuario", p2.id}, {"idPartida", std::to_string(id)}, {"accion", std::string("aceptar_partida")}},
                       p2);
    EXPECT_TRUE(reply.accepted()) << reply.body;
    return id;
}

void World::playMinigames(int64_t id, const Player& p1, const Player& p2, int seconds1, int seconds2) {
    auto play = [&](const Player& p, int round, int seconds) {
        Reply reply = send({{"idPartida", std::to_string(id)}, {"idUsuario", p.id}, {"ronda", int64_t(round)},
                            {"segundos", int64_t(seconds)}, {"accion", std::string("toma_jugada")}},
                           p);
        EXPECT_TRUE(reply.accepted()) << "round " << round << ": " << reply.body;
    };
    // Whoever plays a round second opens the next one.
    play(p1, 1, seconds1);
    play(p2, 1, seconds2);
    play(p2, 2, seconds2);
    play(p1, 2, seconds1);
    play(p1, 3, seconds1);
    play(p2, 3, seconds2);
    play(p2, 4, seconds2);
    // p1 plays round 4 second and therefore opens round 5.
    play(p1, 4, seconds1);
}

}  // namespace servertest
