// The new-account screen: its form, the field checks in their order, the request with trimmed texts and the
// stored identity (what the server received), twenty silent resends, taps while loading and the way back.
#include "account/PantallaEntrada.h"
#include "account/PantallaNuevoUsuario.h"
#include "core/Etiquetas.h"
#include "dialogs/Piezas.h"
#include "tests/account/CuentaPrueba.h"

namespace {

using test::CuentaTest;
using test::miembros;
using Miembros = std::vector<std::string>;

// The member names of one sign-up request, in the order they are sent. The comparison is between
// vectors, so a moved, missing or extra member fails as well.
const Miembros ALTA{"nombre", "pass", "mail", "os", "accion", "version", "deviceID", "token"};

// Each test starts with a form already open in `alta`. The tests that leave the screen, or need an
// untouched form, open another one through `abrirFormulario()`.
class NuevoUsuarioTest : public CuentaTest {
protected:
    // The device id is stored before the form opens and any request goes out, because the body
    // check further down expects exactly this value in `deviceID`.
    void SetUp() override {
        CuentaTest::SetUp();
        BDLocal::setStringForKey(BDLocal::BD_LOCAL_UID, "dispositivo-1");
        abrirFormulario();
    }
    // Points `alta` at a new screen, so pointers taken from the previous one must not be used
    // afterwards. The assertion returns only from this helper: a fatal failure during `SetUp`
    // makes gtest skip the test body, but a call from within a body does not stop that test.
    void abrirFormulario() {
        alta = abrir<PantallaNuevoUsuario>();
        ASSERT_NE(alta, nullptr);
    }
    // The order is name, password, repeated password, mail. `escribir` pairs its texts with the
    // boxes by position, so both lists must change together. The boxes are read from `alta` at
    // each call and therefore belong to the form opened last.
    std::vector<eng::EditBox*> campos() const {
        return {alta->editBoxUsuario, alta->editBoxClave, alta->editBoxClaveRepetir, alta->editBoxCorreo};
    }
    // This overload hides the one of the base class, hence the qualified call.
    void escribir(const std::string& nombre, const std::string& clave, const std::string& repetida,
                  const std::string& correo) {
        CuentaTest::escribir(campos(), {nombre, clave, repetida, correo});
    }
    // Looked up by its picture at each call, so a button of a replaced form is never kept.
    eng::Node* jugar() const { return h.findByImage("bt_verde.png"); }

    PantallaNuevoUsuario* alta = nullptr;
};

TEST_F(NuevoUsuarioTest, TheScreenShowsItsFormInOrder) {
    using namespace test;
    auto etiqueta = [](const char* clave, eng::Vec2 pos) { return etiquetaCampo(T(clave), pos); };
    comprobarHijos(alta, {
                             imagen("fondo.jpg", {240, 400}),
                             imagen("cabecera.png", {240, 762}),
                             texto(T("texto_crear"), {260, 765}, Piezas::BOLD, 36),
                             imagen("ico_volver.png", {40, 762}),
                             imagen("pie.png", {240, 705}, 180),
                             capaBlanca({18, 115}, {444, 580}),
                             imagen("pie.png", {240, 110}),
                             etiqueta("usuario", {240, 670}),
                             campoFormulario(T("usuario"), {240, 620}, 13, 0),
                             etiqueta("clave", {240, 550}),
                             campoFormulario(T("clave"), {240, 500}, 50, 1),
                             etiqueta("clave_repetir", {240, 430}),
                             campoFormulario(T("clave_repetir"), {240, 380}, 50, 1),
                             etiqueta("correo", {240, 310}),
                             campoFormulario(T("correo_desc_mail"), {240, 260}, 50, 2),
                             imagen("bt_verde.png", {240, 160}),
                             rotulo(T("jugar"), {85, 40}, 36),
                         });
    // Positions in the table above, counted from 0: seven background and header elements (0 to 6),
    // then label and box in turn, which puts the boxes at 8, 10, 12 and 14. An element added
    // before them shifts these indexes. The check ties each public pointer to the box at its place
    // on the screen.
    const std::vector<eng::Node*> hijos(alta->getChildren().begin(), alta->getChildren().end());
    EXPECT_EQ(campos(), (std::vector<eng::EditBox*>{
                            static_cast<eng::EditBox*>(hijos.at(8)), static_cast<eng::EditBox*>(hijos.at(10)),
                            static_cast<eng::EditBox*>(hijos.at(12)), static_cast<eng::EditBox*>(hijos.at(14))}));
    EXPECT_EQ(alta->getTag(), TAG_PANTALLA);
    EXPECT_EQ(java->count("quitarPublicidad"), 1u);  // no banner on this screen
    escribir("ana", "secreta", "secreta", "ana@x.es");
    captura("cuenta_nuevo_usuario");
}

// The checks, in their order; only the first that fails is shown, over hidden boxes, and nothing is sent.
TEST_F(NuevoUsuarioTest, TheFieldChecksRunInTheirOrder) {
    // The four texts are typed as written here, with the mail always left empty. The name limit is
    // pinned from both sides: two bytes are refused and three ("ana") pass. Length is counted in
    // bytes, so the two accented letters of the last case pass with four in UTF-8.
    struct Caso {
        const char* nombre;
        const char* clave;
        const char* repetida;
        const char* clave_alerta;  // null: accepted
    } casos[] = {
        {"   ", "x", "y", "error_campos"},
        {"ana", "   ", "zz", "error_campos"},  // blank before different
        {"ana", "abc", "", "error_campos"},
        {" ab ", "abc", "abc", "error_usuario_corto_largo"},  // 2 bytes once trimmed
        {"ab", "abc", "xyz", "error_usuario_corto_largo"},    // short before different
        {"ana", "abc", "abd", "pass_distintas"},
        {"ana", " abc", "abc ", nullptr},  // the same once trimmed
        {"ñá", "abc", "abc", nullptr},     // 4 bytes
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string("'") + c.nombre + "' '" + c.clave + "' '" + c.repetida + "'");
        abrirFormulario();
        // Replies are held back so that the loading state of an accepted case can still be
        // observed after the tap.
        http->holdAll();
        // The request count runs on through all the cases, so each one compares with its own
        // starting value.
        const size_t antes = http->count();
        escribir(c.nombre, c.clave, c.repetida, "");
        h.tap(jugar());
        if (c.clave_alerta) {
            EXPECT_TRUE(alertaCon(c.clave_alerta));
            EXPECT_TRUE(camposVisibles(campos(), false));
            EXPECT_EQ(http->count(), antes);
            cerrarAlerta(alta);
            EXPECT_TRUE(camposVisibles(campos(), true));
        } else {
            EXPECT_FALSE(alta->hayPopup);
            EXPECT_TRUE(alta->hayCargando);
            EXPECT_EQ(http->count(), antes + 1);
            // An accepted case leads on to the main screen, which replaces the form. `alta` is not
            // read again until the next round opens a new one.
            responder(R"({"correcto":"true","idUsuario":"1"})");
            responder(R"({"correcto":"true"})");  // the lists of the main screen it opened
        }
    }
}

// Name, password and mail go out trimmed, and the stored name and mail are those the server received.
TEST_F(NuevoUsuarioTest, TheAccountIsCreatedWithTrimmedTextsAndStoredAsSent) {
    // Set beforehand so that the check at the end proves that creating the account clears the
    // guest mark.
    BDLocal::setTrueForKey(BDLocal::BD_LOCAL_SOY_INVITADO);
    escribir(" ana ", " secreta", "secreta ", "  ana@x.es ");
    h.tap(jugar());
    EXPECT_TRUE(alta->hayCargando);
    // The held request is inspected before it is answered. The token is expected empty because the
    // player has no account yet.
    const auto pedidas = peticiones("crear_usuario_sin_correo");
    ASSERT_EQ(pedidas.size(), 1u);
    test::esperarCuerpo(pedidas[0], {{"nombre", "ana"},
                                     {"pass", "secreta"},
                                     {"mail", "ana@x.es"},
                                     {"os", "android"},
                                     {"accion", "crear_usuario_sin_correo"},
                                     {"version", "2"},
                                     {"deviceID", "dispositivo-1"},
                                     {"token", ""}});

    // Without this reference the form could be destroyed when the main screen replaces it, and the
    // reading of `alta->hayCargando` after the reply would touch freed memory.
    const eng::RefPtr<PantallaNuevoUsuario> sigue(alta);  // the main screen takes its place
    responder(R"({"correcto":"true","idUsuario":"501","nombre":"otro","mail":"otro@x.es","token":"tok-n"})");
    EXPECT_FALSE(alta->hayCargando);
    EXPECT_EQ(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO), 501);
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO), "ana");
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_MAIL_USUARIO), "ana@x.es");
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_TOKEN), "tok-n");
    EXPECT_FALSE(BDLocal::getBoolForKey(BDLocal::BD_LOCAL_SOY_INVITADO));
    EXPECT_TRUE(fueAPrincipal());
}

TEST_F(NuevoUsuarioTest, AnEmptyMailIsAcceptedAndStoredEmpty) {
    escribir("ana", "secreta", "secreta", "");
    h.tap(jugar());
    ASSERT_EQ(peticiones("crear_usuario_sin_correo").size(), 1u);
    EXPECT_EQ(peticiones("crear_usuario_sin_correo")[0].text("mail"), "");
    // This reply has no token, and the stored one is expected to be empty rather than the sign-up
    // to fail.
    responder(R"({"correcto":"true","idUsuario":"501"})");
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_MAIL_USUARIO), "");
    EXPECT_EQ(BDLocal::getStringForKey(BDLocal::BD_LOCAL_TOKEN), "");
    EXPECT_TRUE(fueAPrincipal());
}

// A refusal of what the player typed is shown at once: the same request again would only be refused again.
TEST_F(NuevoUsuarioTest, ARefusalOfThePlayersOwnInputIsShownAtOnce) {
    for (const char* mensaje :
         {"error_usuario_existe", "error_usuario_corto_largo", "error_campos", "ERROR_LOCAL_MAIL"}) {
        SCOPED_TRACE(mensaje);
        // The alert of the previous message is still open over its form, so each message gets a
        // new form.
        abrirFormulario();
        const size_t antes = http->count();
        escribir("ana", "secreta", "secreta", "ana@x.es");
        h.tap(jugar());
        // The raw string ends just after the opening quote of the value; the last piece closes the
        // quote and the object.
        responder(std::string(R"({"correcto":"false","mensaje":")") + mensaje + "\"}");
        EXPECT_EQ(http->count(), antes + 1) << "no resend";
        EXPECT_FALSE(alta->hayCargando);
        EXPECT_TRUE(alertaCon(mensaje));
        EXPECT_TRUE(camposVisibles(campos(), false));
    }
    // The form and alert of the last message are still open here; the popup has to come to rest
    // before the picture is taken.
    asentarPopup(alta);
    captura("cuenta_nuevo_usuario_rehusado");
}

// Other failures (a refusal as well) are sent again twenty times with the same texts, each after a longer wait;
// the twenty-first shows the server's message; a new tap counts afresh.
TEST_F(NuevoUsuarioTest, FailuresAreSentAgainTwentyTimesThenTheMessageShows) {
    escribir(" ana ", "secreta", "secreta", " ana@x.es");
    h.tap(jugar());
    // Each pass answers the pending request and expects the next to be on its way, with no alert
    // and the loading state kept. The first request plus twenty resends gives the 21 counted
    // below.
    for (int i = 0; i < 20; ++i) {
        responder(R"({"correcto":"false","mensaje":"servidor_ocupado"})");
        EXPECT_FALSE(alta->hayPopup) << "failure " << i + 1;
        EXPECT_TRUE(alta->hayCargando);
    }
    const auto pedidas = peticiones("crear_usuario_sin_correo");
    ASSERT_EQ(pedidas.size(), 21u);
    // The trimmed texts must be in the resends too, not just in the first request.
    for (const auto& p : pedidas) {
        EXPECT_EQ(miembros(p), ALTA);
        EXPECT_EQ(p.text("nombre"), "ana");
        EXPECT_EQ(p.text("mail"), "ana@x.es");
    }
    // This answers request 21, the last one allowed. The count stays at 21, which shows that the
    // message replaces a further resend.
    responder(R"({"correcto":"false","mensaje":"servidor_ocupado"})");
    EXPECT_EQ(http->count(), 21u);
    EXPECT_FALSE(alta->hayCargando);
    EXPECT_TRUE(alertaCon("servidor_ocupado"));
    EXPECT_TRUE(camposVisibles(campos(), false));
    EXPECT_EQ(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO), 0);

    cerrarAlerta(alta);
    EXPECT_TRUE(camposVisibles(campos(), true));
    // The tap sends request 22 and its failure brings resend 23. Had the failure counter not
    // started again, this single failure would have opened the alert instead.
    h.tap(jugar());
    fallar();
    EXPECT_EQ(http->count(), 23u);
    EXPECT_FALSE(alta->hayPopup);
}

TEST_F(NuevoUsuarioTest, WhileTheRequestRunsTapsAndTheBackKeyDoNothing) {
    escribir("ana", "secreta", "secreta", "");
    h.tap(jugar());
    h.tap(jugar());
    h.tap(h.findByImage("ico_volver.png"));
    h.pressBack();
    // One more step gives a screen change started by the icon or the key the chance to show before
    // the checks.
    h.step();
    // Only the first tap has sent anything. The absolute count also shows that opening the form
    // sends no request.
    EXPECT_EQ(http->count(), 1u);
    EXPECT_EQ(pantalla<PantallaNuevoUsuario>(), alta);
}

TEST_F(NuevoUsuarioTest, TheBackIconAndTheBackKeyGoToTheEntryScreen) {
    h.tap(h.findByImage("ico_volver.png"));
    h.step();
    EXPECT_NE(pantalla<PantallaEntrada>(), nullptr);

    // The icon has already left the form, so the key needs a form of its own.
    abrirFormulario();
    h.pressBack();
    h.step();
    EXPECT_NE(pantalla<PantallaEntrada>(), nullptr);
}

}  // namespace
