// The play report requests of the rounds, member by member in the order the server reads them.
#include "core/Jugada.h"

#include "core/Constantes.h"
#include "engine/base/RefPtr.h"

namespace {

// Builds the request text of a finished round: each function fills a new bean member by member and
// returns what it serializes to.
constexpr int RONDA_ROSCO = 5;

}  // namespace

std::string Jugada::textoMinijuego(const std::string& idPartida, int idUsuario, int ronda, int segundos) {
    // adopt takes over the reference that new created, so the bean is freed on return and only the
    // text leaves.
    auto jugada = eng::RefPtr<Jugada>::adopt(new Jugada());
    jugada->anadirTexto("idPartida", idPartida);
    jugada->setIdUsuario(idUsuario);
    jugada->anadirEntero("ronda", ronda);
    jugada->anadirEntero("segundos", segundos);
    jugada->setAccion(Constantes::ACCION_TOMA_RESPUESTA);
    return jugada->serialize();
}

std::string Jugada::textoRosco(const std::string& idPartida, int idUsuario, int aciertos, int fallos,
                               const char* accion) {
    auto jugada = eng::RefPtr<Jugada>::adopt(new Jugada());
    jugada->anadirTexto("idPartida", idPartida);
    jugada->setIdUsuario(idUsuario);
    jugada->anadirEntero("aciertos", aciertos);
    jugada->anadirEntero("fallos", fallos);
    // The rosco is sent as a fixed round number, while a minigame's round comes from the caller.
    jugada->anadirEntero("ronda", RONDA_ROSCO);
    jugada->setAccion(accion);
    return jugada->serialize();
}
