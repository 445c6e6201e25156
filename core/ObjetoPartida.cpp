// Reading one match object: scalars, the seconds and minigame lists, the question lists and the word lists.
#include "core/ObjetoPartida.h"

#include "core/CamposJson.h"

namespace ObjetoPartida {

namespace {

using CamposJson::miembro;
using CamposJson::Valor;

// Exactly four entries: element i when it is a text, else the filler; `porDefecto` when there is no array.
void leerCuatro(const Valor& objeto, const char* nombre, const char* relleno, const char* const (&porDefecto)[4],
                std::vector<std::string>& destino) {
    const Valor* lista = CamposJson::lista(objeto, nombre);
    destino.reserve(destino.size() + 4);
    for (rapidjson::SizeType i = 0; i < 4; ++i) {
        if (!lista)
            destino.emplace_back(porDefecto[i]);
        else if (i < lista->Size())
            destino.push_back(CamposJson::texto(&(*lista)[i], relleno));
        else
            destino.emplace_back(relleno);
    }
}

void leerPreguntas(const Valor& objeto, const char* nombre, eng::RefVector<Pregunta>& destino) {
    const Valor* lista = CamposJson::lista(objeto, nombre);
    if (!lista) return;
    for (const Valor& p : lista->GetArray()) {
        auto* pregunta = new Pregunta(CamposJson::numeroTexto(miembro(p, "id"), 0),
                                      CamposJson::texto(miembro(p, "letra")),
                                      CamposJson::texto(miembro(p, "definicion")),
                                      CamposJson::texto(miembro(p, "palabra")),
                                      CamposJson::numeroTexto(miembro(p, "empieza"), 0));
        destino.pushBack(pregunta);
        pregunta->release();
    }
}

// "tema" and the texts of "palabras" of an object such as "juego1"; elements that are no text are skipped.
void leerTemaYPalabras(const Valor& objeto, const char* nombre, std::string& tema, std::vector<std::string>& palabras) {
    const Valor* juego = miembro(objeto, nombre);
    if (!juego || !juego->IsObject()) return;
    tema = CamposJson::texto(miembro(*juego, "tema"));
    if (const Valor* lista = CamposJson::lista(*juego, "palabras")) {
        for (const Valor& palabra : lista->GetArray())
            if (palabra.IsString()) palabras.push_back(CamposJson::texto(&palabra));
    }
}

}  // namespace

void leer(const Valor& o, DatosPartida& p) {
    using namespace CamposJson;
    p.idPartida = texto(miembro(o, "idPartida"));
    p.estado = numeroTexto(miembro(o, "estado"), -1);
    p.ganador = numeroOTexto(miembro(o, "ganador"), -1);
    p.tuturno = numero(miembro(o, "tuturno"), 0);
    p.ronda = numeroOTexto(miembro(o, "ronda"), 0);
    p.idContrincante = numeroTexto(miembro(o, "idContrincante"), 0);
    p.nombreContrincante = miembro(o, "jugador2") ? texto(miembro(o, "nombreContrincante")) : std::string();
    p.fecha = texto(miembro(o, "fecha"));
    p.dias = numero(miembro(o, "dias"), 0);
    p.horas = numero(miembro(o, "horas"), 0);
    p.minutos = numero(miembro(o, "minutos"), 0);
    p.tipoPendiente = numeroTexto(miembro(o, "tipoPendiente"), -1);
    p.fechaUltimoChat = numeroOTexto64(miembro(o, "fechaUltimoChat"), 0);
    p.chat = numeroOTexto(miembro(o, "chat"), 0);
    p.fbContrincante = texto(miembro(o, "fbContrincante"));
    leerCuatro(o, "segundos1", "0", {"0", "0", "0", "0"}, p.segundos1);
    leerCuatro(o, "segundos2", "0", {"0", "0", "0", "0"}, p.segundos2);
    leerCuatro(o, "minijuegos", "", {"1", "2", "3", "4"}, p.minijuegos);
    p.idioma = texto(miembro(o, "idioma"));
    p.aciertos = numeroTexto(miembro(o, "aciertos"), -1);
    p.fallos = numeroTexto(miembro(o, "fallos"), -1);
    p.aciertosCon = numeroTexto(miembro(o, "aciertosCon"), -1);
    p.fallosCon = numeroTexto(miembro(o, "fallosCon"), -1);
    p.idUsuPrimerAcabar = numeroOTexto(miembro(o, "idUsuPrimerAcabar"), -1);
    p.ordenPublicidad = texto(miembro(o, "ordenPublicidad"));
    leerPreguntas(o, "rosco", p.rosco);
    leerPreguntas(o, "juego4", p.juego4);
    leerPreguntas(o, "juego6", p.juego6);
    leerTemaYPalabras(o, "juego1", p.temaJuego1, p.palabrasJuego1);
    leerTemaYPalabras(o, "juego3", p.temaJuego3, p.palabrasJuego3);
    if (const Valor* lista = CamposJson::lista(o, "juego5")) {
        for (const Valor& par : lista->GetArray()) {
            p.palabrasJuego5.push_back(texto(miembro(par, "palabra")));
            p.sinonimosJuego5.push_back(texto(miembro(par, "sinonimo")));
        }
    }
}

}  // namespace ObjetoPartida
