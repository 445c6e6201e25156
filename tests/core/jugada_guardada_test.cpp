// The saved play: stored under the match id, its match read back, and sent again with the session of the moment
// while every other member keeps its value and place.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "core/BDLocal.h"
#include "core/Jugada.h"
#include "core/JugadaGuardada.h"
#include "tests/support/Harness.h"
#include "tests/support/ScriptedHttp.h"

namespace {

struct JugadaGuardadaTest : ::testing::Test {
    void SetUp() override {
        BDLocal::setStringForKey(BDLocal::BD_LOCAL_UID, "dev-1");
        BDLocal::setStringForKey(BDLocal::BD_LOCAL_TOKEN, "tok-1");
    }
    test::Harness h;
    std::shared_ptr<test::ScriptedHttp> http = test::ScriptedHttp::install();
};

TEST_F(JugadaGuardadaTest, TheRequestsOfAPlayMemberByMember) {
    EXPECT_EQ(Jugada::textoMinijuego("p-1", 7, 3, 12),
              R"({"idPartida":"p-1","idUsuario":7,"ronda":3,"segundos":12,"accion":"toma_jugada",)"
              R"("version":"2","deviceID":"dev-1","token":"tok-1"})");
    EXPECT_EQ(Jugada::textoRosco("p-1", 7, 20, 4, "toma_rosco_jugar_solo"),
              R"({"idPartida":"p-1","idUsuario":7,"aciertos":20,"fallos":4,"ronda":5,)"
              R"("accion":"toma_rosco_jugar_solo","version":"2","deviceID":"dev-1","token":"tok-1"})");
}

TEST_F(JugadaGuardadaTest, SavedReadAndClearedUnderItsMatchId) {
    const std::string texto = Jugada::textoMinijuego("p-1", 7, 3, 12);
    JugadaGuardada::guardar("p-1", texto);
    EXPECT_EQ(JugadaGuardada::leer("p-1"), texto);
    EXPECT_EQ(JugadaGuardada::leer("p-2"), "");
    EXPECT_EQ(JugadaGuardada::idPartidaDe(texto), "p-1");
    JugadaGuardada::borrar("p-1");
    EXPECT_EQ(JugadaGuardada::leer("p-1"), "");
    EXPECT_FALSE(JugadaGuardada::enviar("p-1", {}));
    EXPECT_EQ(http->count(), 0u);
}

TEST_F(JugadaGuardadaTest, ASendAgainCarriesTheCurrentSessionAndNothingElseChanges) {
    struct Caso {
        const char* guardado;
        const char* enviado;
    } casos[] = {
        {R"({"idPartida":"p-1","idUsuario":7,"ronda":3,"segundos":12,"accion":"toma_jugada","version":"2","deviceID":"dev-0","token":"tok-0"})",
         R"({"idPartida":"p-1","idUsuario":7,"ronda":3,"segundos":12,"accion":"toma_jugada","version":"2","deviceID":"dev-1","token":"tok-2"})"},
        // Without the session members they are added at the end.
        {R"({"idPartida":"p-1","segundos":1})",
         R"({"idPartida":"p-1","segundos":1,"deviceID":"dev-1","token":"tok-2"})"},
        // A text that is no JSON object goes out as it is.
        {"no es json", "no es json"},
        {"[1,2]", "[1,2]"},
    };
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_TOKEN, "tok-2");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.guardado);
        JugadaGuardada::guardar("p-1", c.guardado);
        EXPECT_EQ(JugadaGuardada::conSesionActual(c.guardado), c.enviado);
        const size_t antes = http->count();
        EXPECT_TRUE(JugadaGuardada::enviar("p-1", {}));
        h.step();
        ASSERT_EQ(http->count(), antes + 1);
        EXPECT_EQ(http->at(antes).body, c.enviado);
        EXPECT_EQ(JugadaGuardada::leer("p-1"), c.guardado);  // the store keeps what was saved
        if (http->at(antes).state == test::ScriptedHttp::State::Pending) http->answer(antes, "{}");
        h.step(2);
    }
    EXPECT_EQ(JugadaGuardada::idPartidaDe("no es json"), "");
    EXPECT_EQ(JugadaGuardada::idPartidaDe(R"({"idPartida":5})"), "");
}

// Whoever is left to read the reply: an accepted play, or one refused for good, is cleared; any other outcome
// keeps it, and so does a newer play saved meanwhile.
TEST_F(JugadaGuardadaTest, ASendClearsThePlayOnceTheServerHasItOrRefusesItForGood) {
    struct Caso {
        const char* nombre;
        std::optional<std::string> respuesta;  // none: the transfer fails
        bool borrada;
    } casos[] = {
        {"accepted", R"({"correcto":"true"})", true},
        {"round closed", R"({"correcto":"false","mensaje":"error_accion_partida"})", true},
        {"no such match", R"({"correcto":"false","mensaje":"error_info_partida"})", true},
        {"busy", R"({"correcto":"false","mensaje":"servidor_ocupado"})", false},
        {"bad request", R"({"correcto":"false","mensaje":"error_peticion"})", false},
        {"old session", R"({"correcto":"false","mensaje":"old_token"})", false},
        {"not json", "<html>", false},
        {"no transfer", std::nullopt, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        for (bool otraGuardada : {false, true}) {
            JugadaGuardada::guardar("p-1", R"({"idPartida":"p-1","segundos":1})");
            bool llamada = false;
            ASSERT_TRUE(JugadaGuardada::enviar("p-1", [&](eng::HttpClient*, eng::HttpResponse*) { llamada = true; }));
            h.step();
            if (otraGuardada) JugadaGuardada::guardar("p-1", R"({"idPartida":"p-1","segundos":4})");
            const size_t i = http->count() - 1;
            if (c.respuesta)
                http->answer(i, *c.respuesta);
            else
                http->fail(i);
            h.step(2);
            EXPECT_TRUE(llamada);
            EXPECT_EQ(JugadaGuardada::leer("p-1").empty(), c.borrada && !otraGuardada) << otraGuardada;
        }
    }
}

// Every match with a play of its own in the store, and nothing else stored.
TEST_F(JugadaGuardadaTest, ThePendingPlaysAreTheStoredPlaysOfTheirOwnMatch) {
    JugadaGuardada::guardar("p-1", R"({"idPartida":"p-1","segundos":1})");
    JugadaGuardada::guardar("p-2", R"({"idPartida":"p-2","aciertos":3})");
    JugadaGuardada::guardar("p-3", "");
    JugadaGuardada::guardar("p-4", R"({"idPartida":"otra"})");
    BDLocal::setStringForKey("CHAT_LOCAL_DATOS", R"({"texto":"hola"})");
    std::vector<std::string> ids;
    for (const auto& [id, texto] : JugadaGuardada::pendientes()) {
        ids.push_back(id);
        EXPECT_EQ(texto, JugadaGuardada::leer(id));
    }
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::string>{"p-1", "p-2"}));
}

}  // namespace
