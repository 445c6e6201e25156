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

    // Connect and read time-outs, set on the shared client before every send (seconds).
    static constexpr int TIEMPO_CONEXION = 20;
    static constexpr int TIEMPO_LECTURA = 30;

private:
    static void enviar(const std::string& url, const std::string& json, eng::HttpRequest::Callback callback);
};
