// The password recovery screen: its form, the blank-field alert, the request with trimmed texts, the outcome
// popups (boxes kept for success, hidden for a failure), no resend, and the two ways back.
#include "account/PantallaEntrada.h"
#include "account/PantallaLogin.h"
#include "account/PantallaRecuperarClave.h"
#include "dialogs/Piezas.h"
#include "tests/account/CuentaPrueba.h"

namespace {

using test::CuentaTest;
using test::miembros;
using Miembros = std::vector<std::string>;

// Drives the recovery form with typed texts, taps and canned server answers, then checks the
// popup, the visibility of the boxes, the request sent and the screen on show. SetUp runs the base
// fixture first and opens the form, and `recuperar` points at the form opened last. The helpers
// read through that pointer or search the live scene, so a test that reopens the form needs no
// other change. A request stays pending after the tap until responder or fallar answers it, so the
// order is write, tap, answer, check.
class RecuperarClaveTest : public CuentaTest {
protected:
    void SetUp() override {
        CuentaTest::SetUp();
        abrirFormulario();
    }
    // Returns void because gtest's fatal assertions need it. A failure in SetUp skips the test
    // body, but a failure in a call from a test leaves only this helper.
    void abrirFormulario() {
        recuperar = abrir<PantallaRecuperarClave>();
        ASSERT_NE(recuperar, nullptr);
    }
    // The name box comes first and the mail box second. The texts given to escribir are matched to
    // them by position.
    std::vector<eng::EditBox*> campos() const { return {recuperar->editBoxUsuario, recuperar->editBoxCorreo}; }
    // This overload hides the base class's escribir, so the call has to name CuentaTest.
    void escribir(const std::string& nombre, const std::string& correo) {
        CuentaTest::escribir(campos(), {nombre, correo});
    }
    eng::Node* aceptar() const { return h.findByImage("bt_verde.png"); }

    PantallaRecuperarClave* recuperar = nullptr;
};

TEST_F(RecuperarClaveTest, TheScreenShowsItsFormInOrder) {
    using namespace test;
    auto etiqueta = [](const char* clave, eng::Vec2 pos) { return etiquetaCampo(T(clave), pos); };
    comprobarHijos(recuperar, {
                                  imagen("fondo.jpg", {240, 400}),
                                  imagen("cabecera.png", {240, 762}),
                                  texto(T("t_recuperar_pass"), {240, 765}, Piezas::BOLD, 36),
                                  imagen("pie.png", {240, 705}, 180),
                                  capaBlanca({18, 115}, {444, 580}),
                                  imagen("pie.png", {240, 110}),
                                  etiqueta("login_sin_correo", {240, 610}),
                                  campoFormulario(T("usuario"), {240, 560}, 13, 0),
                                  etiqueta("correo_desc_mail_rec", {240, 480}),
                                  campoFormulario(T("correo_desc_mail_rec"), {240, 430}, 50, 2),
                                  imagen("ico_volver.png", {40, 762}),
                                  imagen("bt_verde.png", {240, 320}),
                                  rotulo(T("aceptar"), {85, 40}, 32),
                              });
    // Positions count from 0 in the list above: the name box follows its label at 6, and the mail
    // box follows its label at 8.
    EXPECT_EQ(recuperar->editBoxUsuario, recuperar->getChildren().at(7));
    EXPECT_EQ(recuperar->editBoxCorreo, recuperar->getChildren().at(9));
    EXPECT_EQ(recuperar->getTag(), eng::Node().getTag());  // no screen tag
    EXPECT_EQ(java->count("quitarPublicidad"), 0u);
    // Typed after the layout check, so the comparison sees the form as it opens and the capture
    // sees it filled in.
    escribir("ana", "ana@x.es");
    captura("cuenta_recuperar_clave");
}

TEST_F(RecuperarClaveTest, ABlankNameOrMailShowsTheFieldsAlertAndSendsNothing) {
    struct Caso {
        const char* nombre;
        // Either blank field is enough to stop the request, and a text of spaces counts as blank
        // just like an empty one.
        const char* correo;
    } casos[] = {{"   ", "ana@x.es"}, {"   ", ""}, {"ana", "  "}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string("'") + c.nombre + "' '" + c.correo + "'");
        abrirFormulario();
        escribir(c.nombre, c.correo);
        h.tap(aceptar());
        EXPECT_TRUE(alertaCon("error_campos"));
        EXPECT_TRUE(camposVisibles(campos(), false));
        // Nothing may be sent in any round, so the running total stays at 0 through the loop.
        EXPECT_EQ(http->count(), 0u);
        cerrarAlerta(recuperar);
        EXPECT_TRUE(camposVisibles(campos(), true));
    }
}

TEST_F(RecuperarClaveTest, TheRecoveryIsAskedWithTrimmedTextsAndItsSuccessShownOverTheBoxes) {
    // A known id, so the check after the reply can tell that its idUsuario of 9 was not stored.
    BDLocal::setIntForKey(BDLocal::BD_LOCAL_ID_USUARIO, -1);
    // The mail has no at sign and is still sent: the form stops blank texts, not malformed
    // addresses.
    escribir("  ana ", " ana-sin-arroba ");
    h.tap(aceptar());
    EXPECT_TRUE(recuperar->hayCargando);
    const auto pedidas = peticiones("recuperar_contrasena_con_correo");
    ASSERT_EQ(pedidas.size(), 1u);
    test::esperarCuerpo(pedidas[0], {{"nombre", "ana"},
                                     {"mail", "ana-sin-arroba"},
                                     {"accion", "recuperar_contrasena_con_correo"},
                                     {"version", "2"},
                                     {"deviceID", ""},
                                     {"token", ""}});

    // The reply carries an id and a token, yet a recovery must not sign anybody in: both stored
    // values keep their earlier state.
    responder(R"({"correcto":"true","idUsuario":"9","token":"no-se-guarda"})");
    EXPECT_FALSE(recuperar->hayCargando);
    EXPECT_TRUE(alertaCon("texto_recuperar_pass"));
    EXPECT_TRUE(camposVisibles(campos(), true));
    EXPECT_EQ(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO), -1);
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_TOKEN), "");
    EXPECT_EQ(pantalla<PantallaRecuperarClave>(), recuperar);
    asentarPopup(recuperar);
    captura("cuenta_recuperar_clave_enviado");

    // The form can be sent again.
    cerrarAlerta(recuperar);
    // The first answer ended the loading state, so this tap sends a second request and the total
    // becomes 2.
    h.tap(aceptar());
    EXPECT_EQ(http->count(), 2u);
}

// A failure of any kind is shown once over hidden boxes, without a resend.
TEST_F(RecuperarClaveTest, AFailureShowsItsMessageOnceWithoutAResend) {
    struct Caso {
        const char* nombre;
        // Kept as a function because the answer can be given only once the tap has made the
        // request.
        std::function<void()> contestar;
        // For a refusal, the server's mensaje is itself the key of the text shown. Here old_token
        // is treated like any other refusal.
        const char* clave;
    };
    const Caso casos[] = {
        {"no connection", [&] { fallar(); }, "ERROR_CONEXION"},
        {"refused", [&] { responder(R"({"correcto":"false","mensaje":"mail_no_coincide"})"); },
         "mail_no_coincide"},
        {"old token", [&] { responder(R"({"correcto":"false","mensaje":"old_token"})"); }, "old_token"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        abrirFormulario();
        // The request count runs on from case to case, so each case measures from its own start.
        const size_t antes = http->count();
        escribir("ana", "ana@x.es");
        h.tap(aceptar());
        c.contestar();
        // A second of game time lets a delayed resend show up before the requests are counted.
        h.advance(1);
        EXPECT_EQ(http->count(), antes + 1);
        EXPECT_FALSE(recuperar->hayCargando);
        EXPECT_TRUE(alertaCon(c.clave));
        EXPECT_TRUE(camposVisibles(campos(), false));
        cerrarAlerta(recuperar);
        EXPECT_TRUE(camposVisibles(campos(), true));
    }
}

TEST_F(RecuperarClaveTest, TheBackIconGoesToTheLogInScreenAndTheBackKeyToTheEntryScreen) {
    h.tap(h.findByImage("ico_volver.png"));
    h.step();
    EXPECT_NE(pantalla<PantallaLogin>(), nullptr);

    // The icon has already left the form, so the back key needs a fresh one.
    abrirFormulario();
    h.pressBack();
    h.step();
    EXPECT_NE(pantalla<PantallaEntrada>(), nullptr);
}

TEST_F(RecuperarClaveTest, WhileTheRequestRunsTapsAndTheBackKeyDoNothing) {
    escribir("ana", "ana@x.es");
    h.tap(aceptar());
    // No answer is given in this test, so the first request is still running for this tap, the
    // icon and the back key.
    h.tap(aceptar());
    h.tap(h.findByImage("ico_volver.png"));
    h.pressBack();
    h.step();
    EXPECT_EQ(http->count(), 1u);
    EXPECT_EQ(pantalla<PantallaRecuperarClave>(), recuperar);
}

}  // namespace
