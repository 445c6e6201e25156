// The screen base: the screen tag, and the check for a pending push notification on coming back.
#include "dialogs/PantallaBase.h"

#include "core/Etiquetas.h"
#include "core/PuentePlataforma.h"
#include "core/UtilidadesTexto.h"
#include "engine/base/Log.h"

// Runs the notification check as a round trip over PuentePlataforma. atenderRegreso finds the
// screen layer, mirarNotificacion registers the reply and sends the question, and
// recibirNotificacion ends the registration and opens the screen.
bool PantallaBase::init() {
    setTag(TAG_PANTALLA);
    return true;
}

void PantallaBase::mirarNotificacion(eng::Scene* escena) {
    (void)escena;
    eng::log("PantallaBase::mirarNotificacion");
    // Registered before the message goes out, so that a reply arriving at once finds its selector.
    PuentePlataforma::registrarSelector(GRUPO_SELECTORES, "recibirNotificacion",
                                        &PantallaBase::recibirNotificacion, this);
    PuentePlataforma::enviarMensaje("mirarNotificacion", eng::Value());
}

void PantallaBase::recibirNotificacion(eng::Node* nodo, const eng::Value& valor) {
    (void)nodo;
    eng::log("PantallaBase::recibirNotificacion");
    // Dropped before the type is tested, so a reply that is not a map also uses up the
    // registration; the next mirarNotificacion registers again.
    PuentePlataforma::quitarSelectoresGrupo(GRUPO_SELECTORES);
    if (valor.type() != eng::Value::Type::Map) return;
    const std::string idPartida = valor["ID_PARTIDA"].asString();
    eng::log("PARAM_ID_PARTIDA %s", idPartida.c_str());
    Utilidades::irPantallaNotificacion(idPartida);
}

bool PantallaBase::atenderRegreso(eng::Node* capa, eng::Scene* escena) {
    auto* pantalla = eng::nodeCast<PantallaBase>(capa);
    if (!pantalla) return false;
    eng::log("mira notificacion");
    pantalla->mirarNotificacion(escena);
    return true;
}
