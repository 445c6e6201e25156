// The standard popups on a bare screen: what each shows and where, its buttons and close codes, the stored
// counters of the rate and update prompts, their analytics events and store link, the report-user popup without
// a chat, the shared-correctly notice and the rosco-complete effect.
#include <set>

#include "core/Constantes.h"
#include "engine/director/Director.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "tests/dialogs/DialogosPrueba.h"
#include "tests/support/TestEnvironment.h"

namespace {

using test::DialogosTest;

// Raises one popup at a time on a bare screen, lets it settle with asentar or a single frame,
// compares what is drawn, then taps and waits for the close. Results are read from the screen's
// counters (confirmados, cancelados, toques) and flags, and from stored values, bridge messages,
// opened links and played sounds. The counters start at zero on a newly opened screen but add up
// when a test raises several popups on the same one. A node that is not found gives the position
// (-1, -1), so a missing picture shows up as a failed comparison and not as a null access.
eng::Vec2 pos(const eng::Node* n) {
    return n ? n->getPosition() : eng::Vec2(-1, -1);
}

TEST_F(DialogosTest, TheAlertShowsItsPictureByKeyAndImage) {
    // An image passed in wins over the one that belongs to the key. "ERROR_CONEXION" brings its
    // own picture when none is passed; "error_login" has none, and its text then sits at 350
    // instead of 250.
    struct Caso {
        const char* clave;
        const char* imagen;
        const char* esperada;  // "" for none
        float yTexto;
    } casos[] = {
        {"ERROR_CONEXION", "", "alerta_sin_conexion.png", 250},
        {"ERROR_CONEXION", "alerta_nuevo_amigo.png", "alerta_nuevo_amigo.png", 250},
        {"error_login", "", "", 350},
        {"error_login", "alerta_borrar_partida.png", "alerta_borrar_partida.png", 250},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.clave) + " " + c.imagen);
        abrirPantalla();
        pantalla->mostrarAlerta(c.clave, c.imagen);
        asentar();
        eng::Layer* v = pantalla->ventanaAlerta;
        EXPECT_EQ(pos(imagen("pop_ventana.png")), eng::Vec2(240, 400));
        std::set<std::string> dibujos;
        // Gathers the names of the window's direct sprite children. The three counts summed below
        // are 0 or 1 apiece, so a total of 1 also proves that the key's own picture is not drawn
        // beside the one passed in.
        for (eng::Node* n : v->getChildren())
            if (auto* s = dynamic_cast<eng::Sprite*>(n)) dibujos.insert(s->imageName());
        EXPECT_EQ(dibujos.count("alerta_sin_conexion.png") + dibujos.count("alerta_nuevo_amigo.png") +
                      dibujos.count("alerta_borrar_partida.png"),
                  c.esperada[0] ? 1u : 0u);
        if (c.esperada[0]) {
            EXPECT_EQ(pos(imagen(c.esperada)), eng::Vec2(240, 550));
        }

        // The label is found by its translated text, so the test holds whatever the wording of the
        // key is.
        eng::Label* t = texto(T(c.clave));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->getPosition(), eng::Vec2(240, c.yTexto));
        EXPECT_EQ(t->getDimensions(), eng::Size(400, 300));
        EXPECT_EQ(t->getFontSize(), 30);
        EXPECT_EQ(t->getFontFile(), "RobotoCondensed-Bold.ttf");
        EXPECT_EQ(t->getHorizontalAlignment(), eng::TextHAlignment::Center);
        EXPECT_EQ(pos(pantalla->btCerrar), eng::Vec2(240, 262));
        EXPECT_EQ(static_cast<eng::Sprite*>(pantalla->btCerrar)->imageName(), "bt_verde.png");
        eng::Label* aceptar = texto(T("aceptar"));
        ASSERT_NE(aceptar, nullptr);
        EXPECT_EQ(aceptar->getPosition(), eng::Vec2(240, 265));
        EXPECT_EQ(aceptar->getFontSize(), 32);

        h.tap(pantalla->btCerrar);
        // The cancel counter is read after the close has run its course, not straight after the
        // tap.
        esperarCierre();
        EXPECT_EQ(pantalla->cancelados, 1);
    }
}

TEST_F(DialogosTest, ATextThatIsNoKeyIsShownAsItIsNeverAsAFormat) {
    abrirPantalla();
    // Carries printf conversions with no arguments behind them: used as a format, %s would read
    // and %n would write through arguments that do not exist. The label has to hold the string
    // unchanged.
    const char* mensaje = "Usuario %s no encontrado %n %d";
    pantalla->mostrarAlerta(mensaje, "");
    h.step();
    ASSERT_NE(texto(mensaje), nullptr);
    EXPECT_EQ(texto(mensaje)->getPosition(), eng::Vec2(240, 350));
    EXPECT_EQ(imagen("alerta_sin_conexion.png"), nullptr);
}

TEST_F(DialogosTest, TheConfirmationPlacesItsTextsByTitleAndSubtitle) {
    // Either a title or a subtitle lifts the picture from 550 to 600. The text moves down from 250
    // to 230 only in the row that has both.
    struct Caso {
        const char* titulo;
        const char* subtitulo;
        float yImagen, yTexto;
    } casos[] = {
        {"", "", 550, 250},
        {"atencion", "", 600, 250},
        {"", "atencion", 600, 250},
        {"atencion", "cancelar", 600, 230},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.titulo) + "/" + c.subtitulo);
        abrirPantalla();
        pantalla->mostrarAlertaConfirmacion("error_login", "alerta_borrar_partida.png", c.titulo, c.subtitulo);
        asentar();
        EXPECT_EQ(pos(imagen("alerta_borrar_partida.png")), eng::Vec2(240, c.yImagen));
        eng::Label* t = texto(T("error_login"));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->getPosition(), eng::Vec2(240, c.yTexto));
        EXPECT_EQ(t->getFontSize(), 26);
        // Title and subtitle labels are there even when empty.
        std::vector<eng::Label*> etiquetas = h.findAllOfType<eng::Label>();
        // Searches by position and font size because an empty label cannot be told apart by its
        // text. The cast on the null return gives both returns the same type, which the lambda's
        // deduced return type needs.
        auto en = [&](eng::Vec2 p, float tam) {
            for (eng::Label* l : etiquetas)
                if (l->getPosition() == p && l->getFontSize() == tam) return l;
            return static_cast<eng::Label*>(nullptr);
        };
        ASSERT_NE(en({240, 310}, 35), nullptr);
        ASSERT_NE(en({240, 270}, 30), nullptr);
        // An empty title is expected as an empty string and is not looked up as a key.
        EXPECT_EQ(en({240, 310}, 35)->getString(), c.titulo[0] ? T(c.titulo) : "");
        EXPECT_EQ(en({240, 270}, 30)->getString(), c.subtitulo[0] ? T(c.subtitulo) : "");
        EXPECT_EQ(pos(pantalla->btConfirmar), eng::Vec2(135, 260));
        EXPECT_EQ(pos(pantalla->btCerrar), eng::Vec2(345, 260));
        EXPECT_NE(en({135, 264}, 30), nullptr);
        EXPECT_NE(en({345, 264}, 30), nullptr);
    }
    // Without a picture there is none.
    abrirPantalla();
    pantalla->mostrarAlertaConfirmacion("error_login", "", "", "");
    // Counted without settling first, so the children must be in place when the call returns. A
    // picture would make a ninth child.
    EXPECT_EQ(pantalla->ventanaAlerta->getChildrenCount(), 8u);  // window, 3 texts, 2 buttons and their labels
}

TEST_F(DialogosTest, TheConfirmationButtonsConfirmAndCancel) {
    abrirPantalla();
    pantalla->mostrarAlertaConfirmacion("error_login", "", "", "");
    asentar();
    h.tap(pantalla->btConfirmar);
    // The first popup has to be closed before the second is raised on the same screen.
    esperarCierre();
    pantalla->mostrarAlertaConfirmacion("error_login", "", "", "");
    asentar();
    h.tap(pantalla->btCerrar);
    esperarCierre();
    // Both counters are checked at the end, so a confirm that also counted as a cancel, or the
    // reverse, would give 2.
    EXPECT_EQ(pantalla->confirmados, 1);
    EXPECT_EQ(pantalla->cancelados, 1);
}

TEST_F(DialogosTest, TheCheatNotice) {
    abrirPantalla();
    pantalla->mostrarAlertaTrampas();
    asentar();
    EXPECT_EQ(pos(imagen("pop_trampas.png")), eng::Vec2(240, 400));
    eng::Label* t = texto(T("trampas"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getPosition(), eng::Vec2(240, 140));
    EXPECT_EQ(t->getDimensions(), eng::Size(420, 300));
    EXPECT_EQ(pos(pantalla->btCerrar), eng::Vec2(240, 82));
    EXPECT_EQ(pos(texto(T("aceptar"))), eng::Vec2(240, 85));
    h.tap(pantalla->btCerrar);
    esperarCierre();
    EXPECT_EQ(pantalla->cancelados, 1);
}

TEST_F(DialogosTest, TutorialsByKind) {
    // Kinds 1 to 7 share one layout and differ in picture and text. Kind 0 has its own text and
    // lower positions, with the button at 80 instead of 100. The last column holds just the start
    // of the body text.
    struct Caso {
        int tipo;
        const char* ventana;
        const char* titulo;
        float yTitulo, tamTitulo, yTexto, yBoton;
        const char* comienzo;
    } casos[] = {
        {0, "pop_minijuego_terminado.png", "ROSCO FINAL", 170, 40, 120, 80, "Tienes 25 seg. mas 180 de regalo.\n"},
        // Below 0: the rosco layout with the text of any other kind.
        {-3, "pop_minijuego_terminado.png", "ROSCO FINAL", 170, 40, 120, 80, "Descubre la palabra sobre el tema"},
        {1, "pop_tuto_1.png", "¿Cómo Jugar?", 190, 36, 140, 100, "Descubre la palabra sobre el tema"},
        {2, "pop_tuto_2.png", "¿Cómo Jugar?", 190, 36, 140, 100, "Desliza el dedo sobre las letras"},
        {3, "pop_tuto_3.png", "¿Cómo Jugar?", 190, 36, 140, 100, "Desliza el dedo para unir"},
        {4, "pop_tuto_4.png", "¿Cómo Jugar?", 190, 36, 140, 100, "Toca las letras en orden"},
        {5, "pop_tuto_5.png", "¿Cómo Jugar?", 190, 36, 140, 100, "Toca la palabra que sea sinónimo"},
        {6, "pop_tuto_6.png", "¿Cómo Jugar?", 190, 36, 140, 100, "Descubre la palabra de la definición"},
        {7, "pop_tuto_7.png", "¿Cómo Jugar?", 190, 36, 140, 100, "Descubre la palabra sobre el tema"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        abrirPantalla();
        // The second argument goes into the text of kind 0: 25 gives "Tienes 25 seg. mas 180 de
        // regalo."
        pantalla->mostrarAlertaTutorial(c.tipo, 25);
        asentar();
        EXPECT_EQ(pos(imagen(c.ventana)), eng::Vec2(240, 400));
        eng::Label* titulo = texto(c.titulo);
        ASSERT_NE(titulo, nullptr);
        EXPECT_EQ(titulo->getPosition(), eng::Vec2(240, c.yTitulo));
        EXPECT_EQ(titulo->getFontSize(), c.tamTitulo);
        // rfind with position 0 can match only at the start of the string, so this selects labels
        // that begin with the expected text. Exactly one must do so.
        std::vector<eng::Label*> cuerpo =
            h.findAllOfType<eng::Label>([&](eng::Label* l) { return l->getString().rfind(c.comienzo, 0) == 0; });
        ASSERT_EQ(cuerpo.size(), 1u);
        EXPECT_EQ(cuerpo[0]->getPosition(), eng::Vec2(240, c.yTexto));
        EXPECT_EQ(cuerpo[0]->getFontSize(), 26);
        eng::Sprite* boton = imagen("bt_verde.png");
        EXPECT_EQ(pos(boton), eng::Vec2(240, c.yBoton));
        EXPECT_EQ(pos(texto(T("aceptar"))), eng::Vec2(240, c.yBoton + 4));
        // Its own button, not one of the shared handler.
        EXPECT_EQ(pantalla->btCerrar, nullptr);

        h.tap(boton);
        // The second tap lands while the popup is closing. It must not count another cancel, nor
        // fall through to the screen: cancelados stays at 1 and toques at 0.
        h.tap(boton);
        esperarCierre();
        EXPECT_FALSE(pantalla->hayPopup);
        EXPECT_EQ(pantalla->cancelados, 1);
        EXPECT_EQ(pantalla->toques, 0);  // claimed
    }
}

TEST_F(DialogosTest, TheRoscoNoticeCountsHitsAndMisses) {
    abrirPantalla();
    pantalla->mostrarAlertaRoscoCompletoEsperaOpo(20, 4);
    asentar();
    // Found by its whole text, line breaks included, which also fixes the order of the arguments:
    // 20 hits first, then 4 misses.
    eng::Label* t = texto("Ya has jugado el Rosco\n20 aciertos y 4 fallos\nEspera a que el oponente juegue");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getPosition(), eng::Vec2(240, 120));
    EXPECT_EQ(t->getDimensions(), eng::Size(360, 300));
    EXPECT_EQ(t->getHorizontalAlignment(), eng::TextHAlignment::Left);
    EXPECT_NE(texto("ROSCO FINAL"), nullptr);
    EXPECT_EQ(pos(imagen("bt_verde.png")), eng::Vec2(240, 80));
    h.tap(imagen("bt_verde.png"));
    esperarCierre();
    EXPECT_EQ(pantalla->cancelados, 1);
}

TEST_F(DialogosTest, TheRatePromptByButton) {
    // Yes and no both store -1, which ends the prompt; later stores 30 as a new countdown. Only
    // yes opens the store.
    struct Caso {
        const char* boton;
        const char* evento;
        int guardado;
        bool abreTienda;
    } casos[] = {
        {"bt_verde.png", "PUNTUAR APP SI", -1, true},
        {"bt_rojo.png", "PUNTUAR APP NO", -1, false},
        {"bt_naranja.png", "PUNTUAR APP MAS TARDE", 30, false},
    };
    // The list of opened links keeps growing through the loop, so the expected size is this
    // starting size plus the store visits so far: one after the first row, and still one after the
    // other two.
    const size_t urlsAntes = test::openedUrls().size();
    size_t tiendas = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.evento);
        abrirPantalla();
        java->clearMessages();
        // Reset for each row; otherwise the -1 stored by the yes row would let the no row pass
        // without writing anything.
        BDLocal::setIntForKey("PUNTUAR_APP", 0);
        pantalla->mostrarAlertaPuntuar();
        h.step();
        EXPECT_EQ(pos(imagen("pop_minijuego_terminado.png")), eng::Vec2(240, 460));
        EXPECT_EQ(h.findAllByImage("ico_estrella.png").size(), 5u);
        EXPECT_EQ(h.findAllByImage("ico_estrella.png")[4]->getPosition(), eng::Vec2(380, 290));
        EXPECT_EQ(h.findAllByImage("ico_estrella.png")[0]->getScale(), 0.8f);
        EXPECT_EQ(pos(imagen("bt_naranja.png")), eng::Vec2(240, 140));
        EXPECT_EQ(pos(texto(T("puntuar_juego"))), eng::Vec2(240, 230));
        EXPECT_EQ(pos(texto(T("mas_tarde"))), eng::Vec2(240, 144));

        h.tap(eng::Vec2(240, 600));  // off the buttons: nothing
        EXPECT_TRUE(pantalla->hayPopup);
        h.tap(imagen(c.boton));
        // The flag drops at the tap itself, while the layer stays a little longer. That is why the
        // button can be found and tapped again below, and why the wait for capas(255) to empty
        // comes later.
        EXPECT_FALSE(pantalla->hayPopup);  // at the tap
        EXPECT_EQ(BDLocal::getIntForKey("PUNTUAR_APP"), c.guardado);
        h.tap(imagen(c.boton));  // answered already
        // Two taps on the button, one event: the second tap finds the prompt already answered.
        ASSERT_EQ(java->count("trackGoogleAnalytics"), 1u);
        EXPECT_EQ(java->last("trackGoogleAnalytics")->params["myId"].asString(), c.evento);
        if (c.abreTienda) ++tiendas;
        EXPECT_EQ(test::openedUrls().size(), urlsAntes + tiendas);
        if (c.abreTienda) {
            EXPECT_EQ(test::openedUrls().back(), Constantes::URL_MARKET_ANDROID());
        }
        // Covers the tap beside the buttons as well as the two on the button: none reaches the
        // screen beneath.
        EXPECT_EQ(pantalla->toques, 0);
        EXPECT_TRUE(hastaQue([&] { return capas(255).empty(); }));
        EXPECT_EQ(pantalla->cancelados, 1);
    }
}

TEST_F(DialogosTest, TheUpdatePromptIsOfferedOncePerVersion) {
    abrirPantalla();
    // With 3 stored, offers of 3 and 2 are refused and 4 is shown: the offered version must be
    // greater than the stored one.
    BDLocal::setIntForKey("ACTUALIZAR_APP", 3);
    pantalla->mostrarAlertaActualizar(3);
    EXPECT_FALSE(pantalla->hayPopup);
    pantalla->mostrarAlertaActualizar(2);
    EXPECT_FALSE(pantalla->hayPopup);
    pantalla->mostrarAlertaActualizar(4);
    ASSERT_TRUE(pantalla->hayPopup);
    // Stored when the prompt is shown, so a version that is declined or left unanswered is not
    // offered again. The repeated offer of 4 further down depends on this.
    EXPECT_EQ(BDLocal::getIntForKey("ACTUALIZAR_APP"), 4);  // before any button
    h.step();
    EXPECT_EQ(pos(texto(T("actualizar"))), eng::Vec2(240, 675));
    eng::Label* t = texto(T("txt_actualizar"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getPosition(), eng::Vec2(240, 190));
    EXPECT_EQ(t->getFontFile(), "RobotoCondensed-Regular.ttf");
    EXPECT_EQ(t->getColor(), eng::Color3B::black());
    EXPECT_EQ(pos(imagen("alerta_ganar_partida.png")), eng::Vec2(240, 500));
    EXPECT_EQ(pos(imagen("bt_verde.png")), eng::Vec2(135, 190));
    h.tap(imagen("bt_rojo.png"));
    EXPECT_FALSE(pantalla->hayPopup);
    ASSERT_TRUE(hastaQue([&] { return capas(255).empty(); }));
    EXPECT_EQ(java->last("trackGoogleAnalytics")->params["myId"].asString(), "ACTUALIZAR APP NO");
    EXPECT_EQ(BDLocal::getIntForKey("PUNTUAR_APP"), 50);  // the first-run countdown, untouched
    EXPECT_TRUE(test::openedUrls().empty());
    EXPECT_EQ(pantalla->cancelados, 1);

    pantalla->mostrarAlertaActualizar(4);
    EXPECT_FALSE(pantalla->hayPopup);
    // A higher version is needed to see the prompt again, since showing 4 has already stored 4.
    pantalla->mostrarAlertaActualizar(5);
    ASSERT_TRUE(pantalla->hayPopup);
    h.step();
    h.tap(imagen("bt_verde.png"));
    h.tap(imagen("bt_verde.png"));
    ASSERT_TRUE(hastaQue([&] { return capas(255).empty(); }));
    EXPECT_EQ(java->last("trackGoogleAnalytics")->params["myId"].asString(), "ACTUALIZAR APP SI");
    // The messages were not cleared in between, so this is one event for the refusal and one for
    // the acceptance; the double tap adds none.
    EXPECT_EQ(java->count("trackGoogleAnalytics"), 2u);
    EXPECT_EQ(BDLocal::getIntForKey("PUNTUAR_APP"), -1);  // accepting an update ends the rate prompt
    // Compares the whole list, so neither the refusal nor the second tap may have opened a link.
    EXPECT_EQ(test::openedUrls(), std::vector<std::string>{Constantes::URL_MARKET_ANDROID()});
    EXPECT_EQ(pantalla->cancelados, 2);
}

TEST_F(DialogosTest, WithoutAStoredVersionTheUpdatePromptShows) {
    abrirPantalla();
    BDLocal::setIntForKey("ACTUALIZAR_APP", 0);
    // A stored 0 follows the same rule: 0 is not greater than 0 and shows nothing, while 1 does.
    pantalla->mostrarAlertaActualizar(0);
    EXPECT_FALSE(pantalla->hayPopup);
    pantalla->mostrarAlertaActualizar(1);
    EXPECT_TRUE(pantalla->hayPopup);
}

TEST_F(DialogosTest, TheReportPopupWithoutAChatTouchesNoInputBox) {
    abrirPantalla();
    pantalla->mostrarAlertaMeMolesta();
    // This popup has a flag of its own; hayPopup stays false, as the last check shows.
    ASSERT_TRUE(pantalla->hayPopupMeMolesta);
    // Takes the last green button found and expects the popup to close at the tap, with no wait,
    // and a single request to have gone out.
    h.tap(h.findAllByImage("bt_verde.png").back());
    EXPECT_FALSE(pantalla->hayPopupMeMolesta);
    EXPECT_EQ(http->count(), 1u);
    EXPECT_FALSE(pantalla->hayPopup);
}

TEST_F(DialogosTest, TheSharedCorrectlyNoticeGoesAfterOnePointEightSecondsAndBlocksNothing) {
    abrirPantalla();
    pantalla->mostrarAlertaCompartirCorrecto(pantalla);
    // Read right after the notice is raised, before any frame runs, so the measured time includes
    // the first frame.
    const double mostrado = ahora();
    h.step();
    ASSERT_EQ(capas(255).size(), 1u);
    EXPECT_EQ(capas(255)[0]->getLocalZOrder(), Alertas::Z_POPUP);
    EXPECT_EQ(pos(imagen("alerta_nueva_partida.png")), eng::Vec2(240, 520));
    eng::Label* t = texto(T("COMPARTIR_JUEGO_CORRECTO"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getPosition(), eng::Vec2(240, 140));
    EXPECT_EQ(t->getFontFile(), "RobotoCondensed-Regular.ttf");
    EXPECT_FALSE(pantalla->hayPopup);
    // Aimed at the middle of the notice while it is still up. The tap has to reach the screen
    // beneath, so this comes before the wait for the notice to go.
    h.tap(eng::Vec2(240, 400));
    EXPECT_EQ(pantalla->toques, 1);
    // Holds the time at which the layer was gone, or nothing if it never went; the assertion must
    // therefore come before the value is read. The bounds of 1.7 and 1.85 leave some room around
    // 1.8 seconds for whole frames.
    const auto ido = hastaQue([&] { return capas(255).empty(); });
    ASSERT_TRUE(ido);
    EXPECT_GT(*ido - mostrado, 1.7);
    EXPECT_LE(*ido - mostrado, 1.85);
}

TEST_F(DialogosTest, TheRoscoCompleteEffect) {
    abrirPantalla();
    pantalla->animarRoscoCompleto();
    EXPECT_EQ(audio->playCount("sonido/rosco_completo.mp3"), 1u);
    auto* efecto = h.findType<eng::ParticleSystemQuad>();
    ASSERT_NE(efecto, nullptr);
    EXPECT_EQ(efecto->getParent(), pantalla);
    EXPECT_EQ(efecto->getPosition(), eng::Vec2(198, 191));
    EXPECT_EQ(efecto->getLocalZOrder(), 10);
    EXPECT_EQ(efecto->getDuration(), 2);
    EXPECT_EQ(efecto->getLife(), 2);
    // The effect has to remove itself, as nothing in the test does. The wait below allows 8
    // seconds, above the longest case of 2 + 4 = 6.
    EXPECT_TRUE(efecto->isAutoRemoveOnFinish());
    // Emitted for 2 s, each particle lives at most 4 s.
    EXPECT_TRUE(hastaQue([&] { return h.findType<eng::ParticleSystemQuad>() == nullptr; }, 8));

    // With the sound switched off the effect is started again. The play count is cumulative, so
    // staying at 1 means that the second call played nothing.
    BDLocal::setFalseForKey(BDLocal::BD_LOCAL_SONIDO);
    pantalla->animarRoscoCompleto();
    EXPECT_EQ(audio->playCount("sonido/rosco_completo.mp3"), 1u);
}

}  // namespace
