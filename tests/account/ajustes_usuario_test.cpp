// The user settings: both forms as element tables, the validation of each form with the key it shows, the three
// requests member by member, what each reply stores and shows, the screen's own error popup, the guest that
// becomes a named user, and the back roads.
#include "account/PantallaAjustesUsuario.h"
#include "core/Constantes.h"
#include "dialogs/Piezas.h"
#include "engine/widgets/EditBox.h"
#include "tests/account/MenusPrueba.h"

namespace {

using Piezas::BOLD;
using Piezas::REGULAR;
using prueba::MenusTest;
using test::Elemento;

// Every test here follows the same path: open the screen with abrirComo, type into its boxes, tap
// an accept button by its index, then answer the held request and call aterrizar before looking at
// the popup, the screen or the stored values. A popup must be closed with cerrarError before the
// next typing, since the boxes are hidden while it is up.
class AjustesUsuarioTest : public MenusTest {
protected:
    // The stored name and mail are the baseline of the tests: the forms are prefilled from them,
    // the name change sends "ana" as the old name, and a refused change must leave "ana" in place.
    void SetUp() override {
        MenusTest::SetUp();
        BDLocal::setStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO, "ana");
        BDLocal::setStringForKey(BDLocal::BD_LOCAL_MAIL_USUARIO, "ana@correo.es");
    }

    // The flag must be stored before the screen opens, because the one screen class builds either
    // form from it. Both branches write it, so a second call in a test does not inherit the first
    // one's choice. Each call also moves `pantalla` to the new screen, so box pointers taken from
    // the earlier one are stale.
    PantallaAjustesUsuario* abrirComo(bool invitado) {
        if (invitado)
            BDLocal::setTrueForKey(BDLocal::BD_LOCAL_SOY_INVITADO);
        else
            BDLocal::setFalseForKey(BDLocal::BD_LOCAL_SOY_INVITADO);
        pantalla = abrir<PantallaAjustesUsuario>();
        return pantalla;
    }
    // Replaces what the box holds by `texto`, typed.
    void escribir(eng::EditBox* box, const std::string& texto) {
        // The tap gives this box the keyboard, then the old text goes one character at a time: a
        // prefilled "ana" takes three presses. The loop ends only when the box is empty, so a box
        // that ignores the keys, such as one hidden under a popup, would hang the test.
        h.tap(box);
        while (!box->getText().empty()) h.pressBackspace();
        if (!texto.empty()) h.type(texto);
        // The comparison is with the untrimmed text: " ab " must stand in the box with both
        // spaces, and any trimming shows later, in the error or the request. A failed ASSERT
        // leaves only this helper; the calling test runs on.
        ASSERT_EQ(box->getText(), texto);
    }
    // The button of the error popup and the popup's text (null when it is not up).
    eng::Sprite* botonError() const {
        // The search starts at the popup layer and not at the screen, because the accept buttons
        // of the forms use the same image.
        return pantalla->capaAjustesError ? h.findByImage(pantalla->capaAjustesError, "bt_naranja.png") : nullptr;
    }
    // Without a popup this gives an empty string, so a comparison with an expected message fails
    // cleanly instead of reading a null layer. With one, the text is the second child of the
    // window, after the background image; a change in that order breaks every message check here.
    std::string textoError() const {
        if (!pantalla->capaAjustesError) return "";
        eng::Node* ventana = pantalla->capaAjustesError->getChildren().at(0);
        return test::Harness::textOf(ventana->getChildren().at(1));
    }
    // Closing has to clear the flag and the layer pointer together: botonError and textoError go
    // by the pointer, the tests also by the flag, and a new message is dropped while a popup is
    // up.
    void cerrarError() {
        ASSERT_NE(botonError(), nullptr);
        h.tap(botonError());
        EXPECT_FALSE(pantalla->hayPopupAjustesError);
        EXPECT_EQ(pantalla->capaAjustesError, nullptr);
    }
    // The order is fixed by the fields, not by the position on the screen. Boxes that a form does
    // not have are null and are left out, so the guest form yields three (name, new password,
    // repeated password) and the other form six.
    std::vector<eng::EditBox*> cajas() const {
        std::vector<eng::EditBox*> c;
        for (eng::EditBox* b :
             {pantalla->editBoxUsuario, pantalla->editBoxClaveNueva, pantalla->editBoxClaveRepetir,
              pantalla->editBoxCorreo, pantalla->editBoxClave, pantalla->editBoxClaveAnterior})
            if (b) c.push_back(b);
        return c;
    }
    // True only if every box matches, so cajasVisibles(false) is stricter than the negation of
    // cajasVisibles(true): with one box hidden and five shown, both calls return false.
    bool cajasVisibles(bool visibles) const {
        for (eng::EditBox* b : cajas())
            if (b->isVisible() != visibles) return false;
        return true;
    }
    // The accept buttons of the form, top down.
    std::vector<eng::Sprite*> aceptar() const { return h.findAllByImage(pantalla, "bt_naranja.png"); }

    // A plain pointer to the screen opened last, null until abrirComo runs. It owns nothing, so it
    // must not be followed once another screen has taken over.
    PantallaAjustesUsuario* pantalla = nullptr;
};

// The frame and panel both forms stand in.
std::vector<Elemento> comunes(const std::string& titulo) {
    return prueba::mas(prueba::marco(titulo),
                       {test::capaBlanca({18, 115}, {444, 580}), test::imagen("pie.png", {240, 110})});
}

// An accept button with its caption inside.
std::vector<Elemento> botonAceptar(eng::Vec2 pos, const std::string& texto) {
    // The first position is in the screen's coordinates and the caption's in the button's own,
    // which is why {85, 40} stays the same wherever the button stands.
    return {test::imagen("bt_naranja.png", pos), test::rotulo(texto, {85, 40}, 32)};
}

// The table is put together in the order the children are added: name, mail and password, first
// button, then the password change and the second button. Later tests rely on that order when they
// take aceptar()[0] for the name form and aceptar()[1] for the password form.
TEST_F(AjustesUsuarioTest, ANamedUserSeesTheNameAndMailFormAndThePasswordForm) {
    ASSERT_NE(abrirComo(false), nullptr);
    using prueba::negro;
    using test::campo;
    auto tabla = prueba::mas(comunes(T("usuario")), {
                                                        negro(T("usuario"), {110, 660}, 28, {150, 50}),
                                                        campo(T("usuario"), {300, 665}, {300, 50}, 13, 0),
                                                        negro(T("correo_ajustes"), {110, 600}, 28, {150, 50}),
                                                        campo("nombre@correo.com", {300, 605}, {300, 50}, 50, 2),
                                                        negro(T("clave"), {110, 540}, 28, {150, 50}),
                                                        campo(T("clave"), {300, 545}, {300, 50}, 50, 1),
                                                    });
    tabla = prueba::mas(tabla, botonAceptar({340, 465}, T("aceptar")));
    tabla = prueba::mas(tabla, {
                                   negro(T("cambiar_pass"), {250, 400}, 24, {430, 50}),
                                   negro(T("clave_anterior"), {135, 340}, 28, {200, 50}),
                                   campo(T("clave_anterior"), {340, 345}, {220, 50}, 50, 1),
                                   negro(T("clave_nueva"), {135, 280}, 28, {200, 50}),
                                   campo(T("clave_nueva"), {340, 285}, {220, 50}, 50, 1),
                                   negro(T("repetir_pass"), {135, 220}, 28, {200, 50}),
                                   campo(T("repetir_pass"), {340, 225}, {220, 50}, 50, 1),
                               });
    tabla = prueba::mas(tabla, botonAceptar({340, 145}, T("aceptar")));
    test::comprobarHijos(pantalla, tabla);
    // This form refuses a blank mail, so its label does not call the mail optional as the new account's does.
    EXPECT_EQ(T("correo_ajustes").find("opcional"), std::string::npos);
    EXPECT_NE(T("correo_ajustes"), T("correo"));
    // The boxes by their fields, prefilled with the stored name and mail.
    const std::vector<eng::Node*> hijos(pantalla->getChildren().begin(), pantalla->getChildren().end());
    // Seven children of frame and panel come first, so the name label is 7 and its box 8; each
    // label precedes its box, which gives 10 for the mail and 12 for the password. The button is
    // 13, its caption taking no index of its own, and the heading 14, so the password change has
    // its boxes at 16, 18 and 20. The expected list follows the order of cajas(), hence the jumps.
    EXPECT_EQ(cajas(), (std::vector<eng::EditBox*>{
                           static_cast<eng::EditBox*>(hijos.at(8)), static_cast<eng::EditBox*>(hijos.at(18)),
                           static_cast<eng::EditBox*>(hijos.at(20)), static_cast<eng::EditBox*>(hijos.at(10)),
                           static_cast<eng::EditBox*>(hijos.at(12)), static_cast<eng::EditBox*>(hijos.at(16))}));
    EXPECT_EQ(pantalla->editBoxUsuario->getText(), "ana");
    EXPECT_EQ(pantalla->editBoxCorreo->getText(), "ana@correo.es");
    for (eng::EditBox* b : {pantalla->editBoxClave, pantalla->editBoxClaveAnterior, pantalla->editBoxClaveNueva,
                            pantalla->editBoxClaveRepetir})
        EXPECT_EQ(b->getText(), "");
    captura("pantalla_ajustes_usuario");
}

// This form has a single accept button, which sends the name and the new password together.
TEST_F(AjustesUsuarioTest, AGuestSeesTheFormThatMakesANamedUser) {
    ASSERT_NE(abrirComo(true), nullptr);
    using prueba::negro;
    using test::campo;
    auto tabla =
        prueba::mas(comunes(T("usuario")), {
                                               negro(T("texto_cambiar_usuario"), {240, 660}, 24, {430, 50}),
                                               negro(T("usuario"), {110, 600}, 28, {150, 50}),
                                               campo(T("usuario"), {340, 605}, {220, 50}, 13, 0),
                                               negro(T("clave_nueva"), {125, 540}, 28, {200, 50}),
                                               campo(T("clave_nueva"), {340, 545}, {220, 50}, 50, 1),
                                               negro(T("repetir_pass"), {125, 480}, 28, {200, 50}),
                                               campo(T("repetir_pass"), {340, 485}, {220, 50}, 50, 1),
                                           });
    tabla = prueba::mas(tabla, botonAceptar({340, 400}, T("aceptar")));
    test::comprobarHijos(pantalla, tabla);
    EXPECT_EQ(pantalla->editBoxUsuario->getText(), "ana");
    // The boxes of the other form must be null, not just hidden, because cajas() tells the forms
    // apart by that.
    EXPECT_EQ(pantalla->editBoxCorreo, nullptr);
    EXPECT_EQ(pantalla->editBoxClave, nullptr);
    EXPECT_EQ(pantalla->editBoxClaveAnterior, nullptr);
    captura("pantalla_ajustes_usuario_invitado");
}

TEST_F(AjustesUsuarioTest, TheNameAndMailChangeRefusesBlankShortAndBadFieldsInOrder) {
    // The rows pin the order of the checks: blanks, then name length, then mail. "   " trims to
    // nothing and counts as blank, not as short; " ab " is four characters but two after trimming,
    // so it is short. "ab" with a bad mail breaks two rules and must show the name error. The last
    // two rows have a mail that starts with a digit and one without a dot after the at sign.
    struct Caso {
        const char* nombre;
        const char* mail;
        const char* clave;
        const char* error;
    } casos[] = {
        {"   ", "ana@correo.es", "secreta", "error_campos"},
        {"anabel", "", "secreta", "error_campos"},
        {"anabel", "ana@correo.es", "  ", "error_campos"},
        {" ab ", "ana@correo.es", "secreta", "error_usuario_corto_largo"},
        {"ab", "no es un correo", "secreta", "error_usuario_corto_largo"},
        {"anabel", "1ana@correo.es", "secreta", "ERROR_LOCAL_MAIL"},
        {"anabel", "ana@correo", "secreta", "ERROR_LOCAL_MAIL"},
    };
    abrirComo(false);
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.nombre) + "|" + c.mail + "|" + c.clave);
        escribir(pantalla->editBoxUsuario, c.nombre);
        escribir(pantalla->editBoxCorreo, c.mail);
        escribir(pantalla->editBoxClave, c.clave);
        h.tap(aceptar()[0]);
        EXPECT_TRUE(pantalla->hayPopupAjustesError);
        EXPECT_EQ(textoError(), T(c.error));
        // The boxes disappear under the popup and have to come back when it closes, or the next
        // row could not type into them.
        EXPECT_TRUE(cajasVisibles(false));
        EXPECT_FALSE(pantalla->hayCargando);
        cerrarError();
        EXPECT_TRUE(cajasVisibles(true));
    }
    EXPECT_EQ(http->count(), 0u);
}

TEST_F(AjustesUsuarioTest, ANameAndMailChangeSendsTrimmedFieldsAndStoresWhatTheServerReceived) {
    abrirComo(false);
    escribir(pantalla->editBoxUsuario, "  anabel ");
    escribir(pantalla->editBoxCorreo, " anabel@correo.es  ");
    escribir(pantalla->editBoxClave, " secreta ");
    h.tap(aceptar()[0]);
    EXPECT_TRUE(pantalla->hayCargando);
    ASSERT_EQ(http->count(), 1u);
    // The old name comes from storage and not from the box, which already reads "  anabel ". The
    // password is trimmed like the other fields.
    test::esperarCuerpo(http->at(0), conSobre({{"accion", "modificar_nombreusuario_con_clave"},
                                               {"idUsuario", test::ID_JUGADOR},
                                               {"nombre", "ana"},
                                               {"nombreNuevo", "anabel"},
                                               {"pass", "secreta"},
                                               {"mail", "anabel@correo.es"}}));
    http->answer(0, aceptada());
    aterrizar();
    EXPECT_FALSE(pantalla->hayCargando);
    // The success message uses the same popup as the errors, so textoError and cerrarError serve
    // here too.
    EXPECT_EQ(textoError(), T("MAIL_CAMBIADO"));
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO), "anabel");
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_MAIL_USUARIO), "anabel@correo.es");
    captura("pantalla_ajustes_usuario_error");
    cerrarError();
    EXPECT_EQ(http->count(), 1u);
}

TEST_F(AjustesUsuarioTest, ThePasswordChangeChecksItsFieldsAndSendsTheNameTheBoxShowsNow) {
    struct Caso {
        const char* anterior;
        const char* nueva;
        const char* repetida;
        // A blank in any of the three boxes gives one shared key, not the "error_campos" of the
        // name form. The last row shows that the two new passwords are compared with regard to
        // case.
        const char* error;
    } casos[] = {
        {"", "nueva1", "nueva1", "ERROR_LOCAL_CAMBIAR_AJUSTES_USU"},
        {"vieja", "  ", "nueva1", "ERROR_LOCAL_CAMBIAR_AJUSTES_USU"},
        {"vieja", "nueva1", " ", "ERROR_LOCAL_CAMBIAR_AJUSTES_USU"},
        {"vieja", "nueva1", "nueva2", "ERROR_LOCAL_CLAVES_DISTINTAS"},
        {"vieja", "Nueva1", "nueva1", "ERROR_LOCAL_CLAVES_DISTINTAS"},
    };
    abrirComo(false);
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.anterior) + "|" + c.nueva + "|" + c.repetida);
        escribir(pantalla->editBoxClaveAnterior, c.anterior);
        escribir(pantalla->editBoxClaveNueva, c.nueva);
        escribir(pantalla->editBoxClaveRepetir, c.repetida);
        h.tap(aceptar()[1]);
        EXPECT_EQ(textoError(), T(c.error));
        cerrarError();
    }
    EXPECT_EQ(http->count(), 0u);

    // The name box edited but not saved: its text goes as "nombre", unchecked.
    escribir(pantalla->editBoxUsuario, " al ");
    escribir(pantalla->editBoxClaveAnterior, "vieja");
    // The spaces are on opposite sides, so the two entries match only if both are trimmed before
    // the comparison.
    escribir(pantalla->editBoxClaveNueva, "nueva1 ");
    escribir(pantalla->editBoxClaveRepetir, " nueva1");
    h.tap(aceptar()[1]);
    ASSERT_EQ(http->count(), 1u);
    // The name goes out trimmed, as "al", although the name form would refuse two letters.
    test::esperarCuerpo(http->at(0), conSobre({{"accion", "modificar_clave_con_clave"},
                                               {"idUsuario", test::ID_JUGADOR},
                                               {"nombre", "al"},
                                               {"pass", "vieja"},
                                               {"passNuevo", "nueva1"}}));
    http->answer(0, aceptada());
    aterrizar();
    EXPECT_EQ(textoError(), T("CLAVE_CAMBIADA"));
    // Only the password was changed, so the unsaved text of the name box must not reach the
    // storage.
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO), "ana");
}

TEST_F(AjustesUsuarioTest, AFailedReplyShowsItsMessageStoresNothingAndIsNotSentAgain) {
    struct Caso {
        bool transferencia;  // the transfer failed, no reply came
        const char* mensaje;
        std::string esperado;
    } casos[] = {
        {false, "USUARIO_EXISTE", "USUARIO_EXISTE"},
        {true, "", "ERROR_CONEXION"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.esperado);
        abrirComo(false);
        // Taken after the screen opens, `n` is both the number of requests so far and the index of
        // the next one. The counter runs on through both rows, so a fixed 0 would answer the wrong
        // request in the second.
        const size_t n = http->count();
        escribir(pantalla->editBoxUsuario, "anabel");
        escribir(pantalla->editBoxClave, "secreta");
        h.tap(aceptar()[0]);
        ASSERT_EQ(http->count(), n + 1);
        if (c.transferencia)
            http->fail(n);
        else
            http->answer(n, rechazada(c.mensaje));
        aterrizar();
        EXPECT_FALSE(pantalla->hayCargando);
        EXPECT_EQ(textoError(), T(c.esperado.c_str()));
        EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO), "ana");
        // The wait gives a resend time to appear; it would raise the count to n + 2.
        h.advance(1);
        EXPECT_EQ(http->count(), n + 1);
    }
}

TEST_F(AjustesUsuarioTest, AGuestWithAShortNameBecomesANamedUserAndTheSettingsMenuOpens) {
    abrirComo(true);
    escribir(pantalla->editBoxUsuario, "");
    escribir(pantalla->editBoxClaveNueva, "clave1");
    escribir(pantalla->editBoxClaveRepetir, "clave1");
    h.tap(aceptar()[0]);
    EXPECT_EQ(textoError(), T("ERROR_LOCAL_CAMBIAR_AJUSTES_USU"));
    cerrarError();
    escribir(pantalla->editBoxClaveRepetir, "clave2");
    // Two letters pass here: the message is about the passwords, so the length rule of the other
    // form does not apply to a guest.
    escribir(pantalla->editBoxUsuario, "al");
    h.tap(aceptar()[0]);
    EXPECT_EQ(textoError(), T("ERROR_LOCAL_CLAVES_DISTINTAS"));
    cerrarError();
    EXPECT_EQ(http->count(), 0u);

    escribir(pantalla->editBoxUsuario, " al  ");
    escribir(pantalla->editBoxClaveRepetir, "clave1 ");
    h.tap(aceptar()[0]);
    ASSERT_EQ(http->count(), 1u);
    // The action is the one of the named user's change, but the body has "passNuevo" and
    // "invitado" in place of "pass" and "mail". "invitado" goes as a number, not as text.
    test::esperarCuerpo(http->at(0), conSobre({{"accion", "modificar_nombreusuario_con_clave"},
                                               {"idUsuario", test::ID_JUGADOR},
                                               {"nombre", "ana"},
                                               {"nombreNuevo", "al"},
                                               {"passNuevo", "clave1"},
                                               {"invitado", 1}}));
    http->answer(0, aceptada());
    aterrizar();
    // The menu takes over one step after the reply is handled. From here on `pantalla` is no
    // longer the current screen, so the test asks for the current one again.
    h.step();
    EXPECT_EQ(pantallaActual(), "PantallaAjustes");
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO), "al");
    EXPECT_FALSE(BDLocal::getBoolForKey(BDLocal::BD_LOCAL_SOY_INVITADO));

    // The user row now opens the named-user form.
    h.tap(h.findByText(T("usuario")));
    auto* ajustes = actual<PantallaAjustesUsuario>();
    ASSERT_NE(ajustes, nullptr);
    // A mail box exists only in the named user's form, so its presence proves that the cleared
    // guest flag was read.
    ASSERT_NE(ajustes->editBoxCorreo, nullptr);
    EXPECT_EQ(ajustes->editBoxUsuario->getText(), "al");
}

TEST_F(AjustesUsuarioTest, TheErrorPopupKeepsItsFirstTextAndBlocksTheFormUntilItsButton) {
    abrirComo(false);
    escribir(pantalla->editBoxClave, "");
    h.tap(aceptar()[0]);
    ASSERT_TRUE(pantalla->hayPopupAjustesError);
    ASSERT_EQ(pantalla->capaAjustesError->getChildren().size(), 1u);
    const eng::Node* ventana = pantalla->capaAjustesError->getChildren().at(0);
    EXPECT_EQ(ventana->getPosition(), eng::Vec2(0, 0));
    test::comprobarHijos(
        ventana, {test::imagen("pop_ventana.png", {240, 500}),
                  test::texto(T("error_campos"), {240, 550}, REGULAR, 30, {400, 300}, eng::TextHAlignment::Center,
                              eng::TextVAlignment::Center),
                  test::imagen("bt_naranja.png", {240, 370}), test::texto(T("aceptar"), {240, 373}, BOLD, 32)});
    EXPECT_EQ(pantalla->capaAjustesError->getLocalZOrder(), 100);
    EXPECT_EQ(pantalla->capaAjustesError->getContentSize(), eng::Size(480, 800));
    EXPECT_EQ(pantalla->capaAjustesError->getOpacity(), 155);
    // This popup has its own flag; the general one must stay false.
    EXPECT_FALSE(pantalla->hayPopup);

    // A second error is dropped.
    pantalla->mostrarAlertaAjustesError("ERROR_LOCAL_MAIL", false);
    EXPECT_EQ(textoError(), T("error_campos"));
    // The dark area and the buttons under it do nothing.
    for (eng::Vec2 p : {eng::Vec2(340, 465), eng::Vec2(340, 145), eng::Vec2(40, 762)}) h.tap(p);
    // The first two points are the accept buttons from the form's table. A tap that got through
    // would show as a request, a changed screen or a closed popup.
    EXPECT_EQ(actual<PantallaAjustesUsuario>(), pantalla);
    EXPECT_TRUE(pantalla->hayPopupAjustesError);
    EXPECT_EQ(http->count(), 0u);
    cerrarError();
    EXPECT_TRUE(cajasVisibles(true));
}

TEST_F(AjustesUsuarioTest, TheBackKeyClosesTheErrorPopupDoesNothingWhileLoadingAndOtherwiseLeads) {
    abrirComo(false);
    escribir(pantalla->editBoxClave, "");
    h.tap(aceptar()[0]);
    h.pressBack();
    EXPECT_FALSE(pantalla->hayPopupAjustesError);
    EXPECT_TRUE(cajasVisibles(true));
    EXPECT_EQ(actual<PantallaAjustesUsuario>(), pantalla);

    escribir(pantalla->editBoxClave, "secreta");
    // Name and mail are still prefilled, so typing the password is enough to send a request, even
    // with the name unchanged.
    h.tap(aceptar()[0]);
    ASSERT_TRUE(pantalla->hayCargando);
    h.pressBack();
    EXPECT_EQ(actual<PantallaAjustesUsuario>(), pantalla);
    // The failure ends the loading state and brings up the error popup. So the next back key only
    // closes that popup, and it takes a second one to leave the screen.
    http->fail(0);
    aterrizar();
    h.pressBack();
    EXPECT_EQ(actual<PantallaAjustesUsuario>(), pantalla);
    h.pressBack();
    EXPECT_EQ(pantallaActual(), "PantallaAjustes");
}

TEST_F(AjustesUsuarioTest, TheBackIconLeadsToTheSettingsMenu) {
    abrirComo(true);
    h.tap(h.findByImage("ico_volver.png"));
    EXPECT_EQ(pantallaActual(), "PantallaAjustes");
}

}  // namespace
