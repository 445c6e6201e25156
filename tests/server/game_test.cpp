// The server's game through its requests: hashed passwords and tokens, renewals, the rounds of a match and their
// repeated reports, results, give-up and expiry, robots that play whole matches, invitations, lists, friends,
// chat, statistics and rankings, the word bank, and every message being a key of the game's string table.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "engine/resources/PropertyList.h"
#include "server/Crypto.h"
#include "server/Protocol.h"
#include "server/WordBank.h"
#include "tests/server/ServerWorld.h"

namespace {

using servertest::Members;
using servertest::Player;
using servertest::Reply;
using servertest::World;

// Plays the server's game by sending requests through a World and reading the replies, and looks
// into the database or the stored match where a reply does not show enough. Small builders write
// the members of requests that several tests use, and World::send adds the version, device and
// token. Each World has its own in-memory database and clock, so accounts, matches and time do not
// carry over between tests. Time moves only with advance, and robots get their chance to act on
// tick, so a test of delays has to call both in that order.
Members report(int64_t match, const Player& p, int round, int seconds) {
    return {{"idPartida", std::to_string(match)}, {"idUsuario", p.id}, {"ronda", int64_t(round)},
            {"segundos", int64_t(seconds)}, {"accion", std::string("toma_jugada")}};
}

// The round is fixed at 5, the one after the four minigames. The action can be changed so that the
// same members also report a solo rosco.
Members rosco(int64_t match, const Player& p, int hits, int misses, const char* action = "toma_rosco") {
    return {{"idPartida", std::to_string(match)}, {"idUsuario", p.id}, {"aciertos", int64_t(hits)},
            {"fallos", int64_t(misses)}, {"ronda", int64_t(5)}, {"accion", std::string(action)}};
}

// Also used as a plain request that needs a valid token, where a test only wants to see whether
// the token is accepted.
Members lists(const Player& p) {
    return {{"nombre", p.name}, {"idUsuario", p.id}, {"accion", std::string("datos_principal")}};
}

// Serves the actions that need nothing but the user and the match, such as looking at it,
// accepting it or giving it up.
Members onMatch(const char* action, int64_t match, const Player& p) {
    return {{"idUsuario", p.id}, {"idPartida", std::to_string(match)}, {"accion", std::string(action)}};
}

// Keeps the server's order. The list must be in the reply as an array of objects with a text id,
// since RapidJSON's accessors assert on anything else.
std::vector<std::string> idsIn(const Reply& reply, const char* list) {
    std::vector<std::string> ids;
    for (const auto& m : reply[list].GetArray()) ids.push_back(m["idPartida"].GetString());
    return ids;
}

TEST(ServerAccounts, PasswordsAreKeptAsSaltedHashesAndTokensAsDigests) {
    World w;
    // Both players get the same password, so different hashes can only come from the salt.
    const Player ana = w.signUp("ana", "mi-clave");
    const Player beto = w.signUp("beto", "mi-clave");
    const auto hashA = w.db->text("SELECT pass_hash FROM users WHERE id = ?", {ana.id}).value();
    const auto hashB = w.db->text("SELECT pass_hash FROM users WHERE id = ?", {beto.id}).value();
    EXPECT_EQ(hashA.find("mi-clave"), std::string::npos);
    // rfind with position 0 matches only at the start, so this is a test of the prefix.
    EXPECT_EQ(hashA.rfind("pbkdf2-sha256$", 0), 0u) << hashA;
    EXPECT_NE(hashA, hashB) << "each hash has its own salt";
    EXPECT_TRUE(srv::verifyPassword("mi-clave", hashA));
    // Differs from the password only in the case of its last letter.
    EXPECT_FALSE(srv::verifyPassword("mi-clavE", hashA));
    // A stored text that is not in the hash format never verifies, even when it equals the
    // password.
    EXPECT_FALSE(srv::verifyPassword("mi-clave", "mi-clave"));
    // The token as the client holds it finds no row, while its SHA-256 digest finds exactly one.
    // Reading the table therefore does not give a usable token.
    EXPECT_EQ(w.db->integer("SELECT COUNT(*) FROM tokens WHERE hash = ?", {ana.token}).value(), 0);
    EXPECT_EQ(w.db->integer("SELECT COUNT(*) FROM tokens WHERE hash = ?", {srv::sha256Hex(ana.token)}).value(), 1);

    Reply in = w.send({{"nombre", std::string(" ANA ")}, {"pass", std::string("mi-clave")}, {"os", std::string("android")},
                       {"accion", std::string("login")}},
                      "");
    EXPECT_TRUE(in.accepted()) << "names compare without case and spaces: " << in.body;
    EXPECT_EQ(in.integer("idUsuario"), ana.id);
    // Signing in hands out a new token instead of repeating the first one, which could not be read
    // back from its digest anyway.
    EXPECT_NE(in.text("token"), ana.token);
    // A wrong password, an unknown name and an empty password get the same message, so the reply
    // does not tell which part was wrong.
    for (const auto& [name, pass] : {std::pair{"ana", "otra"}, {"nadie", "mi-clave"}, {"Robotina", ""}}) {
        Reply out = w.send({{"nombre", std::string(name)}, {"pass", std::string(pass)}, {"accion", std::string("login")}}, "");
        EXPECT_EQ(out.mensaje(), "error_login") << name;
    }
}

TEST(ServerAccounts, NewAccountsAreCheckedAndNamesAreTakenOnce) {
    World w;
    w.signUp("ana");
    // Returns only the message. Each call below has one bad member and good ones around it, so the
    // message can be traced to that member.
    auto create = [&](std::string name, std::string pass, std::string mail) {
        return w.send({{"nombre", name}, {"pass", pass}, {"mail", mail}, {"accion", std::string("crear_usuario_sin_correo")}},
                      "")
            .mensaje();
    };
    // Taken by "ana": names that differ only in case are the same name.
    EXPECT_EQ(create("Ana", "x", ""), "error_usuario_existe");
    EXPECT_EQ(create("ab", "x", ""), "error_usuario_corto_largo");
    // 14 letters, one more than the 13 a name may have.
    EXPECT_EQ(create("nombremuylargo", "x", ""), "error_usuario_corto_largo");
    // A password made of spaces counts as an empty field.
    EXPECT_EQ(create("carla", "   ", ""), "error_campos");
    // An empty mail is accepted, as signUp relies on, but a mail that is given must look like one.
    EXPECT_EQ(create("carla", "x", "sin-arroba"), "ERROR_LOCAL_MAIL");
    EXPECT_EQ(create("ñoño", "x", ""), "") << "four letters of two bytes each";
}

TEST(ServerAccounts, FacebookSignInNeedsTheConfiguredIdentityAndItsToken) {
    World w;
    auto loginFb = [&](std::string id, std::string token) {
        return w.send({{"idFb", id}, {"nombre", std::string("Ana de Facebook")}, {"mail", std::string("a@b.es")},
                       {"idFBMestolina", std::string("m-7")}, {"os", std::string("android")},
                       {"accion", std::string("login_fb")}, {"tokenFB", token}},
                      "");
    };
    // First the right identity with a wrong token, then a wrong identity with the right token:
    // neither is enough alone.
    EXPECT_EQ(loginFb("fb-ana-1", "otro-token").mensaje(), "error_fb");
    EXPECT_EQ(loginFb("fb-otra", "fb-token-secreto").mensaje(), "error_fb");
    // Here the token member is left out altogether, which must be refused like a wrong one.
    EXPECT_EQ(w.send({{"idFb", std::string("fb-ana-1")}, {"nombre", std::string("x")}, {"mail", std::string("")},
                      {"accion", std::string("login_fb")}},
                     "")
                  .mensaje(),
              "error_fb")
        << "no token, no sign-in";
    const Reply first = loginFb("fb-ana-1", "fb-token-secreto");
    ASSERT_TRUE(first.accepted()) << first.body;
    EXPECT_EQ(first.text("idFB"), "fb-ana-1");
    // "Ana de Facebook" has 15 characters. A long name is cut here, while the sign-up form refuses
    // it.
    EXPECT_EQ(first.text("nombre"), "Ana de Facebo") << "cut to the 13 characters a name may have";
    // The identity finds the account on the second sign-in, so no second user is created.
    const Reply again = loginFb("fb-ana-1", "fb-token-secreto");
    EXPECT_EQ(again.integer("idUsuario"), first.integer("idUsuario")) << "the same account the next time";

    // With the identity and its token cleared from the configuration there is nobody to match, so
    // this sign-in must be refused whatever the request carries.
    World unconfigured([] {
        auto config = World::defaults();
        config.facebookId.clear();
        config.facebookToken.clear();
        return config;
    }());
    EXPECT_EQ(unconfigured
                  .send({{"idFb", std::string("")}, {"nombre", std::string("x")}, {"mail", std::string("")},
                         {"accion", std::string("login_fb")}, {"tokenFB", std::string("")}},
                        "")
                  .mensaje(),
              "error_fb");
}

TEST(ServerAccounts, ChangesGoToTheTokensAccountWhateverNameTheyCarry) {
    World w;
    const Player ana = w.signUp("ana", "vieja");
    const Player beto = w.signUp("beto", "de-beto");
    // The name member says "beto"; the token is Ana's, and so is the account that changes.
    Reply change = w.send({{"idUsuario", ana.id}, {"nombre", std::string("beto")}, {"pass", std::string("vieja")},
                           {"passNuevo", std::string("nueva")}, {"accion", std::string("modificar_clave_con_clave")}},
                          ana);
    // An assertion, because the two logins below only make sense once the password has changed.
    ASSERT_TRUE(change.accepted()) << change.body;
    auto login = [&](const char* name, const char* pass) {
        return w.send({{"nombre", std::string(name)}, {"pass", std::string(pass)}, {"accion", std::string("login")}}, "")
            .accepted();
    };
    EXPECT_TRUE(login("ana", "nueva"));
    // Beto's old password still works, which proves that the name in the request did not pick the
    // account.
    EXPECT_TRUE(login("beto", "de-beto"));
    // The token alone is not enough to change a password: the old one must be right as well.
    EXPECT_EQ(w.send({{"idUsuario", ana.id}, {"nombre", std::string("ana")}, {"pass", std::string("mala")},
                      {"passNuevo", std::string("x")}, {"accion", std::string("modificar_clave_con_clave")}},
                     ana)
                  .mensaje(),
              "error_login");

    // A guest becomes a named user with "invitado" 1 and no old password; a named user cannot do that.
    const Player guest = w.guest();
    EXPECT_EQ(guest.name.rfind("invitado", 0), 0u);
    // No "pass" member is sent, since a guest never chose a password.
    Reply converted = w.send({{"idUsuario", guest.id}, {"nombre", guest.name}, {"nombreNuevo", std::string("Gus")},
                              {"passNuevo", std::string("g-1")}, {"invitado", int64_t(1)},
                              {"accion", std::string("modificar_nombreusuario_con_clave")}},
                             guest);
    ASSERT_TRUE(converted.accepted()) << converted.body;
    EXPECT_EQ(converted.text("nombre"), "Gus");
    // Signing in with the new name and password shows that the guest's account has become a normal
    // one.
    EXPECT_TRUE(login("gus", "g-1"));
    // The request claims to come from a guest, but the server goes by what the account really is.
    // Otherwise the flag would be a way around the old password.
    EXPECT_EQ(w.send({{"idUsuario", beto.id}, {"nombre", std::string("beto")}, {"nombreNuevo", std::string("Bert")},
                      {"passNuevo", std::string("x")}, {"invitado", int64_t(1)},
                      {"accion", std::string("modificar_nombreusuario_con_clave")}},
                     beto)
                  .mensaje(),
              "error_peticion");
    // The password is right this time, so the refusal comes from the new name, which Ana holds.
    EXPECT_EQ(w.send({{"idUsuario", beto.id}, {"nombre", std::string("beto")}, {"nombreNuevo", std::string("ana")},
                      {"pass", std::string("de-beto")}, {"mail", std::string("b@c.es")},
                      {"accion", std::string("modificar_nombreusuario_con_clave")}},
                     beto)
                  .mensaje(),
              "error_usuario_existe");
}

TEST(ServerTokens, ARenewalKeepsTheOldTokenForPlayReportsOnly) {
    World w;
    const Player ana = w.signUp("ana");
    const Player beto = w.signUp("beto");
    // Opened before the renewal, so that Ana has a round to report with her replaced token.
    const int64_t match = w.openMatch(ana, beto);

    // The third argument asks for a renewal, and the new token arrives in the same reply.
    Reply renewal = w.send(lists(ana), ana, true);
    const std::string fresh = renewal.text("newToken");
    ASSERT_FALSE(fresh.empty());
    // From here on the replaced token is refused for the lists, while the new one works.
    EXPECT_EQ(w.send(lists(ana), ana).mensaje(), "old_token");
    EXPECT_TRUE(w.send(lists(ana), fresh).accepted());

    // Sent with the old token. A play saved before the renewal would otherwise be lost.
    Reply play = w.send(report(match, ana, 1, 12), ana);
    EXPECT_TRUE(play.accepted()) << play.body;
    // The first index is the player and the second the round, both from 0: Ana's 12 seconds in
    // round 1.
    EXPECT_EQ(w.match(match).seconds[0][0], 12);
    // A renewal asked on a refused request still renews; one on a replaced token does not.
    Reply refused = w.send(onMatch("info_partida", 999, {ana.id, fresh, ana.name}), fresh, true);
    EXPECT_FALSE(refused.accepted());
    // The client has to read the new token from refused replies too, or it would keep using the
    // replaced one.
    EXPECT_FALSE(refused.text("newToken").empty());
    // The old token may repeat the report but gets no new token for it, so a replaced token cannot
    // be used to obtain a current one.
    EXPECT_TRUE(w.send(report(match, ana, 1, 12), ana, true).text("newToken").empty());
}

// The main screen's footer loads each other game's icon: the server offers none it has no icon for.
TEST(ServerMatches, TheListsOfferNoOtherGameWithoutAnIcon) {
    World w;
    const Player ana = w.signUp("ana");
    Reply r = w.send(lists(ana), ana.token);
    ASSERT_TRUE(r.accepted()) << r.body;
    ASSERT_TRUE(r["otrosJuegos"].IsArray());
    // An empty list passes as well: the server may offer no game, but not one without an icon.
    for (const auto& juego : r["otrosJuegos"].GetArray())
        EXPECT_STRNE(juego["icono"].GetString(), "") << juego["nombre"].GetString();
}

TEST(ServerMatches, RoundsAlternateAndTheOpponentsScoreShowsOnceBothPlayedIt) {
    World w;
    const Player ana = w.signUp("ana");
    const Player beto = w.signUp("beto");
    const int64_t id = w.openMatch(ana, beto);

    Reply mine = w.send(report(id, ana, 1, 14), ana);
    ASSERT_TRUE(mine.accepted()) << mine.body;
    // The turn goes to Beto while the round stays at 1, because a round ends only when both have
    // played it.
    EXPECT_EQ(mine.integer("tuturno"), 0);
    EXPECT_EQ(mine.integer("ronda"), 1);
    // Replies are written from the caller's side: segundos1 holds the caller's seconds and
    // segundos2 the opponent's. Ana's 14 is therefore looked up in segundos2 when Beto asks.
    EXPECT_STREQ(mine["segundos1"][0].GetString(), "14");
    Reply seenByBeto = w.send(onMatch("info_partida", id, beto), beto);
    EXPECT_EQ(seenByBeto.integer("tuturno"), 1);
    EXPECT_STREQ(seenByBeto["segundos2"][0].GetString(), "0") << "Ana's score is hidden until Beto has played";

    // The match is still in round 1 and waits for Beto, so a report for round 2 is refused and not
    // kept for later.
    EXPECT_EQ(w.send(report(id, ana, 2, 5), ana).mensaje(), "error_accion_partida") << "not her round yet";
    Reply his = w.send(report(id, beto, 1, 6), beto);
    EXPECT_EQ(his.integer("ronda"), 2);
    EXPECT_EQ(his.integer("tuturno"), 1) << "who played second opens the next round";
    // Beto has now played the round too, so Ana's 14 is shown to him in place of the 0.
    EXPECT_STREQ(his["segundos2"][0].GetString(), "14");

    // The same report again, as a resent saved play: accepted, nothing changes.
    const srv::Match before = w.match(id);
    // The repeat carries 20 seconds instead of 14. It is accepted so that the client can stop
    // resending, but the first report stands.
    Reply repeated = w.send(report(id, ana, 1, 20), ana);
    EXPECT_TRUE(repeated.accepted()) << repeated.body;
    EXPECT_STREQ(repeated["segundos1"][0].GetString(), "14");
    // The time of the last change stays as it was too, so a repeat does not put off the match's
    // expiry.
    EXPECT_EQ(w.match(id).updated, before.updated);
    // It is Beto's turn in round 2, so only the seconds can be the reason for this refusal and the
    // next.
    EXPECT_EQ(w.send(report(id, beto, 2, 500), beto).mensaje(), "error_peticion") << "more seconds than a round has";
    EXPECT_EQ(w.send(report(id, beto, 2, -1), beto).mensaje(), "error_peticion");
}

TEST(ServerMatches, TheRoscoDecidesTheWinnerAndTheFirstToFinishClosesTheMatch) {
    World w;
    const Player ana = w.signUp("ana");
    const Player beto = w.signUp("beto");
    const int64_t id = w.openMatch(ana, beto);
    // Four rounds of 12 seconds for Ana and of 6 for Beto. Beto's total, 4 x 6 = 24, is checked at
    // the end.
    w.playMinigames(id, ana, beto, 12, 6);
    ASSERT_EQ(w.match(id).ronda, 5);

    // 20 + 5 = 25, one more than the 24 letters of a rosco. The next report, 18 + 6 = 24, just
    // fits.
    EXPECT_EQ(w.send(rosco(id, ana, 20, 5), ana).mensaje(), "error_peticion") << "more answers than letters";
    Reply first = w.send(rosco(id, ana, 18, 6), ana);
    ASSERT_TRUE(first.accepted()) << first.body;
    EXPECT_EQ(first.integer("idUsuPrimerAcabar"), ana.id);
    // -1 stands for a rosco not played, which keeps it apart from one with no hits.
    EXPECT_EQ(first.integer("aciertosCon"), -1) << "Beto's rosco is not played yet";
    Reply second = w.send(rosco(id, beto, 18, 2), beto);
    // Hits are compared first, 18 against 18, and then the misses decide: Beto's 2 against Ana's
    // 6.
    EXPECT_EQ(second.integer("ganador"), beto.id) << "as many hits, fewer misses";
    EXPECT_EQ(second.integer("tuturno"), 0);
    // The winner is known but the match stays open, because Ana has not seen the result.
    EXPECT_EQ(second.text("estado"), "1");
    Reply seen = w.send(onMatch("info_partida", id, ana), ana);
    EXPECT_EQ(seen.integer("tuturno"), 1) << "Ana sees the result on her turn";
    EXPECT_EQ(seen.integer("aciertosCon"), 18);

    // Beto's notice changes nothing. The match closes, with state 2, on the notice of Ana, who
    // finished her rosco first.
    EXPECT_EQ(w.send(onMatch("rosco_visto_acabar_partida", id, beto), beto).text("estado"), "1");
    EXPECT_EQ(w.send(onMatch("rosco_visto_acabar_partida", id, ana), ana).text("estado"), "2");
    Reply finished = w.send(lists(ana), ana);
    EXPECT_EQ(idsIn(finished, "listaJugadasTerminadas"), std::vector<std::string>{std::to_string(id)});

    // Asks for Beto's figures with Ana's token. Reading goes by the id in the request, unlike
    // account changes, which go by the token.
    Reply stats = w.send({{"idUsuario", beto.id}, {"accion", std::string("obtener_estadis_totales")}}, ana);
    EXPECT_EQ(stats.integer("partidasGanadas"), 1) << "a friend's statistics, by id";
    EXPECT_EQ(stats.integer("palabrasAcertadas"), 18);
    EXPECT_EQ(stats.integer("segundos"), 24);
}

TEST(ServerMatches, SoloRoscosGiveUpAndExpiry) {
    World w;
    const Player ana = w.signUp("ana");
    const Player beto = w.signUp("beto");
    Reply solo = w.send({{"idUsuario", ana.id}, {"nombre", ana.name}, {"idioma", std::string("es")},
                         {"accion", std::string("partida_jugar_solo_rosco")}},
                        ana);
    ASSERT_TRUE(solo.accepted());
    ASSERT_EQ(solo["rosco"].Size(), 24u);
    const int64_t soloId = solo.integer("idPartida");
    EXPECT_TRUE(w.send(rosco(soloId, ana, 24, 0, "toma_rosco_jugar_solo"), ana).accepted());
    // Accepted like any repeated report, but the numbers are ignored: the 24 hits of the first one
    // remain.
    EXPECT_TRUE(w.send(rosco(soloId, ana, 3, 3, "toma_rosco_jugar_solo"), ana).accepted()) << "a repeat";
    EXPECT_EQ(w.match(soloId).hits[0], 24);
    // 24 hits out of 24 make a complete rosco, and the repeat does not add a second one.
    EXPECT_EQ(w.send({{"idUsuario", ana.id}, {"accion", std::string("obtener_estadis_totales")}}, ana)
                  .integer("roscosCompletos"),
              1);

    const int64_t open = w.openMatch(ana, beto);
    // The solo action is refused on a match with two players, so it cannot be used to skip the
    // minigames.
    EXPECT_EQ(w.send(rosco(open, ana, 3, 3, "toma_rosco_jugar_solo"), ana).mensaje(), "error_peticion");
    Reply givenUp = w.send(onMatch("terminar_partida", open, ana), ana);
    // State 3 marks a match that was given up, and the win goes to the other player.
    EXPECT_EQ(givenUp.text("estado"), "3");
    EXPECT_EQ(givenUp.integer("ganador"), beto.id);

    // Beto does not play his turn for a week: the match expires and goes to Ana.
    const int64_t stale = w.openMatch(beto, ana);
    w.send(report(stale, beto, 1, 4), beto);
    w.send(report(stale, ana, 1, 4), ana);
    // Beto opened round 1 and Ana answered it, so round 2 is hers to open. When the time runs out
    // on her turn, Beto is the winner.
    ASSERT_EQ(w.match(stale).turno, ana.id);
    // Made before the clock jumps, so the invitation grows too old together with the match.
    const int64_t invitation = w.invite(ana, beto);
    // One millisecond more than the seven days of the configuration.
    w.advance(7LL * 24 * 3600 * 1000 + 1);
    // No tick comes between the jump and this request, so handling the request is enough to expire
    // the match. The invitation expires too, although the request does not name it.
    Reply after = w.send(onMatch("info_partida", stale, beto), beto);
    EXPECT_EQ(after.text("estado"), "4");
    EXPECT_EQ(after.integer("ganador"), beto.id);
    EXPECT_EQ(w.match(invitation).estado, 4);
    // -1 means no winner: nobody had accepted the invitation, so nobody wins by its expiry.
    EXPECT_EQ(w.match(invitation).ganador, -1);
}

TEST(ServerMatches, ARobotTakesARandomMatchAndPlaysItsTurnsAfterItsDelay) {
    World w;
    const Player ana = w.signUp("ana");
    Reply waiting = w.send({{"idUsuario", ana.id}, {"nombre", ana.name}, {"idioma", std::string("es")},
                            {"accion", std::string("partida_aleatoria")}},
                           ana);
    const int64_t id = waiting.integer("idPartida");
    EXPECT_EQ(waiting.text("tipoPendiente"), "0");
    // One millisecond short of the delay of 1000. The advance by 1 further down reaches it
    // exactly, and that is enough for the robot to act.
    w.advance(999);
    w.tick();
    EXPECT_EQ(w.match(id).estado, 0) << "not before the delay";
    w.advance(1);
    w.tick();
    srv::Match m = w.match(id);
    ASSERT_EQ(m.estado, 1);
    // The robot joins as the second player and leaves the first turn to the one who was waiting.
    EXPECT_EQ(m.turno, ana.id);
    const auto robots = w.game->robotIds();
    // The player who joined must be one of the server's own robots.
    EXPECT_NE(std::find(robots.begin(), robots.end(), m.p2), robots.end());

    // Ana plays what is hers; the robot plays the rest.
    for (int guard = 0; guard < 40 && w.match(id).estado == 1; ++guard) {
        // Read again on each pass, because the requests and ticks change the stored match and this
        // is a copy.
        m = w.match(id);
        // It is Ana's turn and there is no winner yet, so she has a round to play: a minigame up
        // to round 4, then the rosco.
        if (m.turno == ana.id && m.ganador == -1) {
            Reply r = m.ronda <= 4 ? w.send(report(id, ana, m.ronda, 10), ana) : w.send(rosco(id, ana, 12, 3), ana);
            ASSERT_TRUE(r.accepted()) << r.body;
        } else if (m.turno == ana.id) {
            // Her turn with the winner already known: all that is left is to say that she has seen
            // the result, which closes the match.
            ASSERT_TRUE(w.send(onMatch("rosco_visto_acabar_partida", id, ana), ana).accepted());
        } else {
            // No time has passed since the last change, so this tick must do nothing. Only after a
            // full delay does the robot play.
            w.tick();
            EXPECT_EQ(w.match(id).updated, m.updated) << "the robot waits";
            w.advance(1000);
            w.tick();
        }
    }
    m = w.match(id);
    // The loop stops after 40 passes at the latest, so a match that gets stuck fails here instead
    // of running for ever.
    EXPECT_EQ(m.estado, 2);
    EXPECT_NE(m.ganador, -1);
    // Index 1 is the robot's side. Values of 0 or more show that it reported every round and not
    // only the last.
    for (int k = 0; k < 4; ++k) EXPECT_GE(m.seconds[1][k], 0);
    EXPECT_GE(m.hits[1], 0);

    // An invitation to a robot is accepted after the delay too.
    const int64_t invited = w.invite(ana, {robots[0], "", "Robotina"});
    w.advance(1000);
    w.tick();
    EXPECT_EQ(w.match(invited).estado, 1);
}

TEST(ServerMatches, InvitationsAnswerTheListsAndTheNewMatchAndTwoRandomPlayersMeet) {
    World w;
    const Player ana = w.signUp("ana");
    const Player beto = w.signUp("beto");
    Reply created = w.send({{"idioma", std::string("es")}, {"idUsuario", ana.id}, {"nombre", ana.name},
                            {"idJugador2", beto.id}, {"accion", std::string("partida_usuario")}},
                           ana);
    ASSERT_TRUE(created.accepted());
    EXPECT_EQ(created.mensaje(), "crear_partida");
    const std::string id = created.text("idPartida");
    // The kind of pending match depends on who looks: "1" for the one who invited and "2" for the
    // one invited. A random match still waiting for an opponent has "0".
    EXPECT_EQ(created.text("tipoPendiente"), "1");
    // The reply to the new match already holds the updated lists, so the client need not ask for
    // them.
    EXPECT_EQ(idsIn(created, "listaJugadasPendientes"), std::vector<std::string>{id});
    EXPECT_TRUE(created.doc.HasMember("jugador2"));
    EXPECT_EQ(created.text("nombreContrincante"), "beto");
    Reply invited = w.send(lists(beto), beto);
    ASSERT_EQ(invited["listaJugadasPendientes"].Size(), 1u);
    EXPECT_STREQ(invited["listaJugadasPendientes"][0]["tipoPendiente"].GetString(), "2");
    // Ana sent the invitation. If she could accept it too, matches would start without the other
    // player's consent.
    EXPECT_EQ(w.send(onMatch("aceptar_partida", std::stoll(id), ana), ana).mensaje(), "error_accion_partida")
        << "only the invited player accepts";
    // Inviting oneself is answered as if the user had not been found.
    EXPECT_EQ(w.send({{"idioma", std::string("es")}, {"idUsuario", ana.id}, {"nombre", ana.name}, {"idJugador2", ana.id},
                      {"accion", std::string("partida_usuario")}},
                     ana)
                  .mensaje(),
              "error_buscar_usuario");

    auto random = [&](const Player& p) {
        return w.send({{"idUsuario", p.id}, {"nombre", p.name}, {"idioma", std::string("es")},
                       {"accion", std::string("partida_aleatoria")}},
                      p);
    };
    const int64_t waiting = random(ana).integer("idPartida");
    // Asking again gives back the match that is already waiting instead of opening another.
    EXPECT_EQ(random(ana).integer("idPartida"), waiting) << "one waiting random match at a time";
    // Beto's request does not open a match of his own: it joins the one Ana has waiting.
    Reply met = random(beto);
    EXPECT_EQ(met.integer("idPartida"), waiting);
    // The one who joins plays first here, while a robot that joins leaves the first turn to the
    // player.
    EXPECT_EQ(met.integer("tuturno"), 1);
    // For Ana the match is in the list of those waiting for the opponent. The list holds only this
    // id, as the unanswered invitation stays among the pending ones.
    EXPECT_EQ(idsIn(w.send(lists(ana), ana), "listaJugadasOtro"), std::vector<std::string>{std::to_string(waiting)});

    // Consecutive matches get different roscos.
    EXPECT_NE(w.match(std::stoll(id)).rosco, w.match(waiting).rosco);
}

TEST(ServerSocial, FriendsRivalsSearchAndChat) {
    World w;
    const Player ana = w.signUp("ana");
    const Player beto = w.signUp("beto");
    // Her name contains the two wildcards of SQL's LIKE, for the search further down.
    const Player bea = w.signUp("bea_%");
    EXPECT_TRUE(w.send({{"idUsuario", ana.id}, {"idNuevoAmigo", beto.id}, {"accion", std::string("nuevo_amigo")}}, ana)
                    .accepted());
    EXPECT_TRUE(w.send({{"idUsuario", ana.id}, {"idNuevoEnemigo", bea.id}, {"accion", std::string("nuevo_enemigo")}}, ana)
                    .accepted());
    Reply friends = w.send({{"idUsuario", ana.id}, {"accion", std::string("listar_amigos")}}, ana);
    ASSERT_EQ(friends["listaAmigosEncontrados"].Size(), 1u);
    EXPECT_STREQ(friends["listaAmigosEncontrados"][0]["idUsuario"].GetString(), std::to_string(beto.id).c_str());
    EXPECT_TRUE(friends["listaAmigosEncontrados"][0].HasMember("idFB"));
    // Rivals have a list of their own, so Bea is here and not among the friends, whose single
    // entry is Beto.
    Reply rivals = w.send({{"idUsuario", ana.id}, {"accion", std::string("listar_enemigos")}}, ana);
    ASSERT_EQ(rivals["listaEnemigosEncontrados"].Size(), 1u);
    EXPECT_STREQ(rivals["listaEnemigosEncontrados"][0]["nombre"].GetString(), "bea_%");

    // Gathers the names in a set, so the checks do not depend on the order of the results.
    auto search = [&](const char* text) {
        std::set<std::string> names;
        Reply r = w.send({{"nombre", std::string(text)}, {"idUsuario", ana.id}, {"accion", std::string("buscar_posibles_amigos")}},
                         ana);
        for (const auto& u : r["listaUsuariosEncontrados"].GetArray()) names.insert(u["nombre"].GetString());
        return names;
    };
    // Part of a name is enough, and case does not matter.
    EXPECT_EQ(search("BET"), (std::set<std::string>{"beto"}));
    // Taken as LIKE wildcards, "_%" would match every name that is not empty, and Beto would be
    // found as well.
    EXPECT_EQ(search("_%"), (std::set<std::string>{"bea_%"})) << "wildcards are matched as they are";
    EXPECT_EQ(search("ana"), std::set<std::string>{}) << "never the caller";

    auto say = [&](const Player& from, const Player& to, const char* text) {
        return w.send({{"idUsuario", from.id}, {"texto", std::string(text)}, {"esMio", int64_t(1)}, {"idAmigo", to.id},
                       {"accion", std::string("guardar_chat_nuevo")}},
                      from);
    };
    // Beto answers from the match they share; Ana writes to her friend.
    const int64_t id = w.openMatch(ana, beto);
    say(ana, beto, "hola");
    Reply chat = say(beto, ana, "¿qué tal?");
    // Saving a line returns the whole conversation, with the lines of both players.
    ASSERT_EQ(chat["listaComentarios"].Size(), 2u);
    EXPECT_STREQ(chat["listaComentarios"][0]["texto"].GetString(), "¿qué tal?") << "newest first";
    EXPECT_STREQ(chat["listaComentarios"][1]["idUsuario"].GetString(), std::to_string(ana.id).c_str());
    EXPECT_EQ(say(ana, beto, "   ").mensaje(), "error_peticion");
    // The count is for the caller: Beto wrote to Ana, and she has not opened the chat.
    EXPECT_EQ(w.send(onMatch("info_partida", id, ana), ana).integer("chat"), 1) << "Beto's line is unread";
    // Asking for the conversation is what marks its lines as read, so the same request about the
    // match then gives 0.
    w.send({{"idUsuario", ana.id}, {"idAmigo", beto.id}, {"accion", std::string("mostrar_chat_nuevo")}}, ana);
    EXPECT_EQ(w.send(onMatch("info_partida", id, ana), ana).integer("chat"), 0);

    // Ten lines in any 30 s: the eleventh waits; the other player's lines count apart.
    for (int i = 1; i < 10; ++i) EXPECT_TRUE(say(ana, beto, "otra").accepted()) << i;
    // "hola" and the nine lines after it make ten, and the blank line that was refused does not
    // count. At 29,999 ms they are still inside the 30 seconds.
    w.advance(29999);
    EXPECT_EQ(say(ana, beto, "una más").mensaje(), "error_chat_rapido");
    EXPECT_TRUE(say(beto, ana, "tranquila").accepted());
    // Now 30,001 ms have passed. The ten lines were written at the same moment of the test's
    // clock, so they leave the window together.
    w.advance(2);
    EXPECT_TRUE(say(ana, beto, "ya").accepted()) << "the first line is 30 s old";
}

TEST(ServerSocial, RankingsPlaceEveryUserAndTheFriendsTableCountsTheirMatches) {
    World w;
    const Player ana = w.signUp("ana");
    const Player beto = w.signUp("beto");
    const int64_t id = w.openMatch(ana, beto);
    // Ana is the slower one in the minigames but has 20 hits against 5 in the rosco, and the rosco
    // gives her the match.
    w.playMinigames(id, ana, beto, 20, 2);
    w.send(rosco(id, ana, 20, 1), ana);
    w.send(rosco(id, beto, 5, 10), beto);
    // They become friends after the match, and the friends' table below still counts it.
    w.send({{"idUsuario", ana.id}, {"idNuevoAmigo", beto.id}, {"accion", std::string("nuevo_amigo")}}, ana);

    // Neither player has reported seeing the result, so the win counts as soon as it is decided,
    // without waiting for the match to close.
    Reply won = w.send({{"idUsuario", beto.id}, {"accion", std::string("obtener_estadis_top_ganadas")}}, beto);
    EXPECT_STREQ(won["listaNombres"][0].GetString(), "ana");
    EXPECT_STREQ(won["listaNumPartidasGanadas"][0].GetString(), "1");
    // Robots have a place in the ranking like any other user.
    EXPECT_EQ(won.integer("totalUsu"), 5) << "three robots and two players";
    EXPECT_GT(won.integer("posicionUsuario"), 1);
    Reply percent = w.send({{"idUsuario", ana.id}, {"accion", std::string("obtener_estadis_top_porcentaje")}}, ana);
    EXPECT_EQ(percent.integer("posicionUsuario"), 1);
    // One win in one finished match is 100 per cent.
    EXPECT_STREQ(percent["listaNumPartidasGanadas"][0].GetString(), "100");
    Reply friends = w.send({{"idUsuario", ana.id}, {"accion", std::string("obtener_estadis_ganadas_perdidas_amigos")}}, ana);
    ASSERT_EQ(friends["listaNombres"].Size(), 1u);
    // Counted from the caller's side: Ana won one match against Beto and lost none.
    EXPECT_STREQ(friends["listaNumGanadas"][0].GetString(), "1");
    EXPECT_STREQ(friends["listaNumPerdidas"][0].GetString(), "0");
}

TEST(ServerWords, TheBankHasTenFullRoscosAndEveryRoundsListInItsShape) {
    const srv::WordBank& bank = srv::WordBank::shared();
    // Compared with an empty list rather than tested for emptiness, so that a failure prints the
    // problems found.
    EXPECT_EQ(bank.problems(), std::vector<std::string>{});
    EXPECT_GE(bank.roscos.size(), 10u);

    World w;
    const Player ana = w.signUp("ana");
    const Player beto = w.signUp("beto");
    Reply m = w.send(onMatch("info_partida", w.openMatch(ana, beto), ana), ana);
    auto onlyIn = [](const std::string& word, char low, char high) {
        // all_of is true for an empty range, so the emptiness has to be checked apart. The
        // comparison goes byte by byte, and the bytes of an accented letter or an Ñ in UTF-8 fall
        // outside both ranges used here.
        return !word.empty() && std::all_of(word.begin(), word.end(), [&](char c) { return c >= low && c <= high; });
    };
    ASSERT_EQ(m["rosco"].Size(), 24u);
    for (const auto& q : m["rosco"].GetArray()) {
        EXPECT_TRUE(onlyIn(q["palabra"].GetString(), 'A', 'Z')) << q["palabra"].GetString();
        // The flag comes as the text "1" or "0", not as a number or a boolean.
        EXPECT_TRUE(std::string(q["empieza"].GetString()) == "1" || std::string(q["empieza"].GetString()) == "0");
    }
    EXPECT_GE(m["juego1"]["palabras"].Size(), 10u);
    EXPECT_EQ(m["juego3"]["palabras"].Size(), 10u);
    // These two games both draw on themed word lists, and one match must not get the same theme
    // twice.
    EXPECT_STRNE(m["juego1"]["tema"].GetString(), m["juego3"]["tema"].GetString());
    ASSERT_EQ(m["juego4"].Size(), 10u);
    // This game's words are in lower case, unlike those of the rosco and of juego6.
    for (const auto& q : m["juego4"].GetArray()) EXPECT_TRUE(onlyIn(q["palabra"].GetString(), 'a', 'z'));
    EXPECT_EQ(m["juego5"].Size(), 12u);
    ASSERT_EQ(m["juego6"].Size(), 9u);
    for (const auto& q : m["juego6"].GetArray()) {
        EXPECT_TRUE(onlyIn(q["palabra"].GetString(), 'A', 'Z'));
        EXPECT_GE(std::strlen(q["palabra"].GetString()), 3u);
    }
    std::set<std::string> games;
    for (const auto& g : m["minijuegos"].GetArray()) games.insert(g.GetString());
    // A set drops repeated entries, so a size of four means that the match has four different
    // minigames.
    EXPECT_EQ(games.size(), 4u);
}

TEST(ServerMessages, EveryMessageTheServerSendsIsAKeyOfTheStringTable) {
    const eng::Value table = eng::plist::parseFile(STRING_TABLE);
    // Without a table of keys the lookups below would mean nothing, so the test stops here if the
    // file did not give one.
    ASSERT_EQ(table.type(), eng::Value::Type::Map);
    namespace k = srv::key;
    // The keys come from the server's own constants, so a changed constant is looked up under its
    // new text. A message added to the server has to be added to this list by hand.
    for (const char* key : {k::kBadRequest, k::kOldToken, k::kLogin, k::kMatch, k::kMatchAction, k::kNewMatch,
                            k::kUserNotFound, k::kNameLength, k::kNameTaken, k::kFields, k::kMail, k::kFacebook,
                            k::kBell, k::kRecovery, k::kChatRate, "ERROR_CONEXION"})
        EXPECT_FALSE(table[key].asString().empty()) << key;
}

}  // namespace
