// HacerPeticion: posts one request text to the game server or to the companion platform's notice endpoint, on
// the engine's shared HTTP client; the reply, if any, reaches the callback on the main thread.
#pragma once

#include <string>

#include "engine/net/HttpClient.h"

class HacerPeticion {
public:
    // An empty callback: nobody handles the reply. Bind screen callbacks weakly (eng::bindWeak), so that a reply
    // arriving after the screen was replaced does not reach it.
    static void peticion(std::string json, eng::HttpRequest::Callback callback);
    static void peticionZuberanto(std::string json, eng::HttpRequest::Callback callback);
    // A send whose reply no screen handles. Its callback is bound to no screen and only parses the reply, so a
    // renewed token ("newToken") is stored whatever the reply says, even after the sender's screen has gone.
    // Every game-server send without a handler goes through it; never for the companion endpoint, whose replies
    // carry no token of ours.
    static void peticionSinPantalla(std::string json);

    // Connect and read time-outs, set on the shared client before every send (seconds).
    static constexpr int TIEMPO_CONEXION = 20;
    static constexpr int TIEMPO_LECTURA = 30;

private:
    static void enviar(const std::string& url, const std::string& json, eng::HttpRequest::Callback callback);
};
