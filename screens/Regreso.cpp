// The resume rule's reach into the running scene: the layer with the screen tag is the round left, whose saved
// play goes out, or the screen that asks for a pending notification.
#include "core/Aplicacion.h"
#include "core/Etiquetas.h"
#include "dialogs/PantallaBase.h"
#include "engine/base/Log.h"
#include "match/MiniJuego_0_BASE.h"
#include "match/PantallaTablero.h"

namespace {

// The round left for more than 5 seconds reports its saved play; the board is tested first, being a round too.
void avisarRondaAbandonada(eng::Node* capa) {
    if (auto* tablero = eng::nodeCast<PantallaTablero>(capa)) {
        eng::log("Es tablero");
        tablero->mandarDatosTrampasTablero();
    } else if (auto* ronda = eng::nodeCast<MiniJuego_0_BASE>(capa)) {
        eng::log("Es minijuego");
        ronda->mandarDatosTrampas();
    }
}

}  // namespace

void atenderRegreso(Aplicacion::Regreso regreso, eng::Scene* escena) {
    eng::Node* capa = escena ? escena->getChildByTag(TAG_PANTALLA) : nullptr;
    if (!capa) return;
    if (regreso == Aplicacion::Regreso::RondaAbandonada)
        avisarRondaAbandonada(capa);
    else if (regreso == Aplicacion::Regreso::Notificacion)
        PantallaBase::atenderRegreso(capa, escena);
}
