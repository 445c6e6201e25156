// The popup frame on a bare screen: the window dropping in, one popup at a time, the close sequence and the
// close codes reaching the screen after 0.2 s, the shared popup touch handler, the loading overlay and the
// back-key rule.
#include <functional>

#include "core/Etiquetas.h"
#include "engine/widgets/ListView.h"
#include "tests/dialogs/DialogosPrueba.h"

namespace {

using test::DialogosTest;

struct Popup {
    const char* nombre;
    std::function<void(Alertas*)> abrir;
};

const Popup kPopups[] = {
    {"alerta", [](Alertas* p) { p->mostrarAlerta("ERROR_CONEXION", ""); }},
    {"confirmacion",
     [](Alertas* p) {
         p->mostrarAlertaConfirmacion("aceptar", "alerta_borrar_partida.png", "atencion", "cancelar");
     }},
    {"trampas", [](Alertas* p) { p->mostrarAlertaTrampas(); }},
    {"tutorial_rosco", [](Alertas* p) { p->mostrarAlertaTutorial(0, 25); }},
    {"tutorial_minijuego", [](Alertas* p) { p->mostrarAlertaTutorial(4, 0); }},
    {"rosco_completo", [](Alertas* p) { p->mostrarAlertaRoscoCompletoEsperaOpo(20, 4); }},
    {"puntuar", [](Alertas* p) { p->mostrarAlertaPuntuar(); }},
    {"actualizar", [](Alertas* p) { p->mostrarAlertaActualizar(9); }},
};

TEST_F(DialogosTest, TheScreenLayerCarriesTheScreenTag) {
    abrirPantalla();
    EXPECT_EQ(pantalla->getTag(), TAG_PANTALLA);
    EXPECT_EQ(h.scene()->getChildByTag(TAG_PANTALLA), pantalla);
}

// Each popup: a second request of any kind while it is up leaves no trace; the back key closes it with
// CIERRE_CANCELAR, and the screen is as bare as before.
TEST_F(DialogosTest, OnePopupAtATimeAndTheBackKeyClosesEachAsACancel) {
    for (const Popup& primero : kPopups) {
        SCOPED_TRACE(primero.nombre);
        abrirPantalla();
        const std::string vacia = h.dumpTree();
        const size_t listenersVacia = listeners();

        primero.abrir(pantalla);
        asentar();
        ASSERT_TRUE(pantalla->hayPopup);
        const std::string arbol = h.dumpTree();
        const size_t conPopup = listeners();
        const int actualizar = BDLocal::getIntForKey("ACTUALIZAR_APP");
        auto* listener = pantalla->listenerBotones.get();
        for (const Popup& segundo : kPopups) segundo.abrir(pantalla);
        pantalla->mostrarAlertaActualizar(actualizar + 5);
        h.step();
        EXPECT_EQ(h.dumpTree(), arbol);
        EXPECT_EQ(listeners(), conPopup);
        EXPECT_EQ(pantalla->listenerBotones.get(), listener);
        EXPECT_EQ(BDLocal::getIntForKey("ACTUALIZAR_APP"), actualizar);  // not counted as offered

        h.pressBack();
        h.advance(0.15);
        EXPECT_TRUE(pantalla->hayPopup);  // closing for 0.2 s
        EXPECT_EQ(pantalla->cancelados, 0);
        esperarCierre();
        EXPECT_FALSE(pantalla->hayPopup);
        EXPECT_EQ(pantalla->cancelados, 1);
        EXPECT_EQ(pantalla->confirmados + pantalla->comodines, 0);
        EXPECT_EQ(pantalla->atrasPropios, 0);
        EXPECT_EQ(h.dumpTree(), vacia);
        EXPECT_EQ(listeners(), listenersVacia);
    }
}

TEST_F(DialogosTest, TheWindowDropsInFromAboveAndSettlesWithAnOvershoot) {
    abrirPantalla();
    pantalla->mostrarAlerta("ERROR_CONEXION", "");
    eng::Layer* ventana = pantalla->ventanaAlerta;
    ASSERT_NE(ventana, nullptr);
    EXPECT_EQ(ventana->getParent(), pantalla->fondoAlerta);
    EXPECT_EQ(pantalla->fondoAlerta->getParent(), pantalla);
    EXPECT_EQ(pantalla->fondoAlerta->getLocalZOrder(), Alertas::Z_POPUP);
    EXPECT_EQ(pantalla->fondoAlerta->getOpacity(), 155);
    EXPECT_EQ(pantalla->fondoAlerta->getContentSize(), eng::Size(480, 800));
    EXPECT_EQ(ventana->getPosition(), eng::Vec2(0, 800));
    float masBajo = 800;
    ASSERT_TRUE(hastaQue([&] {
        masBajo = std::min(masBajo, ventana->getPositionY());
        return ventana->getNumberOfRunningActions() == 0;
    }));
    EXPECT_LT(masBajo, 0);  // past its place, then back
    EXPECT_EQ(ventana->getPosition(), eng::Vec2(0, 0));
}

TEST_F(DialogosTest, PromptsSitInPlaceOverAnOpaqueLayer) {
    for (const Popup& p : {kPopups[6], kPopups[7]}) {
        SCOPED_TRACE(p.nombre);
        abrirPantalla();
        p.abrir(pantalla);
        ASSERT_NE(pantalla->ventanaAlerta, nullptr);
        EXPECT_EQ(pantalla->ventanaAlerta->getPosition(), eng::Vec2(0, 0));
        EXPECT_EQ(pantalla->fondoAlerta->getOpacity(), 255);
        EXPECT_EQ(pantalla->ventanaAlerta->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(pantalla->listenerBotones.get(), nullptr);  // their buttons have listeners of their own
    }
}

// The close codes by the close sequence: nothing before 0.2 s, then the popup is gone and its hook ran once.
TEST_F(DialogosTest, CloseCodesReachTheirHooksAfterTheCloseSequence) {
    struct Caso {
        int codigo;
        int cancelados, confirmados, comodines, chats;
    } casos[] = {
        {Alertas::CIERRE_CANCELAR, 1, 0, 0, 0},
        {Alertas::CIERRE_CONFIRMAR, 0, 1, 0, 0},
        {Alertas::CIERRE_CHAT, 0, 0, 0, 1},
        {Alertas::CIERRE_COMODIN, 0, 0, 1, 0},
        {0, 0, 0, 0, 0},
        {5, 0, 0, 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        abrirPantalla();
        pantalla->idAmigoChat = 42;
        pantalla->mostrarAlerta("ERROR_CONEXION", "");
        asentar();
        ASSERT_TRUE(pantalla->cerrarAlerta(c.codigo));
        const double cierre = ahora();
        EXPECT_FALSE(pantalla->cerrarAlerta(c.codigo));  // a window closes once
        h.advance(0.18);
        EXPECT_TRUE(pantalla->hayPopup);
        EXPECT_EQ(pantalla->cancelados + pantalla->confirmados + pantalla->comodines, 0);
        const auto ido = hastaQue([&] { return capas(155).empty(); });
        ASSERT_TRUE(ido);
        EXPECT_LE(*ido - cierre, 0.22);
        // The chat close code opens the chat window in the alert's place.
        EXPECT_EQ(pantalla->hayPopup, c.chats != 0);
        EXPECT_TRUE(capas(155).empty());
        EXPECT_EQ(pantalla->fondoAlerta != nullptr, c.chats != 0);
        EXPECT_EQ(pantalla->ventanaAlerta != nullptr, c.chats != 0);
        EXPECT_EQ(pantalla->btCerrar, nullptr);
        EXPECT_EQ(pantalla->cancelados, c.cancelados);
        EXPECT_EQ(pantalla->confirmados, c.confirmados);
        EXPECT_EQ(pantalla->comodines, c.comodines);
        ASSERT_EQ(pantalla->chatsPedidos.size(), static_cast<size_t>(c.chats));
        if (c.chats) {
            EXPECT_EQ(pantalla->chatsPedidos[0], 42);
        }
    }
}

TEST_F(DialogosTest, TheCancelCodeStopsTheChatPollOthersLeaveIt) {
    for (int codigo : {Alertas::CIERRE_CANCELAR, Alertas::CIERRE_CONFIRMAR}) {
        abrirPantalla();
        pantalla->mostrarAlerta("ERROR_CONEXION", "");
        pantalla->schedule([](float) {}, 5.0f, Alertas::CLAVE_PEDIR_CHAT);
        pantalla->cerrarAlerta(codigo);
        esperarCierre();
        EXPECT_EQ(pantalla->isScheduled(Alertas::CLAVE_PEDIR_CHAT), codigo != Alertas::CIERRE_CANCELAR) << codigo;
    }
}

TEST_F(DialogosTest, ANewPopupCanOpenFromTheCloseHook) {
    abrirPantalla();
    pantalla->mostrarAlertaConfirmacion("aceptar", "", "", "");
    asentar();
    h.tap(pantalla->btConfirmar);
    esperarCierre();
    ASSERT_EQ(pantalla->confirmados, 1);
    pantalla->mostrarAlerta("ERROR_CONEXION", "");
    EXPECT_TRUE(pantalla->hayPopup);
    EXPECT_EQ(capas(155).size(), 1u);
}

TEST_F(DialogosTest, TheSharedHandlerActsOnTouchesInsideItsButtonsOnlyAndNeverClaimsThem) {
    abrirPantalla();
    pantalla->mostrarAlertaConfirmacion("aceptar", "", "", "");
    asentar();
    eng::LogSink::instance().clear();
    h.tap(eng::Vec2(240, 700));  // on the window, off the buttons
    pasarCierre();
    EXPECT_TRUE(pantalla->hayPopup);
    EXPECT_EQ(pantalla->toques, 0);
    EXPECT_TRUE(eng::LogSink::instance().contains("hayPopup SI hayCargando NO"));

    // Just inside the edge of the accept button.
    eng::Node* aceptar = pantalla->btConfirmar;
    const eng::Size tam = aceptar->getContentSize();
    h.tap(aceptar->convertToWorldSpace({tam.width - 1, 1}));
    h.tap(pantalla->btCerrar);  // the popup is closing: nothing more
    esperarCierre();
    EXPECT_EQ(pantalla->confirmados, 1);
    EXPECT_EQ(pantalla->cancelados, 0);
    EXPECT_EQ(pantalla->toques, 0);  // the screen saw the touches while the popup was up and ignored them
    h.tap(eng::Vec2(240, 700));
    EXPECT_EQ(pantalla->toques, 1);
}

TEST_F(DialogosTest, TheLoadingOverlayIsOneLayerWithItsEndlessAnimation) {
    abrirPantalla();
    pantalla->mostrarCargando();
    pantalla->mostrarCargando();
    h.step();
    ASSERT_EQ(capas(180).size(), 1u);
    eng::LayerColor* capa = pantalla->capaCargando;
    EXPECT_EQ(capa, capas(180)[0]);
    EXPECT_EQ(capa->getLocalZOrder(), Alertas::Z_POPUP);
    EXPECT_EQ(capa->getContentSize(), eng::Size(480, 800));
    ASSERT_EQ(capa->getChildrenCount(), 1u);
    eng::Node* animacion = capa->getChildren().at(0);
    EXPECT_EQ(animacion->getPosition(), eng::Vec2(240, 400));
    EXPECT_EQ(animacion->getLocalZOrder(), 10);
    h.advance(5);
    EXPECT_EQ(animacion->getNumberOfRunningActions(), 1u);  // for ever

    pantalla->ocultarCargando();
    EXPECT_FALSE(pantalla->hayCargando);
    EXPECT_EQ(pantalla->capaCargando, nullptr);
    EXPECT_TRUE(capas(180).empty());
    pantalla->hayCargando = true;
    pantalla->ocultarCargando();  // nothing to remove: only the flag
    EXPECT_FALSE(pantalla->hayCargando);
}

TEST_F(DialogosTest, TheLoadingOverlayBlocksTapsAndTheBackKey) {
    abrirPantalla();
    pantalla->mostrarCargando();
    h.tap(eng::Vec2(240, 400));
    h.pressBack();
    EXPECT_EQ(pantalla->toques, 0);
    EXPECT_EQ(pantalla->atrasPropios, 0);
    pantalla->ocultarCargando();
    h.tap(eng::Vec2(240, 400));
    h.pressBack();
    EXPECT_EQ(pantalla->toques, 1);
    EXPECT_EQ(pantalla->atrasPropios, 1);
}

TEST_F(DialogosTest, OverAPopupTheOverlayBlocksItsButtonsAndTheBackKeyAndStaysWhenItCloses) {
    abrirPantalla();
    pantalla->mostrarAlerta("ERROR_CONEXION", "");
    asentar();
    pantalla->mostrarCargando();
    h.step();
    // Drawn above the popup: the later of two children at z 100.
    const auto& hijos = pantalla->getChildren();
    EXPECT_GT(hijos.indexOf(pantalla->capaCargando), hijos.indexOf(pantalla->fondoAlerta));

    h.tap(pantalla->btCerrar);
    h.pressBack();
    pasarCierre();
    EXPECT_TRUE(pantalla->hayPopup);
    EXPECT_EQ(pantalla->cancelados, 0);

    pantalla->ocultarCargando();
    h.tap(pantalla->btCerrar);
    esperarCierre();
    EXPECT_FALSE(pantalla->hayPopup);
    EXPECT_EQ(pantalla->cancelados, 1);

    // Closing a popup leaves an overlay that came after it.
    pantalla->mostrarAlerta("ERROR_CONEXION", "");
    pantalla->mostrarCargando();
    pantalla->cerrarAlerta(Alertas::CIERRE_CANCELAR);
    esperarCierre();
    EXPECT_TRUE(pantalla->hayCargando);
    EXPECT_EQ(capas(180).size(), 1u);
}

TEST_F(DialogosTest, TheBackKeyRuleByState) {
    abrirPantalla();
    eng::LogSink::instance().clear();
    h.pressBack();  // idle: the screen's own action
    EXPECT_EQ(pantalla->atrasPropios, 1);
    EXPECT_TRUE(eng::LogSink::instance().contains("ESCAPE"));
    EXPECT_TRUE(eng::LogSink::instance().contains("ATRAS"));

    pantalla->mostrarAlerta("ERROR_CONEXION", "");
    asentar();
    eng::LogSink::instance().clear();
    h.pressBack();
    h.pressBack();  // while closing: nothing more
    esperarCierre();
    EXPECT_TRUE(eng::LogSink::instance().contains("CANCEL"));
    EXPECT_EQ(pantalla->cancelados, 1);
    EXPECT_EQ(pantalla->atrasPropios, 1);
    EXPECT_EQ(java->count("ponerVisibleBanner"), 0u);
}

TEST_F(DialogosTest, AScreenWithTheBannerMakesItVisibleBeforeTheBackKeyClosesAPopup) {
    abrirPantalla(true);
    h.pressBack();
    EXPECT_EQ(java->count("ponerVisibleBanner"), 0u);  // idle: the own action only
    pantalla->mostrarAlertaTrampas();
    asentar();
    h.pressBack();
    esperarCierre();
    EXPECT_EQ(java->count("ponerVisibleBanner"), 1u);
    EXPECT_EQ(pantalla->cancelados, 1);
}

// The rate and update prompts free the popup flag at the tap; a popup built in the 0.2 s before they go is
// not torn down by their close, and their opaque layer goes with them.
TEST_F(DialogosTest, APopupBuiltWhileAPromptClosesOutlivesThePrompt) {
    for (const Popup& prompt : {kPopups[6], kPopups[7]}) {
        SCOPED_TRACE(prompt.nombre);
        abrirPantalla();
        prompt.abrir(pantalla);
        h.step();
        h.tap(h.findByImage("bt_rojo.png"));
        ASSERT_FALSE(pantalla->hayPopup);
        pantalla->mostrarAlerta("ERROR_CONEXION", "");
        pantalla->schedule([](float) {}, 5.0f, Alertas::CLAVE_PEDIR_CHAT);
        ASSERT_TRUE(hastaQue([&] { return capas(255).empty(); }));
        ASSERT_EQ(capas(155).size(), 1u);
        EXPECT_TRUE(pantalla->hayPopup);
        EXPECT_EQ(pantalla->fondoAlerta, capas(155)[0]);
        EXPECT_EQ(pantalla->cancelados, 1);  // the prompt's close
        EXPECT_TRUE(pantalla->isScheduled(Alertas::CLAVE_PEDIR_CHAT));

        asentar();
        h.tap(pantalla->btCerrar);
        esperarCierre();
        EXPECT_FALSE(pantalla->hayPopup);
        EXPECT_TRUE(capas(155).empty());
        EXPECT_EQ(pantalla->cancelados, 2);
    }
}

TEST_F(DialogosTest, TheDestructorLetsTheListedUsersGo) {
    auto amigo = eng::RefPtr<Amigo>::adopt(new Amigo(5, "Ana", ""));
    {
        eng::RefPtr<test::PantallaPrueba> sola(test::PantallaPrueba::create());
        sola->listaAmigos.pushBack(amigo.get());
        EXPECT_EQ(amigo->referenceCount(), 2);
    }
    // At the end of the frame, with the autorelease pool.
    EXPECT_TRUE(hastaQue([&] { return amigo->referenceCount() == 1; }, 1.0 / 60));
}

}  // namespace
