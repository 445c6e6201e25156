// The game and notification settings: the element table with notifications on and off, each check box with its
// stored flag and bridge message, the main switch's 0.2 s fades as game-time stamps, the ringtone button, and
// the back roads.
#include "account/PantallaAjustesJuego.h"
#include "core/UtilidadesTexto.h"
#include "dialogs/Piezas.h"
#include "tests/account/MenusPrueba.h"

namespace {

using Piezas::REGULAR;
using prueba::MenusTest;
using test::Elemento;

// Finds the screen's elements by image, text and position, so the tests need no access to its
// members. The tests start from the stored defaults: everything on except the hidden chat.
class AjustesJuegoTest : public MenusTest {
protected:
    // The check box at that place.
    eng::Sprite* casilla(eng::Vec2 posicion) const {
        // Tries both images, so a box is found whatever its state. The position must match
        // exactly; no match gives null.
        for (const char* imagen : {"bt_check_on.png", "bt_check_off.png"})
            for (eng::Sprite* s : h.findAllByImage(imagen))
                if (s->getPosition() == posicion) return s;
        return nullptr;
    }
    // The twelve elements that follow the main switch.
    std::vector<eng::Node*> dependientes() const {
        // Six texts, five check boxes and the ringtone button. An element that is not found goes
        // in as null, so callers must allow for that.
        std::vector<eng::Node*> nodos;
        for (const char* clave : {"sonido_notificacion", "tono_notificacion", "vibr_notificacion",
                                  "luz_notificacion", "agru_notificacion", "aviso_notificacion_campana"})
            nodos.push_back(h.findByText(T(clave)));
        for (eng::Vec2 p :
             {eng::Vec2(70, 510), eng::Vec2(70, 380), eng::Vec2(70, 330), eng::Vec2(70, 280), eng::Vec2(70, 230)})
            nodos.push_back(casilla(p));
        nodos.push_back(h.findByImage("bt_verde.png"));
        return nodos;
    }
    // A missing element counts as a failure, and the opacity must be exact, so during a fade this
    // is false for both 0 and 255.
    bool todosConOpacidad(uint8_t opacidad) const {
        for (eng::Node* n : dependientes())
            if (!n || n->getOpacity() != opacidad) return false;
        return true;
    }
    // The tap pulse ran on the node: it grew and came back to its scale.
    void esperarPulso(eng::Node* nodo) {
        // The growth has to be seen first: a node at rest already has scale 1, and the second wait
        // alone would pass without any pulse.
        EXPECT_TRUE(hastaQue([&] { return nodo->getScaleX() > 1.1f; }, 0.1));
        EXPECT_TRUE(hastaQue([&] { return nodo->getScaleX() == 1.0f; }, 0.2));
    }
};

// One image serves the seven boxes that share a state in this table; the chat box has its own
// fixed image. The texts in t are taken by index and must come in the order textos() gives them.
std::vector<Elemento> tabla(const std::string& titulo, const char* casilla, const std::vector<std::string>& t) {
    using prueba::negro;
    using test::imagen;
    return prueba::mas(prueba::marco(titulo),
                       {
                           test::capaBlanca({18, 115}, {444, 580}),
                           imagen("pie.png", {240, 110}),
                           negro(t[0], {260, 660}, 28, {350, 50}),
                           imagen(casilla, {45, 665}),
                           negro(t[1], {260, 610}, 28, {350, 50}),
                           imagen("bt_check_off.png", {45, 615}),  // the chat shows after the first-run defaults
                           negro(t[2], {260, 560}, 28, {350, 50}),
                           imagen(casilla, {45, 560}),
                           negro(t[3], {220, 510}, 28),
                           imagen(casilla, {70, 510}),
                           imagen("bt_verde.png", {190, 450}),
                           test::texto(t[4], {190, 455}, REGULAR, 28, {}, eng::TextHAlignment::Left,
                                       eng::TextVAlignment::Top, prueba::BLANCO),
                           negro(t[5], {235, 380}, 28),
                           imagen(casilla, {70, 380}),
                           negro(t[6], {204, 330}, 28),
                           imagen(casilla, {70, 330}),
                           negro(t[7], {204, 280}, 28),
                           imagen(casilla, {70, 280}),
                           negro(t[8], {266, 230}, 28),
                           imagen(casilla, {70, 230}),
                       });
}

// The order is what tabla() indexes: t[0] is the game sound, t[4] the white caption on the
// ringtone button, t[8] the bell notice.
std::vector<std::string> textos() {
    std::vector<std::string> t;
    for (const char* clave :
         {"sonido_juego", "ocultar_chat", "recibir_notificaciones", "sonido_notificacion", "tono_notificacion",
          "vibr_notificacion", "luz_notificacion", "agru_notificacion", "aviso_notificacion_campana"})
        t.push_back(Utilidades::obtenerCadenaIdioma(clave));
    return t;
}

TEST_F(AjustesJuegoTest, TheScreenShowsEverySettingAsStored) {
    PantallaAjustesJuego* pantalla = abrir<PantallaAjustesJuego>();
    ASSERT_NE(pantalla, nullptr);
    test::comprobarHijos(pantalla, tabla(T("juego"), "bt_check_on.png", textos()));
    EXPECT_TRUE(todosConOpacidad(255));
    captura("pantalla_ajustes_juego");
}

TEST_F(AjustesJuegoTest, OpenedWithNotificationsOffTheDetailedSettingsAreInvisibleAtOnce) {
    // The flags are stored before the screen opens, because this test is about the state it builds
    // from them, without any touch or fade.
    BDLocal::setFalseForKey(BDLocal::BD_LOCAL_RECIBIR_NOTIS);
    BDLocal::setFalseForKey(BDLocal::BD_LOCAL_SONIDO);
    abrir<PantallaAjustesJuego>();
    EXPECT_TRUE(todosConOpacidad(0));
    // Full transparency must also mean not visible by the harness's own measure, not just an
    // opacity value of 0.
    for (eng::Node* n : dependientes()) EXPECT_FALSE(test::seVe(n));
    EXPECT_EQ(casilla({45, 665})->imageName(), "bt_check_off.png");
    EXPECT_EQ(casilla({45, 560})->imageName(), "bt_check_off.png");
    // The box is invisible but still shows its own stored value: the main switch hides the
    // detailed settings without clearing them.
    EXPECT_EQ(casilla({70, 510})->imageName(), "bt_check_on.png");
    EXPECT_TRUE(java->messages().empty());  // nothing is sent when the screen opens
    captura("pantalla_ajustes_juego_sin_notificaciones");
}

TEST_F(AjustesJuegoTest, EachCheckBoxTogglesItsFlagAndTellsTheJavaSideOfNotificationSettings) {
    struct Caso {
        eng::Vec2 posicion;
        const char* clave;
        const char* mensaje;  // "" for none
        const char* parametro;
    } casos[] = {
        {{45, 665}, BDLocal::BD_LOCAL_SONIDO, "", ""},
        {{45, 615}, BDLocal::BD_LOCAL_OCULTAR_CHAT, "", ""},
        {{70, 510}, BDLocal::BD_LOCAL_NOTIS_SONIDO, "grabarPrefsSonido", "sonido"},
        {{70, 380}, BDLocal::BD_LOCAL_NOTIS_VIBRACION, "grabarPrefsVibracion", "vibracion"},
        {{70, 330}, BDLocal::BD_LOCAL_NOTIS_LUMINOSO, "grabarPrefsLuminoso", "luminoso"},
        {{70, 280}, BDLocal::BD_LOCAL_NOTIS_AGRUPAR, "grabarPrefsAgrupar", "agrupar"},
        {{70, 230}, BDLocal::BD_LOCAL_NOTIS_CAMPANA, "grabarPrefsCampana", "campana"},
    };
    // One screen serves all the cases, so each has to leave its flag as it found it.
    abrir<PantallaAjustesJuego>();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.clave);
        eng::Sprite* box = casilla(c.posicion);
        ASSERT_NE(box, nullptr);
        const bool antes = BDLocal::getBoolForKey(c.clave);
        // Two taps per box, there and back. A flag stored as true is expected as false and then
        // true; the chat flag, stored as false, goes the other way round.
        for (bool esperado : {!antes, antes}) {
            // Emptied before the tap, so the count below covers this tap alone.
            java->clearMessages();
            h.tap(box);
            EXPECT_EQ(BDLocal::getBoolForKey(c.clave), esperado);
            EXPECT_EQ(box->imageName(), esperado ? "bt_check_on.png" : "bt_check_off.png");
            if (c.mensaje[0] == '\0') {
                EXPECT_TRUE(java->messages().empty());
            } else {
                // An ASSERT, since the lines below read the first message.
                ASSERT_EQ(java->messages().size(), 1u);
                EXPECT_EQ(java->messages()[0].name, c.mensaje);
                const eng::Value& p = java->messages()[0].params;
                ASSERT_EQ(p.type(), eng::Value::Type::Map);
                // The message carries just the setting that changed, as the text "1" or "0", and
                // not the whole set.
                EXPECT_EQ(p.asMap().size(), 1u);
                EXPECT_EQ(p[c.parametro].asString(), esperado ? "1" : "0");
            }
            // Also lets the box return to scale 1 before the next tap, so that one pulse cannot be
            // taken for another.
            esperarPulso(box);
        }
    }
}

TEST_F(AjustesJuegoTest, TheMainSwitchFadesTheDetailedSettingsOutAndInInAFifthOfASecond) {
    // One detailed setting differs from the rest, so the end of the test can tell kept values from
    // values reset or copied from the main switch.
    BDLocal::setFalseForKey(BDLocal::BD_LOCAL_NOTIS_VIBRACION);
    abrir<PantallaAjustesJuego>();
    // The sprite is kept across both taps, because the switch changes the image on the same node.
    eng::Sprite* principal = casilla({45, 560});
    // Off comes first because the screen opens with notifications on.
    for (bool encender : {false, true}) {
        SCOPED_TRACE(encender ? "on" : "off");
        java->clearMessages();
        h.tap(principal);
        EXPECT_EQ(BDLocal::getBoolForKey(BDLocal::BD_LOCAL_RECIBIR_NOTIS), encender);
        EXPECT_EQ(principal->imageName(), encender ? "bt_check_on.png" : "bt_check_off.png");
        ASSERT_EQ(java->messages().size(), 1u);
        // The message's time stamp marks the touch, and the fade is measured from it.
        const test::ScriptedJava::Message m = java->messages()[0];
        EXPECT_EQ(m.name, "grabarPrefsNotis");
        EXPECT_EQ(m.params["notis"].asString(), encender ? "1" : "0");
        // Half way the rows are fading; they end 0.2 s after the touch (within the frame the fade starts in).
        const auto fin = hastaQue([&] { return todosConOpacidad(encender ? 255 : 0); }, 1);
        // Without a time there is nothing to dereference on the next line.
        ASSERT_TRUE(fin);
        // One frame of tolerance, plus a little for rounding: with a fade of 0.2 s, an end up to
        // about 0.217 s after the message passes.
        EXPECT_NEAR(*fin - m.t, PantallaAjustesJuego::DURACION_FUNDIDO, 1.0 / 60 + 1e-6);
    }
    // The detailed settings kept their values.
    EXPECT_EQ(casilla({70, 380})->imageName(), "bt_check_off.png");
    EXPECT_FALSE(BDLocal::getBoolForKey(BDLocal::BD_LOCAL_NOTIS_VIBRACION));
    EXPECT_TRUE(BDLocal::getBoolForKey(BDLocal::BD_LOCAL_NOTIS_CAMPANA));
}

TEST_F(AjustesJuegoTest, AQuickSecondTouchOfTheMainSwitchTurnsTheFadeAround) {
    abrir<PantallaAjustesJuego>();
    eng::Sprite* principal = casilla({45, 560});
    h.tap(principal);
    // The second touch follows at once and switches notifications back on, so the rows must end
    // opaque.
    h.tap(principal);
    EXPECT_TRUE(hastaQue([&] { return todosConOpacidad(255); }, 1));
    // Runs well past the length of a fade: a first fade still active would pull the opacity down
    // again after it had reached 255.
    h.advance(0.5);
    EXPECT_TRUE(todosConOpacidad(255));
    // Each touch sends its message, even when the second undoes the first.
    EXPECT_EQ(java->count("grabarPrefsNotis"), 2u);
}

TEST_F(AjustesJuegoTest, WithNotificationsOffTheDetailedSettingsPulseButChangeAndSendNothing) {
    // Opening with the switch already off leaves the detailed boxes at opacity 0, and the taps
    // below go to them in that state.
    BDLocal::setFalseForKey(BDLocal::BD_LOCAL_RECIBIR_NOTIS);
    abrir<PantallaAjustesJuego>();
    for (eng::Vec2 p : {eng::Vec2(70, 510), eng::Vec2(70, 380), eng::Vec2(70, 230)}) {
        eng::Sprite* box = casilla(p);
        h.tap(box);
        // The pulse shows that the touch did reach the box, so the unchanged image below means the
        // change was refused and not that the tap missed.
        esperarPulso(box);
        EXPECT_EQ(box->imageName(), "bt_check_on.png");
    }
    // The ringtone button is tapped too, so the empty message list at the end covers it as well as
    // the three boxes.
    h.tap(h.findByImage("bt_verde.png"));
    EXPECT_TRUE(BDLocal::getBoolForKey(BDLocal::BD_LOCAL_NOTIS_SONIDO));
    EXPECT_TRUE(java->messages().empty());
}

TEST_F(AjustesJuegoTest, TheRingtoneButtonAsksTheJavaSideWhileNotificationsAreOn) {
    abrir<PantallaAjustesJuego>();
    h.tap(h.findByImage("bt_verde.png"));
    // Exactly one request, checked before last() is dereferenced.
    ASSERT_EQ(java->count("seleccionarTono"), 1u);
    EXPECT_TRUE(java->last("seleccionarTono")->params.isNull());
}

TEST_F(AjustesJuegoTest, BackLeadsToTheSettingsMenuAndTheSettingsStay) {
    abrir<PantallaAjustesJuego>();
    // Changes a setting first, so that both ways back can be checked against a value that is not
    // the default.
    h.tap(casilla({45, 665}));
    h.tap(h.findByImage("ico_volver.png"));
    EXPECT_EQ(pantallaActual(), "PantallaAjustes");
    EXPECT_FALSE(BDLocal::getBoolForKey(BDLocal::BD_LOCAL_SONIDO));

    // A new screen reads the flag from the store, which shows that the change outlived the first
    // one.
    abrir<PantallaAjustesJuego>();
    EXPECT_EQ(casilla({45, 665})->imageName(), "bt_check_off.png");
    // The log is emptied so that the lines checked below can come only from the back key, not from
    // the icon used earlier.
    limpiarRegistro();
    h.pressBack();
    EXPECT_EQ(pantallaActual(), "PantallaAjustes");
    EXPECT_TRUE(enRegistro("ESCAPE"));
    EXPECT_TRUE(enRegistro("ATRAS"));
}

}  // namespace
