// JugadaGuardada: the saved play of a round, the whole request text of its play kept in the local store under
// the match id from the start of the round until the server accepts it. The rounds and the match screen save,
// read, send and clear it only through here. The text holds the session token: it is never written to the log.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/net/HttpClient.h"

class JugadaGuardada {
public:
    // Stores the request text under the match id (it replaces any earlier one).
    static void guardar(const std::string& idPartida, const std::string& texto);
    // The text saved under the match id; empty when there is none.
    static std::string leer(const std::string& idPartida);
    // The play was accepted: the empty text under the match id it was saved under.
    static void borrar(const std::string& idPartida);

    // The "idPartida" member of a saved text; empty when the text is no JSON object or has no such text.
    static std::string idPartidaDe(const std::string& texto);
    // The saved text as it goes out again: "deviceID" and "token" take the stored device id and token (a
    // renewed token is not refused for ever); every other member and the order stay as saved. A text that is no
    // JSON object goes out unchanged.
    static std::string conSesionActual(const std::string& texto);

    // Posts the play saved under the match id, with the current session, to `callback`. False, posting
    // nothing, when none is saved. The play is done once the server has it, or has refused it for good, whether
    // or not anyone is left to read the reply: the text sent is cleared then (unless a newer one was saved).
    static bool enviar(const std::string& idPartida, eng::HttpRequest::Callback callback);

    // A refusal that says the play can never be accepted: its round is closed or its match is over
    // ("error_accion_partida"), or there is no such match for this player ("error_info_partida"). Any other
    // failure may pass, and keeps the play.
    static bool rechazadaParaSiempre(const std::string& mensaje);

    // The plays saved and not yet accepted: match id and text, for every match.
    static std::vector<std::pair<std::string, std::string>> pendientes();
};
