// Facebook log-in and sharing on a bare screen, with the scripted Java layer and server: the link and its
// record on the server, the log-in that fails or answers no map, the refused link, the Facebook-friends screen
// after a link made from it, the screenshot share with its header, a share answered null, and a failed capture.
#include <string>
#include <vector>

#include "core/Aplicacion.h"
#include "core/Constantes.h"
#include "core/PuentePlataforma.h"
#include "engine/resources/FileUtils.h"
#include "lobby/PantallaNuevaPartidaAmigosFB.h"
#include "platform/DesktopJava.h"
#include "tests/dialogs/DialogosPrueba.h"
#include "tests/support/TestEnvironment.h"

namespace {

using test::DialogosTest;
using test::miembros;

constexpr int YO = test::ID_JUGADOR;
const eng::Vec2 CABECERA(240, 762);

const eng::ValueMap IDENTIDAD{
    {"idFB", "fb-1001"}, {"nombre", "Ana Ruiz"}, {"email", "ana@example.com"}, {"accessToken", "EAAB-secreto"}};
const char* const ENLAZADO = R"({"correcto":"true","idFB":"fb-1001"})";

class FacebookTest : public DialogosTest {
protected:
    void SetUp() override {
        DialogosTest::SetUp();
        iniciarSesion();
        abrirPantalla();
    }

    void responder(const std::string& cuerpo) {
        const auto p = http->firstPending();
        ASSERT_TRUE(p.has_value());
        http->answer(p->index, cuerpo);
        aterrizar();
    }
    std::vector<test::ScriptedHttp::Request> enlaces() const { return test::deAccion(*http, "guardar_id_fb"); }
    std::string idFB() const { return BDLocal::getStringForKey(BDLocal::BD_LOCAL_ID_FB); }
    bool registrado(const char* grupo, const char* nombre) const {
        return PuentePlataforma::estaRegistrado(grupo, nombre);
    }
    std::string captura() const { return eng::FileUtils::getWritablePath() + Alertas::FICHERO_CAPTURA; }
};

// The whole road from a share tap without a linked account: log-in, the server's record, the capture, the share.
TEST_F(FacebookTest, AShareWithoutALinkLinksFirstThenShares) {
    java->answer("loginFB", "loginFBCompleto", IDENTIDAD);
    pantalla->compartirPantalla(CABECERA, 50);

    ASSERT_EQ(java->count("loginFB"), 1u);
    EXPECT_TRUE(java->last("loginFB")->params.isNull());
    EXPECT_TRUE(pantalla->hayCargando);
    EXPECT_TRUE(Constantes::LOGANDO_FB);
    EXPECT_TRUE(registrado("AlertasFBSelectors", "loginFBCompleto"));
    EXPECT_TRUE(registrado("AlertasFBSelectors", "loginFBError"));
    EXPECT_EQ(h.findByImage("cabecera_texto.png"), nullptr);  // the header goes up only with a link

    aterrizar();
    EXPECT_FALSE(Constantes::LOGANDO_FB);
    EXPECT_FALSE(registrado("AlertasFBSelectors", "loginFBCompleto"));
    EXPECT_FALSE(registrado("AlertasFBSelectors", "loginFBError"));
    EXPECT_TRUE(pantalla->hayCargando);  // until the server's reply
    const auto enlace = enlaces();
    ASSERT_EQ(enlace.size(), 1u);
    EXPECT_EQ(enlace[0].url, Constantes::SERVER());
    EXPECT_EQ(miembros(enlace[0]), (std::vector<std::string>{"idFb", "idUsuario", "nombre", "mail", "accion",
                                                             "tokenFB", "version", "deviceID", "token"}));
    EXPECT_EQ(enlace[0].text("idFb"), "fb-1001");
    EXPECT_EQ(enlace[0].json()["idUsuario"].GetInt(), YO);
    EXPECT_EQ(enlace[0].text("nombre"), "Ana Ruiz");
    EXPECT_EQ(enlace[0].text("mail"), "ana@example.com");
    EXPECT_EQ(enlace[0].text("tokenFB"), "EAAB-secreto");
    EXPECT_TRUE(eng::LogSink::instance().contains("idFB fb-1001"));
    EXPECT_FALSE(eng::LogSink::instance().contains("EAAB-secreto"));
    EXPECT_EQ(java->count("compartirFBcaptura"), 0u);

    responder(ENLAZADO);
    EXPECT_EQ(idFB(), "fb-1001");
    ASSERT_EQ(java->count("compartirFBcaptura"), 1u);
    EXPECT_EQ(java->last("compartirFBcaptura")->params,
              eng::Value(eng::ValueMap{{"texto", T("TXT_COMPARTIR_RESULTADO")}}));
    ASSERT_EQ(java->count("trackGoogleAnalytics"), 1u);
    EXPECT_EQ(java->last("trackGoogleAnalytics")->params["myId"].asString(), "COMPARTIR FB");
    EXPECT_TRUE(eng::FileUtils::isFileExist(captura()));
    EXPECT_TRUE(pantalla->hayCargando);
    EXPECT_TRUE(registrado("PantallaCompartir", "compartidoCorrecto"));

    java->send("compartidoCorrecto", eng::ValueMap{{"resul", 1}});
    aterrizar();
    EXPECT_FALSE(pantalla->hayCargando);
    EXPECT_FALSE(registrado("PantallaCompartir", "compartidoCorrecto"));
    EXPECT_NE(texto(T("COMPARTIR_JUEGO_CORRECTO")), nullptr);
    EXPECT_TRUE(hastaQue([&] { return texto(T("COMPARTIR_JUEGO_CORRECTO")) == nullptr; }, 1.9));
    EXPECT_EQ(java->count("loginFB"), 1u);
}

// With a link the share goes at once, its header picture on the screenshot; a share that did not happen says
// nothing; the header goes either way.
TEST_F(FacebookTest, AShareWithALinkCapturesAtOnceWithTheHeaderPicture) {
    for (int resul : {0, 1}) {
        SCOPED_TRACE(resul);
        abrirPantalla();
        java->clearMessages();
        BDLocal::setStringForKey(BDLocal::BD_LOCAL_ID_FB, "fb-1001");
        pantalla->compartirPantalla(CABECERA, 50);
        eng::Sprite* cabecera = h.findByImage("cabecera_texto.png");
        ASSERT_NE(cabecera, nullptr);
        EXPECT_EQ(pantalla->cabeceraCompartir, cabecera);
        EXPECT_EQ(cabecera->getParent(), pantalla);
        EXPECT_EQ(cabecera->getPosition(), CABECERA);
        EXPECT_EQ(cabecera->getLocalZOrder(), 50);

        aterrizar();
        EXPECT_EQ(java->count("loginFB"), 0u);
        EXPECT_TRUE(http->requests().empty());
        ASSERT_EQ(java->count("compartirFBcaptura"), 1u);

        java->send("compartidoCorrecto", eng::ValueMap{{"resul", resul}});
        aterrizar();
        EXPECT_EQ(h.findByImage("cabecera_texto.png"), nullptr);
        EXPECT_EQ(pantalla->cabeceraCompartir, nullptr);
        EXPECT_EQ(texto(T("COMPARTIR_JUEGO_CORRECTO")) != nullptr, resul != 0);
        EXPECT_FALSE(pantalla->hayCargando);
        EXPECT_FALSE(pantalla->hayPopup);
    }
}

// The log-in that fails, and one whose answer is no map, leave the screen usable with the same alert.
TEST_F(FacebookTest, ALogInThatFailsOrAnswersNoMapShowsTheFacebookAlert) {
    struct Caso {
        const char* nombre;
        const char* respuesta;
        eng::Value valor;
    } casos[] = {
        {"error", "loginFBError", eng::Value()},
        {"null", "loginFBCompleto", eng::Value()},
        {"text", "loginFBCompleto", eng::Value("fb-1001")},
        {"list", "loginFBCompleto", eng::Value(eng::ValueVector{eng::Value("fb-1001")})},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        abrirPantalla();
        java->answer("loginFB", c.respuesta, c.valor);
        pantalla->loginFB();
        aterrizar();
        EXPECT_FALSE(pantalla->hayCargando);
        EXPECT_FALSE(Constantes::LOGANDO_FB);
        EXPECT_FALSE(registrado("AlertasFBSelectors", "loginFBCompleto"));
        EXPECT_FALSE(registrado("AlertasFBSelectors", "loginFBError"));
        EXPECT_TRUE(pantalla->hayPopup);
        EXPECT_NE(texto(T("error_fb")), nullptr);
        EXPECT_TRUE(http->requests().empty());
        EXPECT_EQ(idFB(), "");
        asentar();
        h.tap(pantalla->btCerrar);
        esperarCierre();
        EXPECT_FALSE(pantalla->hayPopup);
    }
}

// A refused or failed record shows the alert of what was thrown, once: nothing is stored and nothing resent.
TEST_F(FacebookTest, ARefusedLinkShowsTheReplyAlertAndStoresNothing) {
    struct Caso {
        const char* cuerpo;  // null: a failed transfer
        const char* clave;
    } casos[] = {
        {R"({"correcto":"false","mensaje":"error_login"})", "error_login"},
        {nullptr, "ERROR_CONEXION"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.clave);
        abrirPantalla();
        const size_t antes = http->count();
        java->answer("loginFB", "loginFBCompleto", IDENTIDAD);
        pantalla->loginFB();
        aterrizar();
        ASSERT_EQ(http->count(), antes + 1);
        if (c.cuerpo)
            responder(c.cuerpo);
        else {
            http->fail(http->firstPending()->index);
            aterrizar();
        }
        EXPECT_FALSE(pantalla->hayCargando);
        EXPECT_TRUE(pantalla->hayPopup);
        EXPECT_NE(texto(T(c.clave)), nullptr);
        EXPECT_TRUE(eng::LogSink::instance().contains("ERROR no controlado"));
        EXPECT_EQ(idFB(), "");
        EXPECT_EQ(java->count("compartirFBcaptura"), 0u);
        h.advance(1);
        EXPECT_EQ(http->count(), antes + 1);
    }
}

// On the Facebook-friends screen a link opens that screen anew instead of sharing, marked as opened by a link.
TEST_F(FacebookTest, ALinkMadeFromTheFacebookFriendsScreenOpensIt) {
    java->answer("loginFB", "loginFBCompleto", IDENTIDAD);
    pantalla->fbAmigos = true;
    pantalla->loginFB();
    aterrizar();
    const eng::RefPtr<test::PantallaPrueba> antigua(pantalla);  // replaced by the reply
    responder(ENLAZADO);
    EXPECT_FALSE(pantalla->fbAmigos);
    EXPECT_EQ(idFB(), "fb-1001");
    EXPECT_EQ(java->count("compartirFBcaptura"), 0u);
    EXPECT_FALSE(pantalla->hayCargando);
    ASSERT_TRUE(hastaQue([&] { return h.findType<PantallaNuevaPartidaAmigosFB>() != nullptr; }, 1));
    // It asks for the friends with the id just stored.
    EXPECT_EQ(java->count("amigosFB"), 1u);
    EXPECT_EQ(java->count("loginFB"), 1u);
}

// The desktop's Java layer signs in with its test account, session token included.
TEST_F(FacebookTest, TheDesktopTestAccountLinksWithItsSessionToken) {
    platform::DesktopSettings ajustes;
    ajustes.facebook = platform::FacebookIdentity{"fb-2002", "Luis", "luis@example.com", "EAAB-escritorio"};
    PuentePlataforma::setCapaJava(std::make_shared<platform::DesktopJava>(ajustes));
    pantalla->loginFB();
    aterrizar();
    const auto enlace = enlaces();
    ASSERT_EQ(enlace.size(), 1u);
    EXPECT_EQ(enlace[0].text("idFb"), "fb-2002");
    EXPECT_EQ(enlace[0].text("tokenFB"), "EAAB-escritorio");
    EXPECT_FALSE(eng::LogSink::instance().contains("EAAB-escritorio"));
}

// A share answered null links again and shares again, once per tap: a share that keeps answering null ends in
// the Facebook alert, and the next tap may link again.
TEST_F(FacebookTest, AShareAnsweredNullLinksAgainOncePerTap) {
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_ID_FB, "fb-viejo");
    java->answer("loginFB", "loginFBCompleto", IDENTIDAD);
    java->answer("compartirFBcaptura", "compartidoCorrecto", eng::Value());
    http->autoAnswer(Constantes::SERVER(), 200, ENLAZADO);

    pantalla->fbAmigos = true;
    pantalla->compartirPantalla(CABECERA, 50);
    aterrizar();
    EXPECT_EQ(java->count("compartirFBcaptura"), 2u);
    EXPECT_EQ(java->count("loginFB"), 1u);
    EXPECT_EQ(enlaces().size(), 1u);
    EXPECT_FALSE(pantalla->fbAmigos);
    EXPECT_EQ(idFB(), "fb-1001");
    EXPECT_FALSE(pantalla->hayCargando);
    EXPECT_NE(texto(T("error_fb")), nullptr);
    EXPECT_EQ(h.findByImage("cabecera_texto.png"), nullptr);
    h.advance(2);
    EXPECT_EQ(java->count("loginFB"), 1u);

    h.tap(pantalla->btCerrar);
    esperarCierre();
    pantalla->compartirPantalla(CABECERA, 50);
    aterrizar();
    EXPECT_EQ(java->count("compartirFBcaptura"), 4u);
    EXPECT_EQ(java->count("loginFB"), 2u);
}

// A capture that fails brings the banner back and sends nothing; its header stays until the next share, which
// puts up no second one.
TEST_F(FacebookTest, AFailedCaptureBringsTheBannerBackAndSharesNothing) {
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_ID_FB, "fb-1001");
    // A folder that cannot be made: a file of that name is in the way.
    ASSERT_TRUE(eng::FileUtils::writeFileAtomically(test::writableFolder() + "ocupado", "x", 0600));
    eng::FileUtils::setWritablePath(test::writableFolder() + "ocupado/");
    pantalla->compartirPantalla(CABECERA, 50);
    aterrizar();
    EXPECT_EQ(java->count("ponerVisibleBanner"), 1u);
    EXPECT_TRUE(eng::LogSink::instance().contains("Capture screen failed."));
    EXPECT_EQ(java->count("compartirFBcaptura"), 0u);
    EXPECT_FALSE(pantalla->hayCargando);
    EXPECT_FALSE(registrado("PantallaCompartir", "compartidoCorrecto"));
    EXPECT_NE(pantalla->cabeceraCompartir, nullptr);

    pantalla->compartirPantalla(CABECERA, 50);
    aterrizar();
    EXPECT_EQ(h.findAllByImage("cabecera_texto.png").size(), 1u);
}

// While the log-in runs on the Java side, coming back from the background checks nothing; after its answer the
// screen asks for a pending notification again.
TEST_F(FacebookTest, ComingBackWhileTheLogInRunsChecksNothing) {
    Aplicacion* app = crearAplicacion();
    auto volver = [&] {
        app->applicationDidEnterBackground();
        h.setWallClock(h.wallClock() + 30);
        app->applicationWillEnterForeground();
        h.step();
    };
    pantalla->loginFB();
    volver();
    EXPECT_EQ(java->count("mirarNotificacion"), 0u);
    java->send("loginFBError");
    aterrizar();
    volver();
    EXPECT_EQ(java->count("mirarNotificacion"), 1u);
}

// Replies that come after the screen went reach nothing, and the log-in flag does not stay up for good.
TEST_F(FacebookTest, RepliesAfterTheScreenWentReachNothing) {
    pantalla->loginFB();
    abrirEscena(eng::Scene::create());
    EXPECT_FALSE(Constantes::LOGANDO_FB);
    java->send("loginFBCompleto", IDENTIDAD);
    aterrizar();
    EXPECT_TRUE(http->requests().empty());
    EXPECT_FALSE(registrado("AlertasFBSelectors", "loginFBCompleto"));
}

}  // namespace
