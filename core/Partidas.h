// Partidas: the bean of every match action. As a request it carries the four match lists (empty unless a screen
// fills them to build a page); as a reply it holds the list reply, one match, or the other games on offer.
#pragma once

#include <rapidjson/document.h>

#include "core/BaseBean.h"
#include "core/DatosPartida.h"
#include "core/OtrosJuegos.h"

class Partidas : public BaseBean {
public:
    Partidas();

    void setIdPartida(const char* id);  // appended
    void setIdioma(const char* idioma);  // replaces any "idioma"

    // Moves the four lists into the document (the fields are left null), in the order Mias, Otro, Pendientes,
    // Terminadas, then adds the envelope.
    std::string serialize() override;

    int countListaJugadasMias() const;
    int countListaJugadasPendientes() const;
    int countListaJugadasOtro() const;
    int countListaJugadasTerminadas() const;
    int getCountOtrosJuegos() const;
    // A new game (one reference, the caller's); empty fields when the row lies outside the list.
    OtrosJuegos* getOtrosJuegos(int row) const;
    int getActualAnd() const;

    // A new match (one reference, the caller's) read from one match object: the root of a reply or a list element.
    static DatosPartida* getDatosListas(const rapidjson::Value& objeto);

    // Appends a copy of a match object (from any document) to one of the four lists below.
    void anadirCopia(rapidjson::Value& lista, const rapidjson::Value& partida);

    // The lists of a request, kept in the document's memory pool.
    rapidjson::Value listaJugadasMias;
    rapidjson::Value listaJugadasOtro;
    rapidjson::Value listaJugadasPendientes;
    rapidjson::Value listaJugadasTerminadas;
};
