// The popup machinery of every screen: the frame a popup is built in, the 0.2 s close sequence and the close
// codes, the shared popup touch handler, the loading overlay and the back-key rule.
#include "dialogs/Alertas.h"

#include "core/PublicidadAdmob.h"
#include "core/UtilidadesVisual.h"
#include "dialogs/Piezas.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Ease.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/widgets/ListView.h"

namespace {

eng::EventDispatcher& dispatcher() {
    return eng::Director::instance().getEventDispatcher();
}

// Every listener of each child of `nodo` and of their descendants.
void quitarListenersDeHijos(eng::Node* nodo) {
    if (!nodo) return;
    const eng::RefVector<eng::Node> hijos = nodo->getChildren();
    for (eng::Node* hijo : hijos) dispatcher().removeEventListenersForTarget(hijo, true);
}

}  // namespace

Alertas::Alertas() = default;

Alertas::~Alertas() {
    listaAmigos.clear();
}

// ---- frame

void Alertas::listenerTocarBt() {
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](eng::Touch* touch, eng::Event* event) {
        return tocarBotonPopup(touch, event);
    };
    listenerBotones = listener;
}

Alertas::Marco Alertas::crearMarco(uint8_t opacidad, eng::Size tam, float yVentana) {
    eng::LayerColor* fondo = eng::LayerColor::create({0, 0, 0, opacidad}, tam.width, tam.height);
    eng::Layer* ventana = eng::Layer::create();
    ventana->setPosition(0, yVentana);
    fondo->addChild(ventana);
    return {fondo, ventana};
}

bool Alertas::abrirMarco(uint8_t opacidad, bool desliza, bool conListenerBotones) {
    if (!levantarModal(hayPopup)) return false;
    if (conListenerBotones) listenerTocarBt();
    tamVisible = eng::Director::instance().getVisibleSize();
    const Marco marco = crearMarco(opacidad, tamVisible, desliza ? tamVisible.height : 0);
    fondoAlerta = marco.fondo;
    ventanaAlerta = marco.ventana;
    return true;
}

void Alertas::terminarMarco(bool desliza) {
    if (desliza) ventanaAlerta->runAction(eng::EaseBackOut::create(eng::MoveTo::create(0.3f, eng::Vec2(0, 0))));
    addChild(fondoAlerta, Z_POPUP);
    retenerToques(fondoAlerta);
}

void Alertas::engancharBotones(const std::vector<eng::Node*>& botones) {
    Piezas::engancharBotones(listenerBotones.get(), botones);
}

// ---- close

bool Alertas::cerrando(const eng::Node* ventana) {
    return ventana && ventana->getActionByTag(TAG_ACCION_CIERRE) != nullptr;
}

bool Alertas::cerrarAlerta(int codigo) {
    return cerrarVentana(ventanaAlerta, codigo);
}

bool Alertas::cerrarVentana(eng::Node* ventana, int codigo) {
    if (!ventana || cerrando(ventana)) return false;
    // The chat stops at once, whichever way its window closes.
    if (ventana == ventanaAlerta && chatAbierto) cerrarChat();
    auto* secuencia = eng::Sequence::create(
        eng::DelayTime::create(RETARDO_CIERRE),
        eng::CallFuncN::create(eng::bindWeak(
            this, [codigo](Alertas* pantalla, eng::Node* nodo) { pantalla->ocultarAlerta(nodo, codigo); })),
        eng::RemoveSelf::create(true));
    secuencia->setTag(TAG_ACCION_CIERRE);
    ventana->runAction(secuencia);
    return true;
}

void Alertas::ocultarAlerta(eng::Node* nodo, int codigo) {
    // A popup built while an earlier one was closing (the rate and update prompts free the flag at the tap) has
    // taken the fields over: the earlier one goes on its own and leaves the current popup alone.
    const bool actual = nodo == nullptr || nodo == ventanaAlerta;
    eng::Node* ventana = actual ? ventanaAlerta : nodo;
    eng::Node* fondo = actual ? fondoAlerta : nodo->getParent();

    if (actual) hayPopup = false;
    quitarListenersDeHijos(ventana);
    quitarListenersDeHijos(fondo);
    if (fondo) fondo->removeFromParentAndCleanup(true);
    // A chat window taken down without its close sequence.
    if (actual && chatAbierto) cerrarChat();
    if (actual) {
        fondoAlerta = nullptr;
        ventanaAlerta = nullptr;
        editBoxChat = nullptr;
        btCerrar = nullptr;
        btComodin = nullptr;
        btVolverChat = nullptr;
        btMolestar = nullptr;
        btConfirmar = nullptr;
    }

    switch (codigo) {
        case CIERRE_CANCELAR:
            if (actual && isScheduled(CLAVE_PEDIR_CHAT)) unschedule(CLAVE_PEDIR_CHAT);
            onCancel();
            break;
        case CIERRE_CONFIRMAR:
            onConfirmar();
            break;
        case CIERRE_CHAT:
            mostrarChat(idAmigoChat);
            break;
        case CIERRE_COMODIN:
            onAceptarComodin();
            break;
        default:
            break;
    }
}

// ---- shared popup touch handler

bool Alertas::tocarBotonPopup(eng::Touch* touch, eng::Event* event) {
    eng::log("hayPopup %s hayCargando %s", hayPopup ? "SI" : "NO", hayCargando ? "SI" : "NO");
    if (hayCargando || hayPopupMeMolesta) return false;
    eng::Node* boton = event->getCurrentTarget();
    if (!Piezas::tocaDentro(boton, touch)) return false;

    if (boton == btCerrar) {
        cerrarAlerta(CIERRE_CANCELAR);
    } else if (boton == btComodin) {
        cerrarAlerta(CIERRE_COMODIN);
    } else if (boton == btVolverChat && chatAbierto) {
        cerrarChat();
        cerrarAlerta(CIERRE_CANCELAR);
    } else if (boton == btMolestar && btMolestar->isVisible()) {
        mostrarAlertaMeMolesta();
    } else if (boton == btConfirmar) {
        cerrarAlerta(CIERRE_CONFIRMAR);
    }
    // Not claimed here: the popup's layer takes the touch next, so that nothing beneath it hears it.
    return false;
}

// ---- the touch rule of modal layers

bool Alertas::levantarModal(bool& bandera) {
    if (bandera) return false;
    eng::Director::instance().cancelTouchesInProgress();
    if (bandera) return false;  // raised as a cancelled touch ended
    bandera = true;
    return true;
}

void Alertas::retenerToques(eng::Node* capa) {
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](eng::Touch* touch, eng::Event* event) { return tocarCapaModal(touch, event); };
    // Attached to the layer, its own buttons (its children) are asked first, the screen beneath after it.
    dispatcher().addEventListenerWithSceneGraphPriority(listener, capa);
}

bool Alertas::tocarCapaModal(eng::Touch*, eng::Event*) {
    return true;
}

// ---- loading overlay

void Alertas::mostrarCargando() {
    if (!levantarModal(hayCargando)) return;
    tamVisible = eng::Director::instance().getVisibleSize();
    capaCargando = eng::LayerColor::create({0, 0, 0, 180}, tamVisible.width, tamVisible.height);
    Utilidades::crearFicheroPlist("cargando.plist");
    Utilidades::mostrarAnimacionInfinita(capaCargando, "cargando", eng::Vec2(240, 400), 13, 0.1f, 10);
    addChild(capaCargando, Z_POPUP);
    retenerToques(capaCargando);
}

void Alertas::ocultarCargando() {
    hayCargando = false;
    if (!capaCargando) return;
    capaCargando->removeFromParentAndCleanup(true);
    capaCargando = nullptr;
}

// ---- back key

void Alertas::teclaAtras(const std::function<void()>& accionPropia, bool conBanner) {
    eng::log("ESCAPE");
    if (!hayPopup && !hayCargando && !hayPopupMeMolesta) {
        eng::log("ATRAS");
        if (accionPropia) accionPropia();
        return;
    }
    eng::log("CANCEL");
    if (hayCargando) return;
    if (hayPopupMeMolesta) {
        quitarAlertaMeMolesta();
        return;
    }
    if (!ventanaAlerta || cerrando(ventanaAlerta)) return;
    if (conBanner) PublicidadAdmob::ponerVisibleBanner();
    cerrarAlerta(CIERRE_CANCELAR);
}

void Alertas::escucharTeclaAtras(std::function<void()> accionPropia, bool conBanner) {
    auto* listener = eng::EventListenerKeyboard::create();
    listener->onKeyReleased = [this, accion = std::move(accionPropia), conBanner](eng::KeyCode tecla,
                                                                                  eng::Event*) {
        if (tecla == eng::KeyCode::Back) teclaAtras(accion, conBanner);
    };
    dispatcher().addEventListenerWithSceneGraphPriority(listener, this);
}
