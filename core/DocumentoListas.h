// DocumentoListas: the reply of the match-list actions. Its own members besides the envelope; each list holds
// match objects (ObjetoPartida) in server order.
#pragma once

namespace DocumentoListas {

constexpr const char* LISTA_MIAS = "listaJugadasMias";                // this player's turn
constexpr const char* LISTA_PENDIENTES = "listaJugadasPendientes";    // waiting for an opponent or an answer
constexpr const char* LISTA_OTRO = "listaJugadasOtro";                // the opponent's turn
constexpr const char* LISTA_TERMINADAS = "listaJugadasTerminadas";    // finished
constexpr const char* OTROS_JUEGOS = "otrosJuegos";                   // games advertised in the lobby footer
constexpr const char* ORDEN_PUBLICIDAD = "ordenPublicidad";           // handed to the full-screen ad messages
constexpr const char* ACTUAL_AND = "actualAnd";                       // the app version on offer (numeric text)

}  // namespace DocumentoListas
