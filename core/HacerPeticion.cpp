// Sending a request: POST of the request bytes with the token of the moment it goes out, an optional callback,
// time-outs on the shared client, queued; the envelope that reads every game-server reply before its callback.
#include "core/HacerPeticion.h"

#include <memory>
#include <utility>

#include "core/BDLocal.h"
#include "core/Constantes.h"
#include "core/UtilidadesServidor.h"

void HacerPeticion::peticion(std::string json, eng::HttpRequest::Callback callback) {
    auto tokenEnviado = std::make_shared<std::string>();
    // Whoever handles the reply, and whether or not its screen is still there, the renewed token is kept first.
    enviar(
        Constantes::SERVER(), json,
        [tokenEnviado, callback = std::move(callback)](eng::HttpClient* client, eng::HttpResponse* response) {
            Utilidades::leerNuevoToken(response, *tokenEnviado);
            if (callback) callback(client, response);
        },
        tokenEnviado);
}

void HacerPeticion::peticionZuberanto(std::string json, eng::HttpRequest::Callback callback) {
    enviar(Constantes::SERVER_ZUBERANTO(), json, std::move(callback), nullptr);
}

void HacerPeticion::enviar(const std::string& url, const std::string& json, eng::HttpRequest::Callback callback,
                           std::shared_ptr<std::string> tokenEnviado) {
    eng::HttpRequest* request = eng::HttpRequest::create();
    request->setUrl(url);
    request->setRequestType(eng::HttpRequest::Type::Post);
    if (callback) request->setResponseCallback(std::move(callback));
    request->setRequestData(json.data(), json.size());
    // The queue lets a request go once every reply before it has been read, so it carries the latest token.
    request->setBeforeSend([tokenEnviado = std::move(tokenEnviado)](eng::HttpRequest& saliente) {
        if (tokenEnviado) *tokenEnviado = BDLocal::getStringForKey(BDLocal::BD_LOCAL_TOKEN);
        const std::string cuerpo = Utilidades::conTokenActual(saliente.requestData());
        if (cuerpo != saliente.requestData()) saliente.setRequestData(cuerpo.data(), cuerpo.size());
    });
    eng::HttpClient& client = eng::HttpClient::shared();
    client.setTimeoutForConnect(TIEMPO_CONEXION);
    client.setTimeoutForRead(TIEMPO_LECTURA);
    client.send(request);
}
