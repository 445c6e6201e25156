// The fuzz entry shared by the libFuzzer target and the corpus test: one reply text through the reply check and
// every bean reader, all rows (and rows outside the lists) included, plus the invariants readers must keep.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/ComentarioChat.h"
#include "core/DatosRanking.h"
#include "core/DocumentoListas.h"
#include "core/Estadis.h"
#include "core/Partidas.h"
#include "core/Usuario.h"
#include "core/Utilidades.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/net/HttpClient.h"

namespace fuzz {

// Aborts instead of using assert, so the check also holds in builds with NDEBUG, and libFuzzer
// reports the abort as a crash with its input.
inline void exigir(bool condicion) {
    if (!condicion) std::abort();
}

// Takes over the reference the caller already owns without adding one. A result that is not stored
// is released at the end of its statement, so reading a row leaves nothing behind.
template <class T>
eng::RefPtr<T> adoptar(T* p) {
    return eng::RefPtr<T>::adopt(p);
}

// Rows -1 to n (one past the end) of a list, so that out-of-range reads are exercised too.
template <class F>
void filas(int n, F&& leer) {
    exigir(n >= 0);
    // For n = 0 this still reads rows -1 and 0, both outside the list; for n = 2 it reads -1, 0, 1
    // and 2.
    for (int i = -1; i <= n; ++i) leer(i);
}

// Also called for rows outside a list, so these sizes must hold whatever the value contains: four
// entries in each per-game list, and one synonym entry per word entry.
inline void leerPartida(const rapidjson::Value& objeto) {
    auto p = adoptar(Partidas::getDatosListas(objeto));
    exigir(p->segundos1.size() == 4 && p->segundos2.size() == 4 && p->minijuegos.size() == 4);
    exigir(p->palabrasJuego5.size() == p->sinonimosJuego5.size());
    for (const Pregunta* q : p->rosco) exigir(q != nullptr);
}

// The getters' results are dropped on purpose; the calls are there to run each read on arbitrary
// content.
inline void leerPartidas(Partidas& bean) {
    bean.getCorrecto();
    bean.getMensaje();
    bean.getIdUsuario();
    bean.getToken();
    bean.getOrdenPublicidad();
    bean.getActualAnd();
    // The reply's root is read as a match too, not just the rows of its lists.
    leerPartida(bean.documento());
    for (const char* lista : {DocumentoListas::LISTA_MIAS, DocumentoListas::LISTA_PENDIENTES,
                              DocumentoListas::LISTA_OTRO, DocumentoListas::LISTA_TERMINADAS})
        filas(bean.contarLista(lista), [&](int i) { leerPartida(bean.elementoLista(lista, i)); });
    filas(bean.getCountOtrosJuegos(), [&](int i) { adoptar(bean.getOtrosJuegos(i)); });
}

inline void probarRespuestas(const uint8_t* datos, size_t tamano) {
    eng::LogSink::instance().capture(true, true);
    // Built with its length, so zero bytes stay in the reply body. The later c_str() calls end at
    // the first one: from "ab", a zero byte and "cd", deserialize gets just "ab".
    const std::string texto(reinterpret_cast<const char*>(datos), tamano);

    // Each pass starts with a new bean and response, so nothing read with lanzar true carries over
    // into the pass with false.
    for (bool lanzar : {true, false}) {
        auto bean = adoptar(new Partidas());
        auto respuesta = adoptar(new eng::HttpResponse(nullptr, true, 200, texto, ""));
        bool aceptada = false;
        try {
            aceptada = Utilidades::recibirDatos(respuesta.get(), bean.get(), lanzar);
        } catch (const ErrorServidor& e) {
            // With lanzar true any ErrorServidor is accepted; with false only ERROR_CONEXION may
            // still be thrown. An exception of another type is not caught and ends the run.
            exigir(lanzar || e.texto == "ERROR_CONEXION");
        }
        // After a throw aceptada is still false, so the bean must not report a correct reply
        // either.
        exigir(aceptada == bean->getCorrecto());
        leerPartidas(*bean);

        // The main screen's copy road: serialize the reply, parse the text into a new bean, same lists.
        const int mias = bean->countListaJugadasMias();
        // The counts are taken before serialize(), so the copy is compared with the lists as they
        // were first read.
        const int terminadas = bean->countListaJugadasTerminadas();
        const int otros = bean->getCountOtrosJuegos();
        auto copia = adoptar(new Partidas());
        copia->deserialize(bean->serialize().c_str());
        exigir(copia->getMensaje() == bean->getMensaje());
        exigir(copia->countListaJugadasMias() == mias);
        exigir(copia->countListaJugadasTerminadas() == terminadas);
        exigir(copia->getCountOtrosJuegos() == otros);
    }

    // From here the beans parse the raw bytes directly, without recibirDatos, so text refused
    // above still reaches their readers.
    auto usuario = adoptar(new Usuario());
    usuario->deserialize(texto.c_str());
    usuario->getTexto("nombre");
    filas(usuario->countListaAmigosEncontrados(), [&](int i) { adoptar(usuario->getListaAmigosEncontrados(i)); });
    filas(usuario->countListaEnemigosEncontrados(), [&](int i) { adoptar(usuario->getListaEnemigosEncontrados(i)); });
    filas(usuario->countListaUsuariosEncontrados(), [&](int i) { adoptar(usuario->getListaUsuariosEncontrados(i)); });

    auto chat = adoptar(new ComentarioChat());
    chat->deserialize(texto.c_str());
    chat->getIdChat();
    filas(chat->countListaComentarios(), [&](int i) {
        // Rows outside the list must also give an object that can be read and serialized.
        auto linea = adoptar(chat->getListaComentarios(i));
        linea->getIdChat();
        linea->getIdUsuario();
        linea->getTexto("texto");
        linea->serialize();
    });

    auto ranking = adoptar(new DatosRanking());
    ranking->deserialize(texto.c_str());
    ranking->getPosicionUsuario();
    ranking->getTotalUsu();
    // One count drives all four lists. With three names and a single entry in another list, that
    // list is read at -1 to 3, well past its end.
    filas(ranking->countListaNombres(), [&](int i) {
        for (const char* lista : {"listaNombres", "listaNumPartidasGanadas", "listaNumGanadas", "listaNumPerdidas"})
            ranking->getTextoLista(lista, i);
    });

    auto estadis = adoptar(new Estadis());
    estadis->deserialize(texto.c_str());
    for (const char* nombre : {"partidasGanadas", "partidasPerdidas", "palabrasAcertadas", "palabrasFalladas",
                               "segundos", "maxPalabras", "roscosCompletos"})
        estadis->getInt(nombre);

    // Drops what was captured during this input, so messages do not pile up over the many runs of
    // one process.
    eng::LogSink::instance().clear();
}

}  // namespace fuzz
