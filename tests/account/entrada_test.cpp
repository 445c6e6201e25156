// The entry screen: its rows, the first-run defaults after a log-out, the guest account with its resends, the
// Facebook sign-in (success, bridge error, an answer that is no map, a refusal), taps while a request runs, the
// back key, and a Facebook log-in left out when the screen goes.
#include "account/PantallaEntrada.h"
#include "account/PantallaLogin.h"
#include "account/PantallaNuevoUsuario.h"
#include "core/Constantes.h"
#include "core/Etiquetas.h"
#include "core/Pantallas.h"
#include "core/PuentePlataforma.h"
#include "dialogs/Piezas.h"
#include "tests/account/CuentaPrueba.h"

namespace {

using test::CuentaTest;
using test::miembros;
using Miembros = std::vector<std::string>;

// The identity as the bridge delivers it. The request renames some members: "idFB" goes out as
// "idFb", "email" as "mail" and "accessToken" as "tokenFB", while "nombre" and "idFBMestolina"
// keep their names.
const eng::ValueMap FACEBOOK{{"idFB", "fb-1001"},
                             {"nombre", "Ana Ruiz"},
                             {"email", "ana@example.com"},
                             {"idFBMestolina", "mz-77"},
                             {"accessToken", "EAAB-secreto"}};

// Each test taps a row and then plays the other side. For the server, responder and fallar settle
// the request in flight; for Facebook, java holds the prepared answer and aterrizar delivers it.
// The outcome is read from the overlay and popup flags, the stored values and the log.
class EntradaTest : public CuentaTest {
protected:
    void SetUp() override {
        CuentaTest::SetUp();
        // Stored before the screen opens; the requests must carry it as "deviceID".
        BDLocal::setStringForKey(BDLocal::BD_LOCAL_UID, "dispositivo-1");
        entrada = abrir<PantallaEntrada>();
        ASSERT_NE(entrada, nullptr);
    }
    // Rows 1 to 4: Facebook, create an account, guest, log in.
    eng::Node* fila(int n) const { return h.findAllByImage("sec.png").at(static_cast<size_t>(n - 1)); }
    // True if either callback is still registered, so a false result proves that both are gone. A
    // true result does not prove that both are there, which is why the sign-in test asks for each
    // one by itself.
    bool gruposFB() const {
        return PuentePlataforma::estaRegistrado("PantallaEntradaSelectors", "loginFBCompleto") ||
               PuentePlataforma::estaRegistrado("PantallaEntradaSelectors", "loginFBError");
    }
    // 0 stands for no account on this phone; the log-out test starts from -1 and expects the
    // screen to turn it into 0.
    int idGuardado() const { return BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO); }

    // A plain pointer to the screen from SetUp. Tests that open another one without assigning it
    // here must not use this pointer afterwards.
    PantallaEntrada* entrada = nullptr;
};

TEST_F(EntradaTest, TheScreenShowsItsFourRowsInOrder) {
    using test::imagen;
    // The rows share font, size and alignment; only key and position differ. They stand 100 apart,
    // from 650 down to 350, with the text 5 below the row's centre. The last text sits at 365
    // instead of 345 to leave room for the red line under it.
    auto textoFila = [](const char* clave, eng::Vec2 pos) {
        return test::texto(T(clave), pos, Piezas::REGULAR, 28, {320, 50}, eng::TextHAlignment::Left,
                           eng::TextVAlignment::Top, eng::Color3B::black());
    };
    test::comprobarHijos(entrada,
                         {
                             imagen("fondo.jpg", {240, 400}),
                             imagen("cabecera.png", {240, 762}),
                             imagen("cabecera_texto.png", {240, 762}),
                             imagen("pie.png", {240, 710}, 180),
                             imagen("sec.png", {240, 650}),
                             imagen("ico_fb.png", {65, 655}),
                             textoFila("texto_login_fb", {270, 645}),
                             imagen("sec.png", {240, 550}),
                             imagen("bt_ajuste_usuario.png", {65, 555}),
                             textoFila("texto_crear", {270, 545}),
                             imagen("sec.png", {240, 450}),
                             imagen("ico_invitado.png", {65, 455}),
                             textoFila("texto_invitado", {270, 445}),
                             imagen("sec.png", {240, 350}),
                             imagen("ico_login.png", {65, 355}),
                             textoFila("texto_acceder", {270, 365}),
                             test::texto(T("utilizar_usu_zube"), {270, 330}, Piezas::REGULAR, 20, {320, 100},
                                         eng::TextHAlignment::Left, eng::TextVAlignment::Center, {255, 0, 0}),
                             imagen("pie.png", {240, 295}),
                         });
    EXPECT_EQ(entrada->getTag(), TAG_PANTALLA);
    EXPECT_TRUE(registrado("retorna 1"));
    captura("cuenta_entrada");
}

TEST_F(EntradaTest, TheFirstRunDefaultsComeBackAfterALogOutAndOnlyThen) {
    // Present: opening the screen changes nothing.
    BDLocal::setFalseForKey(BDLocal::BD_LOCAL_SONIDO);
    // Both values differ from the defaults (true and 50), so an unwanted rewrite would be noticed.
    BDLocal::setIntForKey("PUNTUAR_APP", 3);
    abrir<PantallaEntrada>();
    EXPECT_FALSE(BDLocal::getBoolForKey(BDLocal::BD_LOCAL_SONIDO));
    EXPECT_EQ(BDLocal::getIntForKey("PUNTUAR_APP"), 3);

    // A log-out clears the flag and the user id.
    BDLocal::setFalseForKey(BDLocal::BD_LOCAL_VALORES_INICIALES);
    BDLocal::setIntForKey(BDLocal::BD_LOCAL_ID_USUARIO, -1);
    // The sound is still off from the first half, so two of the switches start as false and have
    // to be turned on again. Likewise the two counters start at 4 and 3 and must end at 0 and 50.
    BDLocal::setFalseForKey(BDLocal::BD_LOCAL_NOTIS_CAMPANA);
    BDLocal::setIntForKey("ACTUALIZAR_APP", 4);
    abrir<PantallaEntrada>();
    EXPECT_TRUE(BDLocal::getBoolForKey(BDLocal::BD_LOCAL_VALORES_INICIALES));
    EXPECT_EQ(idGuardado(), 0);
    for (const char* clave :
         {BDLocal::BD_LOCAL_SONIDO, BDLocal::BD_LOCAL_RECIBIR_NOTIS, BDLocal::BD_LOCAL_NOTIS_SONIDO,
          BDLocal::BD_LOCAL_NOTIS_AGRUPAR, BDLocal::BD_LOCAL_NOTIS_CAMPANA, BDLocal::BD_LOCAL_NOTIS_LUMINOSO,
          BDLocal::BD_LOCAL_NOTIS_VIBRACION})
        EXPECT_TRUE(BDLocal::getBoolForKey(clave)) << clave;
    EXPECT_EQ(BDLocal::getIntForKey("ACTUALIZAR_APP"), 0);
    EXPECT_EQ(BDLocal::getIntForKey("PUNTUAR_APP"), 50);
}

TEST_F(EntradaTest, TheLogInAndCreateRowsOpenTheirScreens) {
    h.tap(fila(4));
    h.step();
    EXPECT_NE(pantalla<PantallaLogin>(), nullptr);

    // The first tap left the entry screen, so it is opened again before the next row is looked up.
    abrir<PantallaEntrada>();
    h.tap(fila(2));
    h.step();
    EXPECT_NE(pantalla<PantallaNuevoUsuario>(), nullptr);
    EXPECT_EQ(http->count(), 0u);
}

TEST_F(EntradaTest, TheGuestRowAsksForAGuestAccountAndStoresIt) {
    h.tap(fila(3));
    EXPECT_TRUE(entrada->hayCargando);
    const auto pedidas = peticiones("crear_invitado");
    ASSERT_EQ(pedidas.size(), 1u);
    EXPECT_EQ(pedidas[0].url, Constantes::SERVER());
    test::esperarCuerpo(pedidas[0], {{"accion", "crear_invitado"},
                                     {"os", "android"},
                                     {"version", "2"},
                                     {"deviceID", "dispositivo-1"},
                                     {"token", ""}});

    // Holding a reference keeps the screen alive after it is replaced, so that the overlay flag
    // can still be read below.
    const eng::RefPtr<PantallaEntrada> sigue(entrada);  // the main screen takes its place
    responder(R"({"correcto":"true","idUsuario":"321","nombre":"Invitado321","token":"tok-9"})");
    EXPECT_FALSE(entrada->hayCargando);
    // The reply carries the id as text and it is stored as an integer; the next test sends a bare
    // number, and both forms must work.
    EXPECT_EQ(idGuardado(), 321);
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO), "Invitado321");
    EXPECT_TRUE(BDLocal::getBoolForKey(BDLocal::BD_LOCAL_SOY_INVITADO));
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_TOKEN), "tok-9");
    EXPECT_TRUE(registrado("idUsuario 321 nombre Invitado321 "));
    EXPECT_TRUE(fueAPrincipal());
}

TEST_F(EntradaTest, AGuestReplyWithoutANameStoresAnEmptyName) {
    // An old name is stored first, so the empty string at the end proves that it was overwritten
    // and not merely never set.
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO, "antiguo");
    h.tap(fila(3));
    responder(R"({"correcto":"true","idUsuario":12})");
    EXPECT_EQ(idGuardado(), 12);
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO), "");
    EXPECT_TRUE(fueAPrincipal());
}

// Twenty failures are sent again silently, each one a new guest account; the twenty-first shows the message.
TEST_F(EntradaTest, TheGuestRequestIsSentAgainTwentyTimesThenTheMessageShows) {
    h.tap(fila(3));
    // Each failure triggers the next request at once: the tap makes one and the 20 failures 20
    // more, 21 in all. The overlay stays up throughout, which also keeps the rows locked between
    // attempts.
    for (int i = 0; i < 20; ++i) {
        fallar();
        EXPECT_FALSE(entrada->hayPopup) << "failure " << i + 1;
        EXPECT_TRUE(entrada->hayCargando);
    }
    const auto pedidas = peticiones("crear_invitado");
    ASSERT_EQ(pedidas.size(), 21u);
    // Every resend must have the same five members once each, with nothing left over or doubled
    // from the attempt before.
    for (const auto& p : pedidas)
        EXPECT_EQ(miembros(p), (Miembros{"accion", "os", "version", "deviceID", "token"}));

    // The last attempt is answered with a refusal, so the popup shows the server's own text.
    responder(R"({"correcto":"false","mensaje":"servidor_ocupado"})");
    EXPECT_EQ(http->count(), 21u);
    EXPECT_FALSE(entrada->hayCargando);
    EXPECT_TRUE(alertaCon("servidor_ocupado"));
    EXPECT_EQ(idGuardado(), 0);
    asentarPopup(entrada);
    captura("cuenta_entrada_alerta");
}

// While a request or the Facebook log-in runs, or a popup is up, the rows do nothing: one tap, one account.
TEST_F(EntradaTest, RowsIgnoreTapsWhileTheLoadingOverlayOrAPopupIsUp) {
    h.tap(fila(3));
    h.tap(fila(3));
    // A tap on another row must be ignored as well: neither the Facebook call nor the log-in
    // screen may start while the guest request is out.
    h.tap(fila(1));
    h.tap(fila(4));
    h.step();
    EXPECT_EQ(http->count(), 1u);
    EXPECT_EQ(java->count("loginFB"), 0u);
    EXPECT_EQ(pantalla<PantallaEntrada>(), entrada);

    // It takes 21 failures to reach the popup, since the first 20 are sent again. The tap under
    // the popup must then leave the count at 21, and the one after closing it makes 22.
    for (int i = 0; i < 21; ++i) fallar();
    ASSERT_TRUE(entrada->hayPopup);
    h.tap(fila(3));
    EXPECT_EQ(http->count(), 21u);
    EXPECT_FALSE(entrada->hayCargando);

    asentarPopup(entrada);
    h.tap(entrada->btCerrar);
    esperarCierre(entrada);
    h.tap(fila(3));
    EXPECT_EQ(http->count(), 22u);
    EXPECT_TRUE(entrada->hayCargando);
}

TEST_F(EntradaTest, TheBackKeyEndsTheApplicationEvenWhileARequestRuns) {
    h.tap(fila(3));
    // The overlay does not hold the back key here, unlike on the user settings screen, where the
    // key does nothing while loading.
    ASSERT_TRUE(entrada->hayCargando);
    h.pressBack();
    EXPECT_TRUE(h.director().hasEnded());
}

TEST_F(EntradaTest, TheBackKeyEndsTheApplicationWhenIdle) {
    h.pressBack();
    EXPECT_TRUE(h.director().hasEnded());
}

TEST_F(EntradaTest, FacebookSignInSendsTheIdentityAndStoresTheAccount) {
    // The answer has to be prepared before the tap, which makes the call. It arrives only with
    // aterrizar, so the checks in between see the log-in still out.
    java->answer("loginFB", "loginFBCompleto", FACEBOOK);
    h.tap(fila(1));
    EXPECT_TRUE(registrado("hace login FB"));
    ASSERT_EQ(java->count("loginFB"), 1u);
    EXPECT_TRUE(java->last("loginFB")->params.isNull());
    EXPECT_TRUE(entrada->hayCargando);
    EXPECT_TRUE(Constantes::LOGANDO_FB);
    EXPECT_TRUE(PuentePlataforma::estaRegistrado("PantallaEntradaSelectors", "loginFBCompleto"));
    EXPECT_TRUE(PuentePlataforma::estaRegistrado("PantallaEntradaSelectors", "loginFBError"));

    aterrizar();
    EXPECT_TRUE(registrado("PantallaEntrada::loginFBCompleto"));
    // The flag and both callbacks are released as soon as the bridge answers, before the server
    // has replied.
    EXPECT_FALSE(Constantes::LOGANDO_FB);
    EXPECT_FALSE(gruposFB());
    EXPECT_TRUE(entrada->hayCargando);  // until the server's reply
    const auto pedidas = peticiones("login_fb");
    ASSERT_EQ(pedidas.size(), 1u);
    test::esperarCuerpo(pedidas[0], {{"idFb", "fb-1001"},
                                     {"nombre", "Ana Ruiz"},
                                     {"mail", "ana@example.com"},
                                     {"idFBMestolina", "mz-77"},
                                     {"os", "android"},
                                     {"accion", "login_fb"},
                                     {"tokenFB", "EAAB-secreto"},
                                     {"version", "2"},
                                     {"deviceID", "dispositivo-1"},
                                     {"token", ""}});
    EXPECT_TRUE(registrado("idFB fb-1001"));
    EXPECT_TRUE(registrado("idFBMestolina mz-77"));
    // The two ids may appear in the log, the access token never.
    EXPECT_FALSE(registrado("EAAB-secreto"));

    BDLocal::setTrueForKey(BDLocal::BD_LOCAL_SOY_INVITADO);  // a guest account on this phone before
    const eng::RefPtr<PantallaEntrada> sigue(entrada);  // the main screen takes its place
    responder(R"({"correcto":"true","idUsuario":"55","nombre":"Ana","idFB":"fb-1001","token":"tok-fb"})");
    EXPECT_TRUE(registrado("PantallaEntrada::recivirLoginFBCompleto"));
    EXPECT_FALSE(entrada->hayCargando);
    EXPECT_EQ(idGuardado(), 55);
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO), "Ana");
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_ID_FB), "fb-1001");
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_TOKEN), "tok-fb");
    EXPECT_TRUE(BDLocal::getBoolForKey(BDLocal::BD_LOCAL_MOSTRAR_AMIGOS_ZUBERANTO));
    // The Facebook account replaces the guest, so the guest flag set just above has to be cleared.
    EXPECT_FALSE(BDLocal::getBoolForKey(BDLocal::BD_LOCAL_SOY_INVITADO));
    EXPECT_TRUE(registrado("idUsuario 55 nombre Ana "));
    EXPECT_TRUE(registrado("va a la principal"));
    EXPECT_TRUE(fueAPrincipal());
}

TEST_F(EntradaTest, AFacebookIdentityWithoutACompanionIdSendsNone) {
    // The id can be missing in two ways, as an absent key or as a key with a null value. Both must
    // leave the member out of the request instead of sending it empty.
    eng::ValueMap sinId = FACEBOOK;
    sinId.erase("idFBMestolina");
    eng::ValueMap nulo = FACEBOOK;
    nulo["idFBMestolina"] = eng::Value();
    for (const eng::ValueMap& mapa : {sinId, nulo}) {
        abrir<PantallaEntrada>();
        http->holdAll();
        // The requests of the first round remain in the list, so the second is measured by the
        // increase.
        const size_t antes = peticiones("login_fb").size();
        java->answer("loginFB", "loginFBCompleto", mapa);
        h.tap(fila(1));
        aterrizar();
        const auto pedidas = peticiones("login_fb");
        ASSERT_EQ(pedidas.size(), antes + 1);
        EXPECT_EQ(miembros(pedidas.back()),
                  (Miembros{"idFb", "nombre", "mail", "os", "accion", "tokenFB", "version", "deviceID", "token"}));
        // Settles this round's request, so that none is left open when the next screen starts.
        fallar();
    }
    EXPECT_FALSE(registrado("idFBMestolina"));
}

// A log-in that fails on the Java side, or answers with no map, shows the Facebook alert and leaves the screen
// usable.
TEST_F(EntradaTest, AFacebookLogInThatFailsOrAnswersNoMapShowsTheFacebookAlert) {
    struct Caso {
        const char* respuesta;
        eng::Value valor;
    };
    // The second case comes through the success callback but carries a string where a map is
    // expected, and has to be handled like an error.
    const Caso casos[] = {{"loginFBError", eng::Value()}, {"loginFBCompleto", eng::Value("cancelado")}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.respuesta);
        entrada = abrir<PantallaEntrada>();
        java->answer("loginFB", c.respuesta, c.valor);
        h.tap(fila(1));
        aterrizar();
        EXPECT_FALSE(entrada->hayCargando);
        EXPECT_TRUE(alertaCon("error_fb"));
        EXPECT_FALSE(Constantes::LOGANDO_FB);
        EXPECT_FALSE(gruposFB());
        EXPECT_EQ(http->count(), 0u);
        EXPECT_EQ(idGuardado(), 0);
    }
}

// A refused or failed "login_fb" shows the thrown text once, without a resend, and stores nothing.
TEST_F(EntradaTest, ARefusedFacebookSignInShowsItsTextOnceAndStoresNothing) {
    struct Caso {
        const char* nombre;
        std::function<void()> contestar;
        const char* clave;
    };
    // The answers are stored as functions because the request they settle does not exist yet; it
    // is sent only after the tap and aterrizar in the loop.
    const Caso casos[] = {
        {"old token", [&] { responder(R"({"correcto":"false","mensaje":"old_token"})"); }, "old_token"},
        {"no connection", [&] { fallar(); }, "ERROR_CONEXION"},
        {"refused", [&] { responder(R"({"correcto":"false","mensaje":"cuenta_bloqueada"})"); },
         "cuenta_bloqueada"},
    };
    java->answer("loginFB", "loginFBCompleto", FACEBOOK);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        entrada = abrir<PantallaEntrada>();
        const size_t antes = http->count();
        h.tap(fila(1));
        aterrizar();
        c.contestar();
        EXPECT_TRUE(registrado("ERROR no controlado"));
        EXPECT_EQ(http->count(), antes + 1);
        EXPECT_FALSE(entrada->hayCargando);
        EXPECT_TRUE(alertaCon(c.clave));
        EXPECT_EQ(idGuardado(), 0);
        // The bridge did deliver an id, but the stored one is written only once the server
        // accepts, so it is still empty.
        EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_ID_FB), "");
    }
}

// The screen replaced while its Facebook log-in is out: the answer can no longer come, so the resume rule must not
// stay switched off.
TEST_F(EntradaTest, TheScreenGoneWithItsFacebookLogInOutClearsTheLogInFlag) {
    // No answer was prepared for the bridge, so the log-in stays out.
    h.tap(fila(1));
    ASSERT_TRUE(Constantes::LOGANDO_FB);
    // The change goes straight through Pantallas, because the rows ignore taps while the overlay
    // is up.
    ASSERT_TRUE(Pantallas::ir(Pantallas::login()));
    h.step();
    ASSERT_NE(pantalla<PantallaLogin>(), nullptr);
    EXPECT_FALSE(Constantes::LOGANDO_FB);

    // The late answer is sent by hand. With the screen gone, it must neither reach the old
    // callback nor start a "login_fb" request.
    java->send("loginFBCompleto", FACEBOOK);
    aterrizar();
    EXPECT_FALSE(registrado("PantallaEntrada::loginFBCompleto"));
    EXPECT_EQ(http->count(), 0u);
}

}  // namespace
