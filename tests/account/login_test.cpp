// The log-in screen: its form, the blank-field alert, the request with trimmed texts and the stored identity,
// "error_login" shown at once, twenty silent resends of the same texts, taps and the back key while loading,
// the back arrow, the recovery button and the back key.
#include "account/PantallaEntrada.h"
#include "account/PantallaLogin.h"
#include "account/PantallaRecuperarClave.h"
#include "core/Etiquetas.h"
#include "dialogs/Piezas.h"
#include "tests/account/CuentaPrueba.h"

namespace {

using test::CuentaTest;
using test::miembros;
using Miembros = std::vector<std::string>;

// The idUsuario here is a quoted string, while the reply without a mail sends the same id as a
// bare number. The test that uses this reply reads the stored id back as the integer 88, so the
// text form has to be converted on the way into the store.
const char* const ACEPTADO =
    R"({"correcto":"true","idUsuario":"88","nombre":"ana","mail":"ana@x.es","token":"tok-l"})";

// The fixture opens the log-in screen before the test body runs, and its helpers work on whatever
// screen login points to. A test that opens the screen again and goes on using the helpers must
// assign login anew, as the loops over cases do.
class LoginTest : public CuentaTest {
protected:
    // The device id goes into the store before the screen opens, because the expected log-in
    // request carries it as deviceID. A failed assertion here makes the framework skip the test
    // body, so no test goes on with a null login.
    void SetUp() override {
        CuentaTest::SetUp();
        BDLocal::setStringForKey(BDLocal::BD_LOCAL_UID, "dispositivo-1");
        login = abrir<PantallaLogin>();
        ASSERT_NE(login, nullptr);
    }
    // The boxes are read from login at the time of the call, so they belong to the current screen
    // even after a test has reopened it. Name first, then password: escribir pairs its texts with
    // them in this order.
    std::vector<eng::EditBox*> campos() const { return {login->editBoxUsuario, login->editBoxClave}; }
    // This two-text version hides the base class's function of the same name, so the call inside
    // has to name CuentaTest explicitly; unqualified, it would find only this one and not compile.
    void escribir(const std::string& nombre, const std::string& clave) {
        CuentaTest::escribir(campos(), {nombre, clave});
    }
    // Found by its picture at the moment of use, so no pointer to a button of a replaced screen is
    // kept.
    eng::Node* jugar() const { return h.findByImage("bt_verde.png"); }

    // A plain pointer that does not keep the screen alive: once another screen has taken its place
    // it may dangle, unless the test holds a reference of its own.
    PantallaLogin* login = nullptr;
};

TEST_F(LoginTest, TheScreenShowsItsFormInOrder) {
    using namespace test;
    auto etiqueta = [](const char* clave, eng::Vec2 pos) { return etiquetaCampo(T(clave), pos); };
    comprobarHijos(login, {
                              imagen("fondo.jpg", {240, 400}),
                              imagen("cabecera.png", {240, 762}),
                              texto(T("acceder_kalmoren"), {240, 765}, Piezas::BOLD, 36),
                              imagen("ico_volver.png", {40, 762}),
                              imagen("pie.png", {240, 705}, 180),
                              capaBlanca({18, 115}, {444, 580}),
                              imagen("pie.png", {240, 110}),
                              texto(T("utilizar_usu_zube"), {240, 665}, Piezas::REGULAR, 22, {400, 100},
                                    eng::TextHAlignment::Left, eng::TextVAlignment::Center, {255, 0, 0}),
                              etiqueta("login_sin_correo", {240, 610}),
                              campoFormulario(T("usuario"), {240, 560}, 13, 0),
                              etiqueta("clave", {240, 480}),
                              campoFormulario(T("clave"), {240, 430}, 50, 1),
                              imagen("bt_verde.png", {240, 350}),
                              rotulo(T("jugar"), {85, 38}, 34),
                              etiqueta("t_recuperar_pass", {240, 240}),
                              imagen("bt_rojo.png", {360, 160}),
                              rotulo(T("recupera"), {85, 40}, 30),
                          });
    // Counting the table from 0, the name box is entry 9 and the password box entry 11, each right
    // after its label. This ties the two members used by the other tests to the boxes really on
    // the screen.
    EXPECT_EQ(login->editBoxUsuario, login->getChildren().at(9));
    EXPECT_EQ(login->editBoxClave, login->getChildren().at(11));
    // Here the screen does carry the screen tag, unlike the options menu, whose tag stays at -1.
    EXPECT_EQ(login->getTag(), TAG_PANTALLA);
    escribir("ana", "secreta");
    captura("cuenta_login");
}

// A field that is empty once trimmed: the alert over hidden boxes, nothing sent; the boxes come back with the
// alert's close.
TEST_F(LoginTest, ABlankFieldShowsTheFieldsAlertAndSendsNothing) {
    // Two cases hold spaces alone in one field, so a check made on the untrimmed text would let
    // them through and send a request; the last leaves both fields empty.
    struct Caso {
        const char* nombre;
        const char* clave;
    } casos[] = {{"   ", "secreta"}, {"ana", "  "}, {"", ""}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string("'") + c.nombre + "' '" + c.clave + "'");
        login = abrir<PantallaLogin>();
        escribir(c.nombre, c.clave);
        h.tap(jugar());
        // The pulse is looked for within 0.1 s of the tap and before the alert is checked, so even
        // a refused form answers the touch.
        EXPECT_TRUE(hastaQue([&] { return jugar()->getScale() > 1.1f; }, 0.1)) << "the button pulses";
        EXPECT_TRUE(alertaCon("error_campos"));
        EXPECT_TRUE(camposVisibles(campos(), false));
        EXPECT_EQ(http->count(), 0u);
        EXPECT_FALSE(login->hayCargando);
        cerrarAlerta(login);
        EXPECT_FALSE(login->hayPopup);
        EXPECT_TRUE(camposVisibles(campos(), true));
    }
}

TEST_F(LoginTest, TheLogInSendsTheTrimmedTextsAndStoresTheAccount) {
    // Both entries are set so that the log-in has something to act on: the Facebook id must turn
    // up in the log, and the guest flag, true here, must be false afterwards.
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_ID_FB, "fb-9");
    BDLocal::setTrueForKey(BDLocal::BD_LOCAL_SOY_INVITADO);
    escribir("  ana  ", " secreta ");
    h.tap(jugar());
    EXPECT_TRUE(login->hayCargando);
    const auto pedidas = peticiones("login");
    ASSERT_EQ(pedidas.size(), 1u);
    test::esperarCuerpo(pedidas[0], {{"nombre", "ana"},
                                     {"pass", "secreta"},
                                     {"os", "android"},
                                     {"accion", "login"},
                                     {"version", "2"},
                                     {"deviceID", "dispositivo-1"},
                                     {"token", ""}});

    // Without this second reference the screen could be destroyed as the main screen replaces it,
    // and reading hayCargando after the reply would touch freed memory.
    const eng::RefPtr<PantallaLogin> sigue(login);  // the main screen takes its place
    responder(ACEPTADO);
    EXPECT_FALSE(login->hayCargando);
    EXPECT_EQ(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO), 88);
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO), "ana");
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_MAIL_USUARIO), "ana@x.es");
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_TOKEN), "tok-l");
    EXPECT_TRUE(BDLocal::getBoolForKey(BDLocal::BD_LOCAL_MOSTRAR_AMIGOS_ZUBERANTO));
    EXPECT_FALSE(BDLocal::getBoolForKey(BDLocal::BD_LOCAL_SOY_INVITADO));
    EXPECT_TRUE(registrado("id FB = fb-9"));
    EXPECT_TRUE(registrado("idUsuario 88 nombre ana mail ana@x.es"));
    // The log may name the account, as the line checked just before does, but the password that
    // was typed must not appear in it.
    EXPECT_FALSE(registrado("secreta"));
    EXPECT_TRUE(fueAPrincipal());
}

TEST_F(LoginTest, AnAcceptedReplyWithoutAMailStoresAnEmptyMail) {
    // An older mail is stored first, so finding it empty afterwards proves that the reply
    // overwrote it and that the previous account's address did not survive.
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_MAIL_USUARIO, "viejo@x.es");
    escribir("ana", "secreta");
    h.tap(jugar());
    responder(R"({"correcto":"true","idUsuario":88,"nombre":"ana"})");
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_MAIL_USUARIO), "");
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_TOKEN), "");
    EXPECT_TRUE(fueAPrincipal());
}

// A wrong name or password is shown at once, also after some silent resends.
TEST_F(LoginTest, AWrongNameOrPasswordIsShownAtOnce) {
    // With 0 the refusal answers the first request; with 3 it answers the third resend, so a
    // resend cycle under way must stop at error_login too.
    for (int fallosAntes : {0, 3}) {
        SCOPED_TRACE(fallosAntes);
        login = abrir<PantallaLogin>();
        const size_t antes = http->count();
        escribir("ana", "mala");
        h.tap(jugar());
        for (int i = 0; i < fallosAntes; ++i) fallar();
        responder(R"({"correcto":"false","mensaje":"error_login"})");
        // One request for the tap plus one resend for each earlier failure: with 3 failures that
        // makes 4, and the refusal itself adds none.
        EXPECT_EQ(http->count(), antes + 1 + static_cast<size_t>(fallosAntes));
        EXPECT_FALSE(login->hayCargando);
        EXPECT_TRUE(alertaCon("error_login"));
        EXPECT_TRUE(camposVisibles(campos(), false));
        cerrarAlerta(login);
        EXPECT_TRUE(camposVisibles(campos(), true));
    }
    // Neither round may leave an id behind, since a stored id is what an accepted log-in writes.
    EXPECT_EQ(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO), 0);
}

// Any other failure is sent again twenty times, each time with the texts that were checked at the tap (what the
// boxes hold meanwhile does not matter); the twenty-first failure shows the message, and a new tap counts afresh.
TEST_F(LoginTest, OtherFailuresAreSentAgainTwentyTimesWithTheSameTrimmedTexts) {
    escribir(" ana ", " secreta");
    h.tap(jugar());
    // Changed after the tap: if a resend read the box again, its nombre would be "otro" and the
    // check on the bodies below would fail.
    login->editBoxUsuario->setText("otro");
    for (int i = 0; i < 20; ++i) {
        fallar();
        EXPECT_FALSE(login->hayPopup) << "failure " << i + 1;
    }
    const auto pedidas = peticiones("login");
    // The tap's own request and twenty resends make 21.
    ASSERT_EQ(pedidas.size(), 21u);
    for (const auto& p : pedidas) {
        EXPECT_EQ(miembros(p), (Miembros{"nombre", "pass", "os", "accion", "version", "deviceID", "token"}));
        EXPECT_EQ(p.text("nombre"), "ana");
        EXPECT_EQ(p.text("pass"), "secreta");
    }
    // The resends are used up, so this failure must leave the count at 21 and bring up the alert
    // instead.
    fallar();
    EXPECT_EQ(http->count(), 21u);
    EXPECT_FALSE(login->hayCargando);
    EXPECT_TRUE(alertaCon("ERROR_CONEXION"));
    EXPECT_NE(h.findByImage("alerta_sin_conexion.png"), nullptr);
    EXPECT_TRUE(camposVisibles(campos(), false));
    asentarPopup(login);
    captura("cuenta_login_alerta");

    cerrarAlerta(login);
    h.tap(jugar());
    // A new tap does read the boxes again, so the text typed during the earlier cycle is now the
    // one sent.
    EXPECT_EQ(peticiones("login").back().text("nombre"), "otro");
    fallar();
    // 21 from the first cycle, one for the new tap and one resend. Had the counter not been reset,
    // the failure would have shown the alert at 22.
    EXPECT_EQ(http->count(), 23u);  // sent again: the count started afresh
    EXPECT_FALSE(login->hayPopup);
}

TEST_F(LoginTest, WhileTheRequestRunsTapsAndTheBackKeyDoNothing) {
    escribir("ana", "secreta");
    h.tap(jugar());
    h.tap(jugar());
    h.tap(h.findByImage("ico_volver.png"));
    h.tap(h.findByImage("bt_rojo.png"));
    h.pressBack();
    // One more frame, so that a screen change wrongly started by the arrow, the red button or the
    // back key would have taken effect before the checks.
    h.step();
    EXPECT_EQ(http->count(), 1u);
    EXPECT_EQ(pantalla<PantallaLogin>(), login);
    EXPECT_TRUE(registrado("CANCEL"));
}

TEST_F(LoginTest, TheBackArrowAndTheBackKeyGoToTheEntryScreenAndTheRedButtonToRecovery) {
    h.tap(h.findByImage("ico_volver.png"));
    h.step();
    EXPECT_NE(pantalla<PantallaEntrada>(), nullptr);

    abrir<PantallaLogin>();
    // Emptied so that the ESCAPE and ATRAS found below can come from this key press alone.
    eng::LogSink::instance().clear();
    h.pressBack();
    h.step();
    EXPECT_NE(pantalla<PantallaEntrada>(), nullptr);
    EXPECT_TRUE(registrado("ESCAPE"));
    EXPECT_TRUE(registrado("ATRAS"));

    abrir<PantallaLogin>();
    h.tap(h.findByImage("bt_rojo.png"));
    h.step();
    EXPECT_NE(pantalla<PantallaRecuperarClave>(), nullptr);
}

// Under an alert the back key shows the banner again and closes the alert; the boxes come back.
TEST_F(LoginTest, TheBackKeyUnderAnAlertClosesItAndBringsTheBoxesBack) {
    // No text was written, so the tap raises the blank-field alert without needing a request.
    h.tap(jugar());
    ASSERT_TRUE(login->hayPopup);
    asentarPopup(login);
    h.pressBack();
    esperarCierre(login);
    EXPECT_EQ(java->count("ponerVisibleBanner"), 1u);
    EXPECT_FALSE(login->hayPopup);
    EXPECT_TRUE(camposVisibles(campos(), true));
    EXPECT_EQ(pantalla<PantallaLogin>(), login);
}

}  // namespace
