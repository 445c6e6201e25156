// The splash: its picture, the half second, and where the player goes from there.
#include "core/PantallaSplash.h"

#include "core/BDLocal.h"
#include "core/Pantallas.h"
#include "core/PuentePlataforma.h"
#include "core/UtilidadesTexto.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"

namespace {

// The wait for the notification reply, so that the reply can stop it.
constexpr int TAG_ESPERA_NOTIFICACION = 0x5A1;

}  // namespace

eng::Scene* PantallaSplash::scene() {
    PantallaSplash* capa = create();
    // A layer that could not be created gives a null scene, which the caller has to expect.
    if (!capa) return nullptr;
    eng::Scene* escena = eng::Scene::create();
    escena->addChild(capa);
    return escena;
}

PantallaSplash* PantallaSplash::create() {
    return eng::makeAutoreleased<PantallaSplash>();
}

PantallaSplash::~PantallaSplash() {
    eng::log("destruye splash");
}

bool PantallaSplash::init() {
    if (!eng::Layer::init()) return false;
    eng::log("splash");
    const eng::Director& director = eng::Director::instance();
    const eng::Size visible = director.getVisibleSize();
    const eng::Vec2 origen = director.getVisibleOrigin();
    eng::Sprite* fondo = eng::Sprite::create("splash.jpg");
    // The visible area need not begin at 0, so its origin is added: an origin x of 20 and a width
    // of 600 put the centre at 320.
    fondo->setPosition(origen.x + visible.width / 2, origen.y + visible.height / 2);
    addChild(fondo, 0);
    // The weak binding keeps the delayed call from reaching a splash that is already gone.
    runAction(eng::Sequence::create(
        eng::DelayTime::create(ESPERA),
        eng::CallFunc::create(eng::bindWeak(this, [](PantallaSplash* splash) { splash->salir(); }))));
    return true;
}

// Chooses the way out by the stored user id. Below 1 nobody is signed in: the device identity is
// requested and the entry screen follows at once, without waiting for the answer. From 1 up, the
// splash stays until the notification reply or the timer moves on, whichever comes first.
void PantallaSplash::salir() {
    if (BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO) < 1) {
        PuentePlataforma::registrarSelector(GRUPO_SELECTORES, "getUID", &PantallaSplash::getUID, this);
        PuentePlataforma::enviarMensaje("getUID", eng::Value());
        Pantallas::ir(Pantallas::entrada(), FUNDIDO);
        return;
    }
    // The selector is registered before the message goes out, so that even an immediate answer
    // finds its receiver.
    PuentePlataforma::registrarSelector(GRUPO_SELECTORES, "recibirNotificacion",
                                        &PantallaSplash::recibirNotificacion, this);
    PuentePlataforma::enviarMensaje("mirarNotificacion", eng::Value());
    // A Java side that never answers must not leave a signed-in player here.
    auto* espera = eng::Sequence::create(eng::DelayTime::create(ESPERA_NOTIFICACION),
                                         eng::CallFunc::create(eng::bindWeak(this, [](PantallaSplash* s) {
                                             eng::log("PantallaSplash: sin respuesta a mirarNotificacion");
                                             // Removed before leaving, so that a late answer
                                             // cannot start a second change of screen.
                                             PuentePlataforma::quitarSelectoresGrupo(GRUPO_SELECTORES);
                                             s->irPrincipal();
                                         })));
    // The tag is on the whole sequence, so stopping it cancels both the wait and the call after
    // it.
    espera->setTag(TAG_ESPERA_NOTIFICACION);
    runAction(espera);
}

void PantallaSplash::recibirNotificacion(eng::Node* nodo, const eng::Value& valor) {
    (void)nodo;
    eng::log("PantallaSplash::recibirNotificacion");
    PuentePlataforma::quitarSelectoresGrupo(GRUPO_SELECTORES);
    // The timer is stopped before the reply is examined; otherwise it could still send the player
    // to the main screen after this method had chosen a destination.
    stopActionByTag(TAG_ESPERA_NOTIFICACION);
    // A reply that is not a map carries no match to open, so the player goes to the main screen.
    if (valor.type() != eng::Value::Type::Map) {
        irPrincipal();
        return;
    }
    // Only the match id decides the destination; the other two members are just logged.
    const std::string idPartida = valor["ID_PARTIDA"].asString();
    eng::log("PARAM_ID_PARTIDA %s", idPartida.c_str());
    eng::log("ID_JUGADOR %s", valor["ID_JUGADOR"].asString().c_str());
    eng::log("datosPartida %s", valor["datosPartida"].asString().c_str());
    Utilidades::irPantallaNotificacion(idPartida);
}

void PantallaSplash::irPrincipal() {
    Pantallas::ir(Pantallas::principal(0, nullptr), FUNDIDO);
}

void PantallaSplash::getUID(eng::Node* nodo, const eng::Value& valor) {
    (void)nodo;
    // The answer is taken once: the group's selectors go before the identity is stored.
    PuentePlataforma::quitarSelectoresGrupo(GRUPO_SELECTORES);
    guardarIdentidad(valor);
}

void PantallaSplash::guardarIdentidad(const eng::Value& valor) {
    // Anything but a map leaves the stored country and device id untouched.
    if (valor.type() != eng::Value::Type::Map) return;
    const std::string locale = valor["locale"].asString();
    const std::string uid = valor["UID"].asString();
    eng::log("locale %s", locale.c_str());
    eng::log("UID %s", uid.c_str());
    // The locale text is stored whole under the country key, with no part of it split off.
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_PAIS, locale);
    eng::log("pais %s", BDLocal::getStringForKey(BDLocal::BD_LOCAL_PAIS).c_str());
    // This is the value that JugadaGuardada::conSesionActual later puts in "deviceID" when a saved
    // play is sent again.
    BDLocal::setStringForKey(BDLocal::BD_LOCAL_UID, uid);
}
