// The game and notification settings: the check boxes, the main switch of the notifications and its fade, the
// messages to the Java layer.
#include "account/PantallaAjustesJuego.h"

#include "account/Cuenta.h"
#include "account/Menus.h"
#include "core/BDLocal.h"
#include "core/Pantallas.h"
#include "core/PuentePlataforma.h"
#include "core/UtilidadesTexto.h"
#include "core/UtilidadesVisual.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"

namespace {

// Keeps the game and notification flags in the local store and mirrors the notification ones to
// the Java layer. init fills two lists: casillas_, which ties a box's sprite to its flag and
// message, and dependientes_, the nodes that fade with the main switch. A tap reaches tocar, which
// finds the box by its sprite, lets alternar flip flag and picture, starts the fade if it was the
// main switch, and sends the new value on. The state itself lives in the store, not in these
// lists.
const char* imagenCasilla(bool activa) {
    return activa ? "bt_check_on.png" : "bt_check_off.png";
}

eng::Label* texto(eng::Node* padre, const char* clave, eng::Vec2 posicion, eng::Size caja = eng::Size()) {
    return Menus::etiquetaNegra(padre, Utilidades::obtenerCadenaIdioma(clave), 28, posicion, caja);
}

}  // namespace

eng::Scene* PantallaAjustesJuego::createScene() {
    return Menus::escena(create());
}

PantallaAjustesJuego* PantallaAjustesJuego::create() {
    return eng::makeAutoreleased<PantallaAjustesJuego>();
}

bool PantallaAjustesJuego::init() {
    tamVisible = eng::Director::instance().getVisibleSize();
    btVolver_ = Piezas::marcoMenu(this, Utilidades::obtenerCadenaIdioma("juego")).volver;
    Cuenta::panelBajo(this);

    // Adds a box and its record together, so a new setting needs just one call here to be drawn,
    // touched and stored. The record keeps bare pointers to the key and message texts, so these
    // must outlive the screen, as string literals do.
    auto casilla = [this](eng::Vec2 posicion, Tipo tipo, const char* clave, const char* mensaje = "",
                          const char* parametro = "") {
        eng::Sprite* sprite = Piezas::imagen(this, imagenCasilla(BDLocal::getBoolForKey(clave)), posicion);
        if (tipo == Tipo::Dependiente) dependiente(sprite);
        casillas_.push_back({sprite, tipo, clave, mensaje, parametro});
    };
    texto(this, "sonido_juego", {260, 660}, {350, 50});
    casilla({45, 665}, Tipo::Simple, BDLocal::BD_LOCAL_SONIDO);
    texto(this, "ocultar_chat", {260, 610}, {350, 50});
    casilla({45, 615}, Tipo::Simple, BDLocal::BD_LOCAL_OCULTAR_CHAT);
    texto(this, "recibir_notificaciones", {260, 560}, {350, 50});
    // The main switch and its caption stay out of dependientes_; otherwise they would fade away
    // with the rest and leave no visible way to turn notifications on again.
    casilla({45, 560}, Tipo::Principal, BDLocal::BD_LOCAL_RECIBIR_NOTIS, "grabarPrefsNotis", "notis");
    dependiente(texto(this, "sonido_notificacion", {220, 510}));
    casilla({70, 510}, Tipo::Dependiente, BDLocal::BD_LOCAL_NOTIS_SONIDO, "grabarPrefsSonido", "sonido");
    // The ringtone button fades with the dependent settings but has no flag, so it is not in
    // casillas_ and needs its own entry in the touch list and its own branch in tocar.
    btTono_ = dependiente(Piezas::imagen(this, "bt_verde.png", {190, 450}));
    Piezas::Estilo blanco;
    blanco.alineacion = eng::TextHAlignment::Left;
    dependiente(Piezas::etiqueta(this, Utilidades::obtenerCadenaIdioma("tono_notificacion"), {190, 455}, blanco));
    dependiente(texto(this, "vibr_notificacion", {235, 380}));
    casilla({70, 380}, Tipo::Dependiente, BDLocal::BD_LOCAL_NOTIS_VIBRACION, "grabarPrefsVibracion", "vibracion");
    dependiente(texto(this, "luz_notificacion", {204, 330}));
    casilla({70, 330}, Tipo::Dependiente, BDLocal::BD_LOCAL_NOTIS_LUMINOSO, "grabarPrefsLuminoso", "luminoso");
    dependiente(texto(this, "agru_notificacion", {204, 280}));
    casilla({70, 280}, Tipo::Dependiente, BDLocal::BD_LOCAL_NOTIS_AGRUPAR, "grabarPrefsAgrupar", "agrupar");
    dependiente(texto(this, "aviso_notificacion_campana", {266, 230}));
    casilla({70, 230}, Tipo::Dependiente, BDLocal::BD_LOCAL_NOTIS_CAMPANA, "grabarPrefsCampana", "campana");

    // Runs once dependientes_ is complete, and sets the opacity directly so that the screen opens
    // without a fade. The nodes stay in the touch list, which is why tocar checks the switch
    // again.
    if (!BDLocal::getBoolForKey(BDLocal::BD_LOCAL_RECIBIR_NOTIS))
        for (eng::Node* nodo : dependientes_) nodo->setOpacity(0);

    std::vector<eng::Node*> botones{btVolver_};
    for (const Casilla& c : casillas_) botones.push_back(c.sprite);
    botones.push_back(btTono_);
    Cuenta::escucharBotones(this, botones, [this](eng::Node* boton) { tocar(boton); });
    escucharTeclaAtras([] { Pantallas::ir(Pantallas::ajustes()); });
    return true;
}

void PantallaAjustesJuego::fundirDependientes(bool aparecer) {
    for (eng::Node* nodo : dependientes_) {
        // Two quick taps on the main switch can start a fade-in within the 0.2 seconds of the
        // fade-out. Without this stop both would drive the opacity at once.
        nodo->stopActionByTag(TAG_FUNDIDO);
        eng::Action* fundido =
            aparecer ? eng::FadeIn::create(DURACION_FUNDIDO) : eng::FadeOut::create(DURACION_FUNDIDO);
        fundido->setTag(TAG_FUNDIDO);
        nodo->runAction(fundido);
    }
}

eng::Node* PantallaAjustesJuego::dependiente(eng::Node* nodo) {
    dependientes_.push_back(nodo);
    return nodo;
}

bool PantallaAjustesJuego::alternar(const Casilla& casilla) {
    // The stored flag, not the picture, is what gets inverted; the picture then follows the new
    // value.
    const bool activa = !BDLocal::getBoolForKey(casilla.clave);
    if (activa)
        BDLocal::setTrueForKey(casilla.clave);
    else
        BDLocal::setFalseForKey(casilla.clave);
    casilla.sprite->setPicture(imagenCasilla(activa));
    return activa;
}

void PantallaAjustesJuego::tocar(eng::Node* boton) {
    if (boton == btVolver_) {
        Pantallas::ir(Pantallas::ajustes());
        return;
    }
    // Read before anything is flipped. For the main switch this is therefore the old value, and
    // the fade below goes by `activa` instead.
    const bool notificaciones = BDLocal::getBoolForKey(BDLocal::BD_LOCAL_RECIBIR_NOTIS);
    if (boton == btTono_) {
        if (notificaciones) PuentePlataforma::enviarMensaje("seleccionarTono", eng::Value());
        return;
    }
    for (const Casilla& casilla : casillas_) {
        if (casilla.sprite != boton) continue;
        // Leaves before alternar, so a hidden box changes neither its flag nor its picture and
        // sends nothing.
        if (casilla.tipo == Tipo::Dependiente && !notificaciones) return;
        const bool activa = alternar(casilla);
        if (casilla.tipo == Tipo::Principal) fundirDependientes(activa);
        // The sound and chat boxes carry an empty message and stop at the local store. For the
        // others the value travels as text: turning notifications off sends "grabarPrefsNotis"
        // with "notis" set to "0".
        if (casilla.mensaje[0] != '\0')
            PuentePlataforma::enviarMensaje(casilla.mensaje,
                                            eng::ValueMap{{casilla.parametro, eng::Value(activa ? "1" : "0")}});
        return;
    }
}
