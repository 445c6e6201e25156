// Sending a request: POST of the exact request bytes, optional callback, time-outs on the shared client, queued.
#include "core/HacerPeticion.h"

#include <utility>

#include "core/Constantes.h"
#include "core/UtilidadesServidor.h"

void HacerPeticion::peticion(std::string json, eng::HttpRequest::Callback callback) {
    enviar(Constantes::SERVER(), json, std::move(callback));
}

void HacerPeticion::peticionZuberanto(std::string json, eng::HttpRequest::Callback callback) {
    enviar(Constantes::SERVER_ZUBERANTO(), json, std::move(callback));
}

void HacerPeticion::peticionSinPantalla(std::string json) {
    peticion(std::move(json),
             [](eng::HttpClient*, eng::HttpResponse* response) { Utilidades::leerNuevoToken(response); });
}

void HacerPeticion::enviar(const std::string& url, const std::string& json, eng::HttpRequest::Callback callback) {
    eng::HttpRequest* request = eng::HttpRequest::create();
    request->setUrl(url);
    request->setRequestType(eng::HttpRequest::Type::Post);
    if (callback) request->setResponseCallback(std::move(callback));
    request->setRequestData(json.data(), json.size());
    eng::HttpClient& client = eng::HttpClient::shared();
    client.setTimeoutForConnect(TIEMPO_CONEXION);
    client.setTimeoutForRead(TIEMPO_LECTURA);
    client.send(request);
}
