// DatosPartida: one match as the client holds it, read from the server's match object (ObjetoPartida) and then
// worked on by the lobby rows, the match screen, the minigames and the rosco board.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Pregunta.h"
#include "engine/base/RefPtr.h"

class DatosPartida : public eng::Ref {
public:
    // Values of tipoPendiente.
    static constexpr int PENDIENTE_NINGUNO = -1;                 // an ordinary match
    static constexpr int PENDIENTE_ESPERANDO_CONTRINCANTE = 0;   // a random match waiting for an opponent
    static constexpr int PENDIENTE_ESPERANDO_CONFIRMACION = 1;   // this player invited someone and waits
    static constexpr int PENDIENTE_CONFIRMA_PARTIDA = 2;         // this player is invited

    DatosPartida() = default;

    std::string idPartida;
    int32_t estado = -1;
    int32_t ganador = -1;  // -1 no result yet, 0 draw, otherwise the winner's user id
    int32_t tuturno = 0;   // 1: this player's turn
    int32_t ronda = 0;     // 1 to 4 minigames, 5 the rosco
    int32_t idContrincante = 0;
    std::string nombreContrincante;
    int32_t chat = 0;  // 1: unread chat lines
    std::string fecha;
    int32_t dias = 0;
    int32_t horas = 0;
    int32_t minutos = 0;
    int32_t tipoPendiente = PENDIENTE_NINGUNO;
    int64_t fechaUltimoChat = 0;
    std::string fbContrincante;
    std::string ordenPublicidad;
    bool volverTerminadas = false;  // opened from the finished-match list
    std::vector<std::string> segundos1;  // this player's seconds per round 1 to 4, as decimal texts
    std::vector<std::string> segundos2;  // the opponent's
    std::vector<std::string> temas;       // appended by minigame 4 and the rosco board
    std::vector<std::string> temasJuego6;
    std::vector<std::string> letras;
    std::vector<std::string> minijuegos;  // the minigame of each round 1 to 4, "1" to "6"
    std::string idioma;
    int32_t aciertos = 0;
    int32_t fallos = 0;
    int32_t aciertosCon = 0;
    int32_t fallosCon = 0;
    int32_t idUsuPrimerAcabar = -1;
    eng::RefVector<Pregunta> rosco;
    eng::RefVector<Pregunta> juego4;
    eng::RefVector<Pregunta> juego6;
    std::string temaJuego1;
    std::vector<std::string> palabrasJuego1;
    std::string temaJuego3;
    std::vector<std::string> palabrasJuego3;
    std::vector<std::string> palabrasJuego4;
    std::vector<std::string> palabrasJuego6;
    std::vector<std::string> palabrasJuego5;
    std::vector<std::string> sinonimosJuego5;
    std::vector<std::string> palabras;
};
