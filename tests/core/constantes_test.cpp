// The protocol constants: endpoint and link settings, their defaults and the reset that restores them.
#include <gtest/gtest.h>

#include <string>

#include "core/Constantes.h"
#include "engine/base/Reset.h"

namespace {

// The size is compared first because the subtraction is unsigned: with a text shorter than the
// ending it would wrap to a huge position, and compare would throw.
bool terminaEn(const std::string& texto, const std::string& final) {
    return texto.size() >= final.size() && texto.compare(texto.size() - final.size(), final.size(), final) == 0;
}

TEST(Constantes, EndpointsDefaultToLoopbackOverHttpsWithTheirPaths) {
    // With the search limited to position 0, rfind works as a test for the beginning of the text.
    // The port is left open, as only the host and the path are checked.
    EXPECT_EQ(Constantes::SERVER().rfind("https://127.0.0.1", 0), 0u);
    EXPECT_TRUE(terminaEn(Constantes::SERVER(), "/peticion.php"));
    // The notice carries the sign-in token: never in clear.
    EXPECT_EQ(Constantes::SERVER_ZUBERANTO().rfind("https://127.0.0.1", 0), 0u);
    EXPECT_TRUE(terminaEn(Constantes::SERVER_ZUBERANTO(), "/aviso_tarun.php"));
    EXPECT_STREQ(Constantes::VERSION_JUEGO, "2");
    EXPECT_FALSE(Constantes::LOGANDO_FB);
}

TEST(Constantes, SettingsChangeAndTheResetHookRestoresThemAndClearsTheLogInFlag) {
    Constantes::setServer("https://juego.example:9000/peticion.php");
    Constantes::setServerZuberanto("https://aviso.example/aviso_tarun.php");
    Constantes::setUrlMarketAndroid("market://x");
    Constantes::setUrlFacebook("https://f.example");
    Constantes::setUrlTwitter("https://t.example");
    // A flag left at true would make the application ignore every return to the foreground, so the
    // reset has to clear it together with the addresses.
    Constantes::LOGANDO_FB = true;
    EXPECT_EQ(Constantes::SERVER(), "https://juego.example:9000/peticion.php");
    EXPECT_EQ(Constantes::SERVER_ZUBERANTO(), "https://aviso.example/aviso_tarun.php");
    EXPECT_EQ(Constantes::URL_MARKET_ANDROID(), "market://x");
    EXPECT_EQ(Constantes::URL_FACEBOOK(), "https://f.example");
    EXPECT_EQ(Constantes::URL_TWITTER(), "https://t.example");

    eng::runResetHooks();
    EXPECT_TRUE(terminaEn(Constantes::SERVER(), "/peticion.php"));
    EXPECT_EQ(Constantes::SERVER().rfind("https://127.0.0.1", 0), 0u);
    // The default links are not pinned to a text: it is enough that the changed value is gone and
    // that the other two are not empty.
    EXPECT_NE(Constantes::URL_MARKET_ANDROID(), "market://x");
    EXPECT_FALSE(Constantes::URL_FACEBOOK().empty());
    EXPECT_FALSE(Constantes::URL_TWITTER().empty());
    EXPECT_FALSE(Constantes::LOGANDO_FB);
}

// The texts are what counts, not the names. Bringing "toma_jugada" into line with
// ACCION_TOMA_RESPUESTA would change the protocol, so these checks guard against a well-meant
// tidy-up.
TEST(Constantes, ActionNamesThatDoNotFollowTheirConstants) {
    EXPECT_STREQ(Constantes::ACCION_TOMA_RESPUESTA, "toma_jugada");
    EXPECT_STREQ(Constantes::ACCION_LISTAR_AMIGOS_MESTOLINA, "listar_amigos_zuberanto");
    EXPECT_STREQ(Constantes::ACCION_LISTAR_PARTIDAS_TERMINADAS, "listado_partidas_terminadas_unico");
    EXPECT_EQ(Constantes::ESTADO_PARTIDA_RENDIDA, 3);
    EXPECT_EQ(Constantes::ESTADO_PARTIDA_CADUCADA, 4);
    EXPECT_EQ(Constantes::GRIS, (eng::Color3B{50, 50, 50}));
}

}  // namespace
