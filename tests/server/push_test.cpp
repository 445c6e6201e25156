// The notices the server keeps for a device's push: what makes one, for whom, kept once per match and handed over
// once, and only to a fetch with the addressed user's current token from the device that user last signed in on.
#include <gtest/gtest.h>

#include "tests/server/ServerWorld.h"

namespace {

using servertest::Member;
using servertest::Player;

// Holds what one fetch brought back. The three vectors are filled together, so the same index in
// each belongs to the same notice. With a status other than 200 they stay empty, which looks just
// like a fetch that found nothing; a test that must tell the two apart has to check status as
// well.
struct Fetched {
    int status = 0;
    rapidjson::Document doc;
    // The notices' match ids, senders and the match ids inside their match objects.
    std::vector<std::string> matches, senders, shown;
};

class PushTest : public ::testing::Test {
protected:
    servertest::World world;

    // Makes a guest and ties it to the device named here, so later fetches have to repeat the same
    // device string. The check is an EXPECT because gtest's ASSERT macros need a function
    // returning void.
    Player signIn(const std::string& device) {
        auto reply = world.send({{"accion", std::string("crear_invitado")}, {"deviceID", device}}, "");
        EXPECT_TRUE(reply.accepted()) << reply.body;
        return {reply.integer("idUsuario"), reply.text("token"), reply.text("nombre")};
    }
    Fetched fetch(int64_t user, const std::string& token, const std::string& device) {
        Fetched f;
        const std::string body = servertest::requestText(
            {{"accion", std::string(srv::Game::kFetchNotices)}, {"idUsuario", user}, {"deviceID", device},
             {"token", token}});
        // The body is parsed before the status is looked at, so that a refusal's document can be
        // inspected too: the refused cases below call HasMember on it.
        f.doc.Parse(world.game->fetchNotices(body, f.status).c_str());
        if (f.status != 200) return f;
        for (const auto& n : f.doc["notificaciones"].GetArray()) {
            f.matches.emplace_back(n["ID_PARTIDA"].GetString());
            f.senders.emplace_back(n["ID_JUGADOR"].GetString());
            // datosPartida is a JSON text held inside a string, so it takes a second parse. If
            // that text is no object or has no idPartida, an empty string is stored, which keeps
            // the three vectors equally long and makes the comparison fail without tripping a
            // rapidjson assertion.
            rapidjson::Document match;
            match.Parse(n["datosPartida"].GetString());
            f.shown.emplace_back(match.IsObject() && match.HasMember("idPartida") ? match["idPartida"].GetString() : "");
        }
        return f;
    }
    Fetched fetch(const Player& p, const std::string& device) { return fetch(p.id, p.token, device); }
    servertest::Reply act(const Player& p, const std::string& accion, servertest::Members members) {
        members.push_back({"idUsuario", p.id});
        members.push_back({"accion", accion});
        auto reply = world.send(members, p);
        EXPECT_TRUE(reply.accepted()) << accion << ": " << reply.body;
        return reply;
    }
};

TEST_F(PushTest, EachMoveOfferAcceptanceChatLineBellAndEndIsKeptForTheOtherPlayerOnceAndHandedOverOnce) {
    const Player ana = signIn("dispositivo-ana"), beto = signIn("dispositivo-beto");
    auto deAna = [&] { return fetch(ana, "dispositivo-ana"); };
    auto deBeto = [&] { return fetch(beto, "dispositivo-beto"); };
    const int64_t id = world.invite(ana, beto);
    const std::string match = std::to_string(id), anaId = std::to_string(ana.id), betoId = std::to_string(beto.id);
    // The steps run in order on one match, each from the state the previous one left, so they
    // can't be reordered freely. forBeto tells who is addressed; the other player is the one who
    // acted.
    const struct {
        const char* what;
        std::function<void()> action;
        bool forBeto;
    } steps[] = {
        {"offered", [] {}, true},
        {"accepted", [&] { act(beto, "aceptar_partida", {{"idPartida", match}}); }, false},
        {"a move", [&] { act(ana, "toma_jugada", {{"idPartida", match}, {"ronda", int64_t(1)}, {"segundos", int64_t(9)}}); }, true},
        {"a chat line", [&] { act(beto, "guardar_chat_nuevo", {{"texto", std::string("hola")}, {"esMio", int64_t(1)}, {"idAmigo", ana.id}}); }, false},
        {"the bell", [&] { act(ana, "ding", {{"idPartida", match}}); }, true},
        {"given up", [&] { act(beto, "terminar_partida", {{"idPartida", match}}); }, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.action();
        // The addressed player's fetch empties its list, so each step begins with nothing left
        // over and can compare with exactly one match id. The repeated fetch at the end of the
        // loop shows that the first one used the notice up.
        Fetched addressed = step.forBeto ? deBeto() : deAna();
        Fetched sender = step.forBeto ? deAna() : deBeto();
        ASSERT_EQ(addressed.status, 200);
        EXPECT_EQ(addressed.matches, std::vector<std::string>{match});
        EXPECT_EQ(addressed.senders, std::vector<std::string>{step.forBeto ? anaId : betoId});
        EXPECT_EQ(addressed.shown, std::vector<std::string>{match}) << "the match object as the addressed sees it";
        EXPECT_TRUE(sender.matches.empty());
        EXPECT_TRUE((step.forBeto ? deBeto() : deAna()).matches.empty()) << "handed over once";
    }
}

TEST_F(PushTest, OneNoticeAMatchTheNewestLast) {
    const Player ana = signIn("a"), beto = signIn("b");
    const int64_t first = world.openMatch(ana, beto);
    const int64_t second = world.invite(ana, beto);
    // The move is made on the older match after the newer one was offered. Its notice therefore
    // goes to the end and Beto reads second, then first. A notice updated in its old place, or an
    // extra one for the same match, would fail the comparison.
    act(ana, "toma_jugada", {{"idPartida", std::to_string(first)}, {"ronda", int64_t(1)}, {"segundos", int64_t(9)}});
    EXPECT_EQ(fetch(beto, "b").matches, (std::vector<std::string>{std::to_string(second), std::to_string(first)}));
}

TEST_F(PushTest, OnlyTheAddressedUsersCurrentTokenFromTheDeviceSignedInLastGetsTheNotices) {
    const Player ana = signIn("dispositivo-ana"), beto = signIn("dispositivo-beto");
    world.invite(ana, beto);
    // This call renews Beto's token. beto keeps the old one for the last refused row, while
    // betoNow carries the current one.
    const auto renewed = world.send({{"idUsuario", beto.id}, {"nombre", beto.name},
                                     {"accion", std::string("datos_principal")}}, beto, true);
    const Player betoNow{beto.id, renewed.text("newToken"), beto.name};
    ASSERT_FALSE(betoNow.token.empty());
    // Every row asks for Beto's notices and departs from the one accepted pair, his current token
    // with dispositivo-beto. The fourth row sends a token and a device that do belong together,
    // but to Ana.
    const struct {
        const char* who;
        int64_t user;
        std::string token, device;
    } refused[] = {
        {"no token", beto.id, "", "dispositivo-beto"},
        {"a token nobody holds", beto.id, "0123456789abcdef", "dispositivo-beto"},
        {"another user's token", beto.id, ana.token, "dispositivo-beto"},
        {"another user's token and device", beto.id, ana.token, "dispositivo-ana"},
        {"the user's token from another device", beto.id, betoNow.token, "dispositivo-ana"},
        {"the user's token without a device", beto.id, betoNow.token, ""},
        {"a token a renewal replaced", beto.id, beto.token, "dispositivo-beto"},
    };
    for (const auto& r : refused) {
        const Fetched f = fetch(r.user, r.token, r.device);
        EXPECT_EQ(f.status, 403) << r.who;
        EXPECT_FALSE(f.doc.HasMember("notificaciones")) << r.who;
    }
    // These run after the refusals on purpose: Beto's single notice being still there proves that
    // a refused fetch doesn't consume it.
    EXPECT_EQ(fetch(ana, "dispositivo-ana").matches.size(), 0u) << "the sender's own fetch";
    EXPECT_EQ(fetch(betoNow, "dispositivo-beto").matches.size(), 1u) << "kept through every refusal";

    // Signed in on another device: the first one gets nothing more, even with a token still current.
    const Player carla = world.signUp("carla", "clave-1");
    auto login = [&](const std::string& device) {
        auto reply = world.send({{"nombre", std::string("carla")}, {"pass", std::string("clave-1")},
                                 {"accion", std::string("login")}, {"deviceID", device}}, "");
        EXPECT_TRUE(reply.accepted()) << reply.body;
        return Player{carla.id, reply.text("token"), carla.name};
    };
    // The invitation falls between the two logins, so its notice is kept for primero and is
    // dropped once Carla signs in on segundo.
    const Player enElPrimero = login("primero");
    world.invite(ana, carla);
    const Player enElSegundo = login("segundo");
    EXPECT_EQ(fetch(enElPrimero, "primero").status, 403);
    EXPECT_TRUE(fetch(enElSegundo, "segundo").matches.empty()) << "what was kept for the first device is for nobody";
    // This invitation comes after the change of device. The login that follows gives a fresh
    // Player but names the same device, so one notice is expected.
    world.invite(ana, carla);
    const Player otraVez = login("segundo");
    EXPECT_EQ(fetch(otraVez, "segundo").matches.size(), 1u) << "signing in again on the same device keeps its notices";
    // A well-formed request that identifies nobody gets 403, whereas a body that can't be parsed
    // gets 400.
    EXPECT_EQ(fetch(0, "", "").status, 403);
    int status = 0;
    world.game->fetchNotices("no es json", status);
    EXPECT_EQ(status, 400);
}

}  // namespace
