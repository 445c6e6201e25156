// Requests the way the screens send them, from a test: the game's beans, HacerPeticion and
// Utilidades::recibirDatos, with what the reply handler read kept for the test.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/BDLocal.h"
#include "core/Constantes.h"
#include "core/HacerPeticion.h"
#include "core/Partidas.h"
#include "core/Usuario.h"
#include "core/Utilidades.h"
#include "engine/base/RefPtr.h"
#include "engine/net/HttpClient.h"
#include "tests/support/Pump.h"

namespace test {

// Stands for a screen: sends a request and keeps what its reply handler read.
template <typename Bean>
struct Peticion : eng::Ref {
    eng::RefPtr<Bean> respuesta;
    std::optional<std::string> error;  // the thrown text of a refused reply
    bool llegada = false;

    void recibir(eng::HttpClient*, eng::HttpResponse* response) {
        llegada = true;
        respuesta = eng::RefPtr<Bean>::adopt(new Bean());
        try {
            Utilidades::recibirDatos(response, respuesta.get(), true);
        } catch (const ErrorServidor& e) {
            error = e.texto;
        }
    }
};

// Posts the text as the screens do and waits for the reply handler.
template <typename Bean>
eng::RefPtr<Peticion<Bean>> enviar(const std::string& texto) {
    auto peticion = eng::RefPtr<Peticion<Bean>>::adopt(new Peticion<Bean>());
    HacerPeticion::peticion(texto, eng::bindWeak(peticion.get(), [](Peticion<Bean>* p, eng::HttpClient* c,
                                                                     eng::HttpResponse* r) { p->recibir(c, r); }));
    EXPECT_TRUE(pumpUntil([&] { return peticion->llegada; }));
    return peticion;
}

inline int idUsuario() { return BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO); }

// The main screen's lists.
inline std::string pedirListas() {
    auto bean = eng::RefPtr<Partidas>::adopt(new Partidas());
    bean->anadirTexto("nombre", BDLocal::getStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO));
    bean->setIdUsuario(idUsuario());
    bean->setAccion(Constantes::ACCION_DATOS_PRINCIPAL);
    return bean->serialize();
}

// The new-match menu's random opponent.
inline std::string pedirAleatoria() {
    auto bean = eng::RefPtr<Usuario>::adopt(new Usuario());
    bean->setIdUsuario(idUsuario());
    bean->setNombre(BDLocal::getStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO).c_str());
    bean->anadirTexto("idioma", "es");
    bean->setAccion(Constantes::ACCION_PARTIDA_ALEATORIA);
    return bean->serialize();
}

// The match screen's match by its id.
inline std::string pedirPartida(const std::string& idPartida) {
    auto bean = eng::RefPtr<Partidas>::adopt(new Partidas());
    bean->setIdPartida(idPartida.c_str());
    bean->setIdUsuario(idUsuario());
    bean->setAccion(Constantes::ACCION_INFO_PARTIDA);
    return bean->serialize();
}

}  // namespace test
