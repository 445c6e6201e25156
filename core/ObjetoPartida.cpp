// Reading one match object: scalars, the seconds and minigame lists, the question lists and the word lists.
// The members are gathered in one pass over the object (first occurrences), then read in the table's order.
#include "core/ObjetoPartida.h"

#include "core/CamposJson.h"

namespace ObjetoPartida {

namespace {

using CamposJson::Valor;

// Turns one match object into the fields of a DatosPartida. leer collects pointers to the members
// in a single pass, into an array indexed by this enum, then converts each one with its own
// fallback, leaving lists and nested objects to the helpers. The enumerators are positions in the
// table of claves(), so both must keep the same order and length; NUM_CLAVES stays last because it
// sizes the array. The pointers refer into the JSON value and are good only while it lives.
enum Clave {
    ID_PARTIDA, ESTADO, GANADOR, TUTURNO, RONDA, ID_CONTRINCANTE, NOMBRE_CONTRINCANTE, JUGADOR2, FECHA, DIAS,
    HORAS, MINUTOS, TIPO_PENDIENTE, FECHA_ULTIMO_CHAT, CHAT, FB_CONTRINCANTE, SEGUNDOS1, SEGUNDOS2, MINIJUEGOS,
    IDIOMA, ACIERTOS, FALLOS, ACIERTOS_CON, FALLOS_CON, ID_USU_PRIMER_ACABAR, ORDEN_PUBLICIDAD, ROSCO, JUEGO4,
    JUEGO6, JUEGO1, JUEGO3, JUEGO5, NUM_CLAVES
};

const CamposJson::TablaMiembros& claves() {
    static const CamposJson::TablaMiembros tabla{
        "idPartida", "estado", "ganador", "tuturno", "ronda", "idContrincante", "nombreContrincante", "jugador2",
        "fecha", "dias", "horas", "minutos", "tipoPendiente", "fechaUltimoChat", "chat", "fbContrincante",
        "segundos1", "segundos2", "minijuegos", "idioma", "aciertos", "fallos", "aciertosCon", "fallosCon",
        "idUsuPrimerAcabar", "ordenPublicidad", "rosco", "juego4", "juego6", "juego1", "juego3", "juego5"};
    return tabla;
}

// Positions in the table of clavesPregunta(), tied to its order in the same way as Clave is to
// claves().
enum ClavePregunta { P_ID, P_LETRA, P_DEFINICION, P_PALABRA, P_EMPIEZA, NUM_CLAVES_PREGUNTA };

const CamposJson::TablaMiembros& clavesPregunta() {
    static const CamposJson::TablaMiembros tabla{"id", "letra", "definicion", "palabra", "empieza"};
    return tabla;
}

// Exactly four entries: element i when it is a text, else the filler; `porDefecto` when there is no array.
void leerCuatro(const Valor* valor, const char* relleno, const char* const (&porDefecto)[4],
                std::vector<std::string>& destino) {
    const Valor* lista = CamposJson::lista(valor);
    destino.reserve(destino.size() + 4);
    for (rapidjson::SizeType i = 0; i < 4; ++i) {
        // Without an array the defaults go in by position. A short array is padded: for
        // minijuegos, whose filler is the empty text, ["3", "1"] gives "3", "1", "", "". Elements
        // after the fourth are ignored.
        if (!lista)
            destino.emplace_back(porDefecto[i]);
        else if (i < lista->Size())
            destino.push_back(CamposJson::texto(&(*lista)[i], relleno));
        else
            destino.emplace_back(relleno);
    }
}

void leerPreguntas(const Valor* valor, eng::RefVector<Pregunta>& destino) {
    const Valor* lista = CamposJson::lista(valor);
    if (!lista) return;
    std::array<const Valor*, NUM_CLAVES_PREGUNTA> m;
    for (const Valor& p : lista->GetArray()) {
        clavesPregunta().recoger(p, m);
        // No element is skipped: a question with missing members still takes its place, with 0 and
        // empty texts, so the list is as long as the array.
        auto* pregunta = new Pregunta(CamposJson::numeroTexto(m[P_ID], 0), CamposJson::texto(m[P_LETRA]),
                                      CamposJson::texto(m[P_DEFINICION]), CamposJson::texto(m[P_PALABRA]),
                                      CamposJson::numeroTexto(m[P_EMPIEZA], 0));
        destino.pushBack(pregunta);
        // The list holds its own reference, so the one from new is dropped here and the list is
        // left as the owner.
        pregunta->release();
    }
}

// "tema" and the texts of "palabras" of an object such as "juego1"; elements that are no text are skipped.
void leerTemaYPalabras(const Valor* juego, std::string& tema, std::vector<std::string>& palabras) {
    // An absent or non-object game leaves both the theme and the words as they were.
    if (!juego || !juego->IsObject()) return;
    tema = CamposJson::texto(CamposJson::miembro(*juego, "tema"));
    if (const Valor* lista = CamposJson::lista(*juego, "palabras")) {
        for (const Valor& palabra : lista->GetArray())
            if (palabra.IsString()) palabras.push_back(CamposJson::texto(&palabra));
    }
}

}  // namespace

// The match must be fresh because the list readers append: a second read into the same one would
// leave eight entries in segundos1 and repeat the questions and words.
void leer(const Valor& o, DatosPartida& p) {
    using namespace CamposJson;
    std::array<const Valor*, NUM_CLAVES> m;
    claves().recoger(o, m);
    p.idPartida = texto(m[ID_PARTIDA]);
    // The fallback of -1 keeps a missing value apart from a real 0; the same holds for the winner
    // and the right and wrong answer counts below.
    p.estado = numeroTexto(m[ESTADO], -1);
    p.ganador = numeroOTexto(m[GANADOR], -1);
    p.tuturno = numero(m[TUTURNO], 0);
    p.ronda = numeroOTexto(m[RONDA], 0);
    p.idContrincante = numeroTexto(m[ID_CONTRINCANTE], 0);
    // The opponent's name counts only when "jugador2" is present and not null; otherwise it is
    // left empty, even if the object carries a name.
    const bool hayJugador2 = m[JUGADOR2] && !m[JUGADOR2]->IsNull();
    p.nombreContrincante = hayJugador2 ? texto(m[NOMBRE_CONTRINCANTE]) : std::string();
    p.fecha = texto(m[FECHA]);
    p.dias = numero(m[DIAS], 0);
    p.horas = numero(m[HORAS], 0);
    p.minutos = numero(m[MINUTOS], 0);
    p.tipoPendiente = numeroTexto(m[TIPO_PENDIENTE], -1);
    // The last chat date goes through the 64-bit reader, unlike the other numbers here.
    p.fechaUltimoChat = numeroOTexto64(m[FECHA_ULTIMO_CHAT], 0);
    p.chat = numeroOTexto(m[CHAT], 0);
    p.fbContrincante = texto(m[FB_CONTRINCANTE]);
    leerCuatro(m[SEGUNDOS1], "0", {"0", "0", "0", "0"}, p.segundos1);
    leerCuatro(m[SEGUNDOS2], "0", {"0", "0", "0", "0"}, p.segundos2);
    leerCuatro(m[MINIJUEGOS], "", {"1", "2", "3", "4"}, p.minijuegos);
    p.idioma = texto(m[IDIOMA]);
    p.aciertos = numeroTexto(m[ACIERTOS], -1);
    p.fallos = numeroTexto(m[FALLOS], -1);
    p.aciertosCon = numeroTexto(m[ACIERTOS_CON], -1);
    p.fallosCon = numeroTexto(m[FALLOS_CON], -1);
    p.idUsuPrimerAcabar = numeroOTexto(m[ID_USU_PRIMER_ACABAR], -1);
    p.ordenPublicidad = texto(m[ORDEN_PUBLICIDAD]);
    leerPreguntas(m[ROSCO], p.rosco);
    leerPreguntas(m[JUEGO4], p.juego4);
    leerPreguntas(m[JUEGO6], p.juego6);
    leerTemaYPalabras(m[JUEGO1], p.temaJuego1, p.palabrasJuego1);
    leerTemaYPalabras(m[JUEGO3], p.temaJuego3, p.palabrasJuego3);
    if (const Valor* lista = CamposJson::lista(m[JUEGO5])) {
        for (const Valor& par : lista->GetArray()) {
            // Each pair adds one entry to both lists, empty when its member is missing, so the
            // same index in the two always gives a word and its synonym.
            p.palabrasJuego5.push_back(texto(miembro(par, "palabra")));
            p.sinonimosJuego5.push_back(texto(miembro(par, "sinonimo")));
        }
    }
}

}  // namespace ObjetoPartida
