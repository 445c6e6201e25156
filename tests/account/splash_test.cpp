// The application started cold: the splash's half second, then the entry screen with the device identity asked
// for (nobody signed in), or the notified match or the main screen (signed in), also when the Java side is silent.
#include "account/PantallaEntrada.h"
#include "core/PantallaSplash.h"
#include "core/PuentePlataforma.h"
#include "tests/account/CuentaPrueba.h"
#include "tests/support/PartidaAbierta.h"

namespace {

using test::CuentaTest;

constexpr double FRAME = 1.0 / 60;
const eng::ValueMap IDENTIDAD{{"locale", "ES"}, {"UID", "uid-1234"}};

class SplashTest : public CuentaTest {
protected:
    // The launch, and the game time from which the splash runs.
    double arrancarEn() {
        eng::Scene* antes = h.scene();
        arrancar();
        const auto t = hastaQue([&] { return h.scene() != antes && pantalla<PantallaSplash>() != nullptr; });
        EXPECT_TRUE(t);
        return t.value_or(0);
    }
    bool enEntrada() const {
        return pantalla<PantallaEntrada>() != nullptr && !eng::Director::instance().isFading();
    }
    static bool gruposplash(const char* nombre) {
        return PuentePlataforma::estaRegistrado("PantallaSplashSelectors", nombre);
    }
};

TEST_F(SplashTest, NobodySignedInTheSplashAsksForTheDeviceAndFadesToTheEntryScreen) {
    java->answer("getUID", "getUID", IDENTIDAD);
    const double t0 = arrancarEn();
    auto* splash = pantalla<PantallaSplash>();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(registrado("splash"));
    test::comprobarHijos(splash, {test::imagen("splash.jpg", {240, 400})});
    EXPECT_EQ(splash->getChildren().front()->getLocalZOrder(), 0);
    h.step();
    captura("cuenta_splash");

    ASSERT_TRUE(hastaQue([&] { return java->count("getUID") == 1; }));
    EXPECT_NEAR(java->last("getUID")->t - t0, 0.5, FRAME);
    EXPECT_TRUE(java->last("getUID")->params.isNull());
    EXPECT_EQ(java->count("mirarNotificacion"), 0u);
    EXPECT_TRUE(h.director().isFading());

    const auto entra = hastaQue([&] { return enEntrada(); });
    ASSERT_TRUE(entra);
    EXPECT_NEAR(*entra - t0, 1.0, FRAME);
    aterrizar();
    EXPECT_TRUE(registrado("destruye splash"));
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_PAIS), "ES");
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_UID), "uid-1234");
    EXPECT_TRUE(registrado("locale ES"));
    EXPECT_TRUE(registrado("UID uid-1234"));
    EXPECT_TRUE(registrado("pais ES"));
    EXPECT_FALSE(gruposplash("getUID"));
}

// A stored id of 0 (first-run defaults) or -1 (after a log-out) is nobody.
TEST_F(SplashTest, AStoredIdOfZeroOrMinusOneGoesToTheEntryScreen) {
    for (int id : {0, -1}) {
        SCOPED_TRACE(id);
        java->clearMessages();
        BDLocal::setIntForKey(BDLocal::BD_LOCAL_ID_USUARIO, id);
        arrancarEn();
        ASSERT_TRUE(hastaQue([&] { return enEntrada(); }));
        EXPECT_EQ(java->count("getUID"), 1u);
        EXPECT_EQ(java->count("mirarNotificacion"), 0u);
    }
}

// The identity is not lost when it comes after the splash has gone: the entry screen takes it.
TEST_F(SplashTest, ADeviceIdentityThatComesAfterTheSplashIsGoneIsStoredAllTheSame) {
    arrancar();
    ASSERT_TRUE(hastaQue([&] { return enEntrada(); }));
    aterrizar();
    ASSERT_TRUE(registrado("destruye splash"));
    EXPECT_TRUE(gruposplash("getUID"));

    java->send("getUID", IDENTIDAD);
    aterrizar();
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_UID), "uid-1234");
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_PAIS), "ES");
    EXPECT_FALSE(gruposplash("getUID"));

    // The next request carries it.
    h.tap(h.findAllByImage("sec.png").at(2));
    ASSERT_EQ(http->count(), 1u);
    EXPECT_EQ(http->at(0).text("deviceID"), "uid-1234");
}

// With the identity stored already, the entry screen waits for none.
TEST_F(SplashTest, TheEntryScreenWaitsForNoIdentityWhenOneIsStored) {
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_UID, "uid-antiguo");
    abrir<PantallaEntrada>();
    EXPECT_FALSE(gruposplash("getUID"));
}

TEST_F(SplashTest, AnIdentityThatIsNoMapStoresNothingAndRequestsCarryAnEmptyDevice) {
    java->answer("getUID", "getUID", eng::Value("sin-mapa"));
    arrancar();
    ASSERT_TRUE(hastaQue([&] { return enEntrada(); }));
    aterrizar();
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_UID), "");
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_PAIS), "");
    EXPECT_FALSE(gruposplash("getUID"));  // answered once, by the splash

    h.tap(h.findAllByImage("sec.png").at(2));
    ASSERT_EQ(http->count(), 1u);
    const rapidjson::Document cuerpo = http->at(0).json();
    ASSERT_TRUE(cuerpo.HasMember("deviceID"));
    EXPECT_STREQ(cuerpo["deviceID"].GetString(), "");
}

// Signed in, the splash asks for a pending notification and stays until the answer: none pending fades to the
// main screen in 0.5 s; a notification opens its match, or the main screen, at once.
TEST_F(SplashTest, SignedInTheNotificationDecidesWhereThePlayerGoes) {
    struct Caso {
        const char* nombre;
        eng::Value respuesta;
        const char* camino;  // the screen it goes to
        double fundido;      // through black, in seconds
        std::vector<std::string> lineas;
    };
    const Caso casos[] = {
        {"none pending", eng::Value(), "PantallaPrincipal", 0.5, {}},
        {"a match",
         eng::ValueMap{{"ID_PARTIDA", "4242"}, {"ID_JUGADOR", "9"}, {"datosPartida", "{}"}},
         "PantallaPartida",
         0,
         {"PARAM_ID_PARTIDA 4242", "ID_JUGADOR 9", "datosPartida {}"}},
        {"a map without a match",
         eng::ValueMap{{"ID_JUGADOR", "9"}},
         "PantallaPrincipal",
         0,
         {"PARAM_ID_PARTIDA ", "datosPartida "}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        eng::LogSink::instance().clear();
        java->clearMessages();
        iniciarSesion();
        const double t0 = arrancarEn();
        ASSERT_TRUE(hastaQue([&] { return java->count("mirarNotificacion") == 1; }));
        EXPECT_NEAR(java->last("mirarNotificacion")->t - t0, 0.5, FRAME);
        EXPECT_TRUE(java->last("mirarNotificacion")->params.isNull());
        EXPECT_EQ(java->count("getUID"), 0u);
        EXPECT_TRUE(gruposplash("recibirNotificacion"));
        h.advance(1);
        EXPECT_NE(pantalla<PantallaSplash>(), nullptr);  // waiting for the answer

        const eng::Scene* splash = h.scene();
        java->send("recibirNotificacion", c.respuesta);
        // The splash leaves: through black, or at the end of that frame.
        const auto fundiendo = hastaQue([&] { return h.director().isFading() || h.scene() != splash; }, 1);
        ASSERT_TRUE(fundiendo);
        EXPECT_EQ(h.director().isFading(), c.fundido > 0);
        const auto llega = hastaQue([&] {
            const eng::Scene* escena = h.scene();
            return !h.director().isFading() && escena && !escena->getChildren().empty() &&
                   escena->getChildren().front()->typeName() == c.camino;
        });
        ASSERT_TRUE(llega);
        EXPECT_NEAR(*llega - *fundiendo, c.fundido, 2 * FRAME);
        if (std::string(c.camino) == "PantallaPartida") {
            EXPECT_NE(test::partidaAbierta("4242"), nullptr);
        }
        aterrizar();
        EXPECT_TRUE(registrado("PantallaSplash::recibirNotificacion"));
        for (const std::string& linea : c.lineas) EXPECT_TRUE(registrado(linea)) << linea;
        EXPECT_FALSE(gruposplash("recibirNotificacion"));
    }
}

// A Java side that never answers does not keep a signed-in player on the splash.
TEST_F(SplashTest, SignedInWithTheJavaSideSilentTheSplashGoesToTheMainScreenAfterFiveSeconds) {
    iniciarSesion();
    const double t0 = arrancarEn();
    ASSERT_TRUE(hastaQue([&] { return java->count("mirarNotificacion") == 1; }));
    const auto sale = hastaQue([&] { return fueAPrincipal(); });
    ASSERT_TRUE(sale);
    EXPECT_NEAR(*sale - t0, 5.5, FRAME);
    EXPECT_FALSE(gruposplash("recibirNotificacion"));

    // A late answer reaches nobody.
    java->send("recibirNotificacion", eng::ValueMap{{"ID_PARTIDA", "4242"}});
    aterrizar();
    EXPECT_FALSE(registrado("PantallaSplash::recibirNotificacion"));
    EXPECT_EQ(test::partidaAbierta(), nullptr);
}

}  // namespace
