// HacerPeticion: posts one request text to the game server or to the companion platform's notice endpoint, on
// the engine's shared HTTP client; the reply, if any, reaches the callback on the main thread.
#pragma once

#include <memory>
#include <string>

#include "engine/net/HttpClient.h"

class HacerPeticion {
public:
    // Each request goes out with the token stored as it leaves the queue (after every reply before it has been
    // read), whatever token its text was written with. An empty callback: nobody handles the reply. Bind screen
    // callbacks weakly (eng::bindWeak), so that a reply arriving after the screen was replaced does not reach it.
    //
    // Game server: before the callback, and whether or not it still runs, the reply's renewed token ("newToken")
    // is stored (Utilidades::leerNuevoToken).
    static void peticion(std::string json, eng::HttpRequest::Callback callback);
    // The companion platform's notice endpoint, whose replies carry no token of ours.
    static void peticionZuberanto(std::string json, eng::HttpRequest::Callback callback);

    // Connect and read time-outs, set on the shared client before every send (seconds).
    static constexpr int TIEMPO_CONEXION = 20;
    static constexpr int TIEMPO_LECTURA = 30;

private:
    // `tokenEnviado`, when given, receives the token the request goes out with.
    static void enviar(const std::string& url, const std::string& json, eng::HttpRequest::Callback callback,
                       std::shared_ptr<std::string> tokenEnviado);
};
