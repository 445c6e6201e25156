// Every action against a table of requests: as the game sends it (accepted), with an unknown member (accepted
// and counted), with each required member missing and each member of the wrong JSON type, with an unknown, a
// missing and a replaced token, with another user's id, and with another user's, an unknown and a malformed match.
#include <gtest/gtest.h>

#include <functional>

#include "server/Protocol.h"
#include "tests/server/ServerWorld.h"

namespace {

using servertest::Member;
using servertest::Members;
using servertest::Omit;
using servertest::Player;
using servertest::Reply;
using servertest::World;

// The players, and the match in the state the action needs, made through the protocol itself.
struct Scene {
    World w;
    Player ana, beto, carla;
    // match is what the baseline sends as idPartida; foreign is a match between Beto and Carla, in
    // which Ana has no part. Both stay 0 until prepare() runs, and then change only for actions
    // that take an idPartida.
    int64_t match = 0, foreign = 0;

    // Ana is the caller in the baseline requests. Her password has to equal the one valueOf()
    // gives for pass, or the actions that check it would refuse the baseline.
    Scene() {
        ana = w.signUp("ana", "secreto");
        beto = w.signUp("beto");
        carla = w.signUp("carla");
    }

    // The match an action names, in the state in which the game sends that action.
    int64_t makeMatch(const std::string& action) {
        // The first player passed to openMatch has the first turn, so the order of the arguments
        // picks whose turn it is: Ana's here, Beto's for the bell below.
        if (action == "terminar_partida" || action == "info_partida" || action == "toma_jugada" ||
            action == "rosco_visto_acabar_partida")
            return w.openMatch(ana, beto);  // Ana's turn, round 1
        if (action == "ding") return w.openMatch(beto, ana);  // Beto's turn
        if (action == "rechazar_partida" || action == "aceptar_partida") return w.invite(beto, ana);
        if (action == "eliminar_partida" || action == "partida_revancha") {
            // Ana ends her own invitation before Beto accepts it. That is the shortest way to a
            // match that is over, which deleting it and asking for a rematch both start from.
            const int64_t id = w.invite(ana, beto);
            EXPECT_TRUE(send({{"idUsuario", ana.id}, {"idPartida", Scene::id(id)}, {"accion", text("terminar_partida")}})
                            .accepted());
            return id;  // cancelled: finished
        }
        // The match comes from the action that creates it, and its id is read from the reply as an
        // integer. The same is done for the solo game below.
        if (action == "eliminar_partida_aleatoria")
            return send({{"idUsuario", ana.id}, {"nombre", ana.name}, {"idioma", text("es")},
                         {"accion", text("partida_aleatoria")}})
                .integer("idPartida");
        if (action == "toma_rosco_jugar_solo")
            return send({{"idUsuario", ana.id}, {"nombre", ana.name}, {"idioma", text("es")},
                         {"accion", text("partida_jugar_solo_rosco")}})
                .integer("idPartida");
        if (action == "toma_rosco") {
            const int64_t id = w.openMatch(ana, beto);
            w.playMinigames(id, ana, beto);  // round 5, Ana's turn
            return id;
        }
        // Reached when a rule has an idPartida but no branch above covers its action. A new action
        // of that kind needs its own branch here, otherwise its tests fail at this point.
        ADD_FAILURE() << "no match for " << action;
        return 0;
    }

    static Member text(const char* value) { return std::string(value); }
    // Match ids travel as JSON text while user ids travel as integers, so a match id has to go
    // through this before it is put in a request.
    static Member id(int64_t match) { return std::to_string(match); }
    Reply send(Members members) { return w.send(std::move(members), ana); }

    // The value the game's sender puts in this member of this action.
    Member valueOf(const std::string& action, const std::string& member) const {
        if (member == "idUsuario") return ana.id;
        if (member == "idPartida") return id(match);
        // A new account needs a name nobody has, and dora is none of the three players. The friend
        // search sends the beginning of beto. Other actions send Ana's own name.
        if (member == "nombre") {
            if (action == "crear_usuario_sin_correo") return text("dora");
            if (action == "buscar_posibles_amigos") return text("be");
            return text("ana");
        }
        if (member == "pass") return text("secreto");
        if (member == "passNuevo") return text("nueva-1");
        if (member == "nombreNuevo") return text("anita");
        if (member == "mail") return text("ana@example.com");
        if (member == "os") return text("android");
        if (member == "idioma") return text("es");
        // For partida_con_usuario_fb, prepare() has linked this same id to Beto, so there it leads
        // to him and not to the caller.
        if (member == "idFb") return text("fb-ana-1");
        if (member == "idFBMestolina") return text("mest-1");
        // The round must fit the state makeMatch() left: 1 on a freshly opened match, 5 once the
        // minigames have been played.
        if (member == "ronda") return int64_t(action == "toma_jugada" ? 1 : 5);
        if (member == "segundos") return int64_t(10);
        if (member == "aciertos") return int64_t(15);
        if (member == "fallos") return int64_t(4);
        if (member == "texto") return text("hola");
        if (member == "esMio") return int64_t(1);
        // The pair remains in the list with Omit as its value, so with() can still find it by name
        // and give it a wrong-typed value.
        if (member == "invitado") return Omit{};  // the named user's form
        // Any name not handled above ends up here and gets a user id. A new member that holds
        // something else needs a line of its own, or the baseline request will carry the wrong
        // value.
        return beto.id;                           // idJugador2, idNuevoAmigo, idNuevoEnemigo, idAmigo
    }

    // Takes every member the rule lists, optional ones included, so the accepted case covers the
    // fullest form of the request that valueOf() can give.
    Members baseline(const srv::ActionRule& rule) const {
        Members members;
        for (const auto& m : rule.members) members.push_back({m.name, valueOf(rule.name, m.name)});
        members.push_back({"accion", std::string(rule.name)});
        // tokenFB is added by hand because valueOf() has no value for it. For these two actions it
        // comes after accion, so accion isn't always the last member.
        if (std::string(rule.name) == "login_fb" || std::string(rule.name) == "guardar_id_fb")
            members.push_back({"tokenFB", std::string("fb-token-secreto")});
        return members;
    }

    // What an action needs beyond the players.
    void prepare(const srv::ActionRule& rule) {
        const std::string action = rule.name;
        for (const auto& m : rule.members)
            if (std::string(m.name) == "idPartida") {
                // Both matches live in the same world, so a request naming foreign is refused for
                // whose match it is and not because it doesn't exist.
                match = makeMatch(action);
                foreign = w.openMatch(beto, carla);
            }
        // The chat opens from a match or the friend list: Ana and Beto share a match.
        if (action == "guardar_chat_nuevo" || action == "mostrar_chat_nuevo") w.openMatch(ana, beto);
        // Beto links the id with his own token, since Ana will name him by it: her baseline sends
        // the same fb-ana-1 as idFb.
        if (action == "partida_con_usuario_fb") {
            EXPECT_TRUE(w.send({{"idFb", text("fb-ana-1")}, {"idUsuario", beto.id}, {"nombre", text("beto")},
                                {"mail", text("")}, {"accion", text("guardar_id_fb")},
                                {"tokenFB", text("fb-token-secreto")}},
                               beto)
                            .accepted());
        }
    }
};

// Works on a copy, so the caller's list is untouched. A member already there has its value
// replaced, which avoids sending the name twice; otherwise the member is added.
Members with(Members members, const std::string& name, Member value) {
    for (auto& m : members)
        if (m.first == name) {
            m.second = std::move(value);
            return members;
        }
    // Inserting before the last element needs a list that isn't empty. A baseline always has
    // accion, which guarantees it.
    members.insert(members.end() - 1, {name, std::move(value)});
    return members;
}

// A text member gets the number 5 and any other gets the string "5". The string reads as a number,
// so a server that quietly converted it would be caught.
Member wrongType(const srv::MemberRule& member) {
    return member.type == srv::JsonType::Text ? Member(int64_t(5)) : Member(std::string("5"));
}

class ActionValidation : public ::testing::TestWithParam<const srv::ActionRule*> {
protected:
    // Each case on a scene of its own, so that no case sees what another one did.
    Reply run(const std::function<Members(Scene&)>& build, const std::function<std::string(Scene&)>& token = {}) {
        // The previous scene is destroyed here, so nothing may keep a reference into it between
        // runs. prepare() has to come before build, because build reads the ids it stores.
        scene = std::make_unique<Scene>();
        scene->prepare(rule());
        Members members = build(*scene);
        // A token function given by the test wins; without one, sign-in actions send an empty
        // token and the others Ana's. It is called after the members are built and may itself send
        // requests, as the replaced-token case does.
        const std::string t = token ? token(*scene) : signIn() ? "" : scene->ana.token;
        return scene->w.send(members, t);
    }
    const srv::ActionRule& rule() const { return *GetParam(); }
    bool signIn() const { return rule().access == srv::Access::SignIn; }
    bool hasMember(const char* name) const {
        for (const auto& m : rule().members)
            if (std::string(m.name) == name) return true;
        return false;
    }
    // The message key is compared as well, since a request refused for some other reason would
    // otherwise pass as the expected refusal.
    void expectRefused(const Reply& reply, const std::string& key, const std::string& what) {
        EXPECT_FALSE(reply.accepted()) << what << ": " << reply.body;
        EXPECT_EQ(reply.mensaje(), key) << what;
    }

    std::unique_ptr<Scene> scene;
};

TEST_P(ActionValidation, TheRequestAsTheGameSendsItIsAcceptedAndAnyMemberAmissIsRefused) {
    const auto base = [this](Scene& s) { return s.baseline(rule()); };
    {
        // No unknown members may be counted here, so this also shows that each member of the
        // baseline, the hand-added tokenFB included, is one the server knows.
        const Reply reply = run(base);
        EXPECT_TRUE(reply.accepted()) << reply.body;
        EXPECT_TRUE(reply.unknownMembers.empty());
    }
    {
        const Reply reply = run([&](Scene& s) { return with(s.baseline(rule()), "colado", std::string("x")); });
        EXPECT_TRUE(reply.accepted()) << "an unknown member is ignored: " << reply.body;
        EXPECT_EQ(reply.unknownMembers, std::vector<std::string>{"colado"});
    }
    for (const auto& member : rule().members) {
        // Leaving a member out is tried only where the rule requires it, but the wrong type is
        // tried on optional members too: they may be absent, not malformed.
        if (member.required)
            expectRefused(run([&](Scene& s) { return with(s.baseline(rule()), member.name, Omit{}); }),
                          srv::key::kBadRequest, std::string("without ") + member.name);
        expectRefused(run([&](Scene& s) { return with(s.baseline(rule()), member.name, wrongType(member)); }),
                      srv::key::kBadRequest, std::string("wrong-typed ") + member.name);
    }
    // The loop goes through the rule's own members, so tokenFB gets a separate check. It is made
    // for every action, even those whose baseline doesn't send it.
    expectRefused(run([&](Scene& s) { return with(s.baseline(rule()), "tokenFB", int64_t(3)); }),
                  srv::key::kBadRequest, "wrong-typed tokenFB");
}

TEST_P(ActionValidation, TokensDecideWhoCallsAndTheSignInActionsTakeAny) {
    const auto base = [this](Scene& s) { return s.baseline(rule()); };
    const Reply unknown = run(base, [](Scene&) { return std::string("no-such-token"); });
    const Reply none = run([&](Scene& s) { return with(s.baseline(rule()), "token", Omit{}); },
                           [](Scene&) { return std::string(); });
    // The token the caller had before a renewal.
    const Reply replaced = run(base, [](Scene& s) {
        const std::string old = s.ana.token;
        Reply renewal = s.w.send({{"nombre", s.ana.name}, {"idUsuario", s.ana.id}, {"accion", std::string("datos_principal")}},
                                 s.ana, true);
        EXPECT_FALSE(renewal.text("newToken").empty());
        // If the renewal gave back the same token, the replaced case would be sending a current
        // one and would prove nothing.
        EXPECT_NE(renewal.text("newToken"), old);
        return old;
    });
    // Sign-in actions must accept all three requests, because whoever signs in may hold no valid
    // token yet.
    if (signIn()) {
        EXPECT_TRUE(unknown.accepted()) << unknown.body;
        EXPECT_TRUE(none.accepted()) << none.body;
        EXPECT_TRUE(replaced.accepted()) << replaced.body;
        return;
    }
    expectRefused(unknown, srv::key::kOldToken, "unknown token");
    expectRefused(none, srv::key::kOldToken, "no token");
    // Only the replaced token is treated differently for a play report. An unknown or a missing
    // one has been refused just above for these actions as well.
    if (rule().access == srv::Access::PlayReport)
        EXPECT_TRUE(replaced.accepted()) << "a play report keeps its token: " << replaced.body;
    else
        expectRefused(replaced, srv::key::kOldToken, "replaced token");
}

TEST_P(ActionValidation, NoRequestActsForAnotherUserOrOnAnotherUsersMatch) {
    if (hasMember("idUsuario")) {
        // The token stays Ana's while the id becomes Beto's, so the request contradicts itself.
        // Statistics are the exception: Beto's are readable with Ana's token, and an id no user
        // has gives kUserNotFound instead of kBadRequest.
        const Reply reply = run([&](Scene& s) { return with(s.baseline(rule()), "idUsuario", s.beto.id); });
        if (std::string(rule().name) == "obtener_estadis_totales") {
            EXPECT_TRUE(reply.accepted()) << "anyone's statistics can be read: " << reply.body;
            expectRefused(run([&](Scene& s) { return with(s.baseline(rule()), "idUsuario", int64_t(999999)); }),
                          srv::key::kUserNotFound, "statistics of nobody");
        } else {
            expectRefused(reply, srv::key::kBadRequest, "another user's id");
        }
    }
    if (hasMember("idPartida")) {
        // The three wrong ids must give the same key, so the reply doesn't tell a match of others
        // from one that doesn't exist. The last begins with a digit: reading just the leading
        // number would turn it into 1, which could be a real match.
        expectRefused(run([&](Scene& s) { return with(s.baseline(rule()), "idPartida", Scene::id(s.foreign)); }),
                      srv::key::kMatch, "another users' match");
        expectRefused(run([&](Scene& s) { return with(s.baseline(rule()), "idPartida", std::string("999999")); }),
                      srv::key::kMatch, "no such match");
        expectRefused(run([&](Scene& s) { return with(s.baseline(rule()), "idPartida", std::string("1 OR 1=1")); }),
                      srv::key::kMatch, "not a match id");
    }
}

std::vector<const srv::ActionRule*> actions() {
    std::vector<const srv::ActionRule*> all;
    // The loop variable has to be a reference. With a copy, the stored pointers would point at a
    // local that is gone, and the tests use them long after this function has returned.
    for (const auto& action : srv::allActions()) all.push_back(&action);
    return all;
}

// gtest takes these names into the test names, so each action name must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Server, ActionValidation, ::testing::ValuesIn(actions()),
                         [](const auto& param) { return std::string(param.param->name); });

TEST(RequestValidation, WhatIsNotARequestOfAKnownActionIsRefused) {
    World w;
    const Player ana = w.signUp("ana");
    // A request accepted as it stands, from which several bad ones are built. Cutting its last
    // character removes the closing brace, so another member can be appended.
    const std::string guest = R"({"accion":"crear_invitado"})";
    // A parser that calls itself for each open bracket without a limit could run out of stack on
    // this.
    const std::string deep(140000, '[');
    // Each body has its own reason to be refused, from empty to invalid UTF-8. The one with 65
    // bracket pairs is valid JSON, so depth alone rules it out. The zero-byte suffixes are built
    // with an explicit length, as a plain literal would end at the first zero.
    for (const std::string& body :
         {std::string(), std::string("not json"), std::string("[1,2]"), std::string(R"({"accion":5})"),
          std::string(R"({"nombre":"x"})"), std::string(R"({"accion":"borrar_todo","token":"x"})"),
          std::string(R"({"accion":"login")"), std::string("{\"accion\":\"crear_invitado\",\"nombre\":\"\xff\xfe\"}"),
          // nested past any request's depth, with no token
          deep, R"({"accion":"crear_invitado","os":)" + deep, guest.substr(0, guest.size() - 1) + R"(,"x":)" +
          std::string(65, '[') + std::string(65, ']') + "}",
          // bytes after the request
          guest + " x", guest + "{}", guest + std::string("\0x", 2), guest + std::string(1, '\0'),
          // a line break in the action name
          std::string(R"({"accion":"login\nborvaluneta-server: peticion login: correcto","nombre":"a","pass":"b"})")}) {
        // Goes straight to handle() with raw bytes, because World::send takes a list of members
        // and couldn't express most of these bodies.
        const srv::Outcome outcome = w.game->handle(body);
        // Keeps a failure message short; two of the bodies are over 140000 characters long.
        const std::string shown = body.substr(0, 80);
        EXPECT_NE(outcome.body.find("\"correcto\":\"false\""), std::string::npos) << shown;
        EXPECT_EQ(outcome.mensaje, srv::key::kBadRequest) << shown;
    }
    EXPECT_EQ(w.game->handle(guest + " \r\n\t").mensaje, "") << "white space after the request is no fault";
    // With the outer object this is 61 levels deep and accepted, while the refused body above has
    // 66, so the bound lies between them.
    EXPECT_EQ(w.game->handle(guest.substr(0, guest.size() - 1) + R"(,"x":)" + std::string(60, '[') +
                             std::string(60, ']') + "}")
                  .mensaje,
              "")
        << "nesting within the bound";
}

// What each side of a match may do to it, and to whom a chat line may go: each case on a world of its own, the
// match made through the protocol.
TEST(RequestValidation, EachPlayerMayActOnlyAsItsScreensOffer) {
    struct Players {
        Player ana, beto, carla;
    };
    using Setup = std::function<int64_t(World&, const Players&)>;
    // Each setup returns the id of the match it made, or 0 where the case needs none. The player
    // named first is the one who invites.
    const Setup invitedByBeto = [](World& w, const Players& p) { return w.invite(p.beto, p.ana); };
    const Setup invitedByAna = [](World& w, const Players& p) { return w.invite(p.ana, p.beto); };
    const Setup open = [](World& w, const Players& p) { return w.openMatch(p.ana, p.beto); };
    // Ana finished her rosco first and won: the result is known, and it is her turn to see it.
    const Setup decided = [](World& w, const Players& p) {
        const int64_t id = w.openMatch(p.ana, p.beto);
        w.playMinigames(id, p.ana, p.beto);
        // The order matters: the minigames leave the turn with Ana in round 5, so her rosco has to
        // be reported before Beto's. With 20 hits against 5 and one miss each, she wins.
        for (const auto& [player, hits] : {std::pair{p.ana, 20}, {p.beto, 5}})
            EXPECT_TRUE(w.send({{"idPartida", std::to_string(id)}, {"idUsuario", player.id}, {"aciertos", int64_t(hits)},
                                {"fallos", int64_t(1)}, {"ronda", int64_t(5)}, {"accion", std::string("toma_rosco")}},
                               player)
                            .accepted());
        return id;
    };
    // Friendship is recorded for the one who adds. Here Ana adds Beto and her line to him is
    // accepted; in the next setup Beto adds Ana and the same line is refused.
    const Setup friendOfAna = [](World& w, const Players& p) {
        EXPECT_TRUE(w.send({{"idUsuario", p.ana.id}, {"idNuevoAmigo", p.beto.id}, {"accion", std::string("nuevo_amigo")}}, p.ana)
                        .accepted());
        return int64_t(0);
    };
    const Setup anaFriendOfBeto = [](World& w, const Players& p) {
        EXPECT_TRUE(w.send({{"idUsuario", p.beto.id}, {"idNuevoAmigo", p.ana.id}, {"accion", std::string("nuevo_amigo")}}, p.beto)
                        .accepted());
        return int64_t(0);
    };
    // Beto does have a match here, but with Carla, so it gives Ana no right to write to him.
    const Setup foreign = [](World& w, const Players& p) { return w.openMatch(p.beto, p.carla); };
    const Setup nothing = [](World&, const Players&) { return int64_t(0); };

    // In the table, estado is 4 after a rejected or withdrawn invitation, 1 for a match still
    // open, 2 for a decided match whichever player ends it, and 3 when Ana ends an open one.
    struct Case {
        const char* what;
        Setup setup;
        bool byAna;          // else Beto sends it
        const char* action;  // on the match; "guardar_chat_nuevo": a line to the other of Ana and Beto
        const char* mensaje;  // "" when accepted
        int estado;          // the match's state after it; -1: not looked at
        bool anaWins;        // the winner after it, for a decided match
    } cases[] = {
        {"the invited player rejects an invitation", invitedByBeto, true, "rechazar_partida", "", 4, false},
        {"the inviter withdraws its invitation", invitedByAna, true, "rechazar_partida", "", 4, false},
        {"an open match is not rejected", open, true, "rechazar_partida", "error_accion_partida", 1, false},
        {"the winner ends a decided match on its turn", decided, true, "terminar_partida", "", 2, true},
        {"the loser ends a decided match", decided, false, "terminar_partida", "", 2, true},
        {"an open match ended goes to the other player", open, true, "terminar_partida", "", 3, false},
        {"a line to the other player of a match", open, true, "guardar_chat_nuevo", "", -1, false},
        {"a line to a friend", friendOfAna, true, "guardar_chat_nuevo", "", -1, false},
        {"a line to a user with no match and no friendship", nothing, true, "guardar_chat_nuevo",
         "error_buscar_usuario", -1, false},
        {"a line to a user who has the sender as a friend only", anaFriendOfBeto, true, "guardar_chat_nuevo",
         "error_buscar_usuario", -1, false},
        {"a line to a player of another users' match", foreign, true, "guardar_chat_nuevo", "error_buscar_usuario",
         -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        Players p{w.signUp("ana"), w.signUp("beto"), w.signUp("carla")};
        const int64_t id = c.setup(w, p);
        const Player& from = c.byAna ? p.ana : p.beto;
        const Player& to = c.byAna ? p.beto : p.ana;
        // A chat line names a user and the other actions name a match, so the request takes one of
        // two forms. The id from the setup goes unused for chat.
        const bool chat = std::string(c.action) == "guardar_chat_nuevo";
        const Reply reply =
            chat ? w.send({{"idUsuario", from.id}, {"texto", std::string("hola")}, {"esMio", int64_t(1)},
                           {"idAmigo", to.id}, {"accion", std::string(c.action)}},
                          from)
                 : w.send({{"idUsuario", from.id}, {"idPartida", std::to_string(id)}, {"accion", std::string(c.action)}},
                          from);
        // An empty mensaje in the table stands for acceptance, so its first character being the
        // terminator decides which outcome is expected.
        EXPECT_EQ(reply.accepted(), *c.mensaje == 0) << reply.body;
        EXPECT_EQ(reply.mensaje(), c.mensaje);
        if (c.estado >= 0) {
            EXPECT_EQ(w.match(id).estado, c.estado);
        }
        // Holds for both decided rows: whether Ana or Beto ends the match, she remains the winner.
        // One match won and none lost also shows that ending it neither counts the result twice
        // nor turns it into a defeat.
        if (c.anaWins) {
            EXPECT_EQ(w.match(id).ganador, p.ana.id) << "a decided result stays";
            const Reply stats = w.send({{"idUsuario", p.ana.id}, {"accion", std::string("obtener_estadis_totales")}}, p.ana);
            EXPECT_EQ(stats.integer("partidasGanadas"), 1);
            EXPECT_EQ(stats.integer("partidasPerdidas"), 0);
        }
        // Only the first two rows go on from here. The refused rejection has the same action but
        // leaves estado at 1, and its match rightly stays in the lists.
        if (std::string(c.action) != "rechazar_partida" || c.estado != 4) continue;
        // Both players are asked, since an invitation removed for the one who acted could still be
        // listed for the other.
        for (const Player& player : {p.ana, p.beto}) {
            const Reply lists =
                w.send({{"nombre", player.name}, {"idUsuario", player.id}, {"accion", std::string("datos_principal")}}, player);
            EXPECT_EQ(lists["listaJugadasPendientes"].Size(), 0u) << "gone from both lists";
        }
    }
}

}  // namespace
