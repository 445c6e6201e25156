// The match-action bean: its setters, the list request, the list counts, the other games and the match reader.
#include "core/Partidas.h"

#include "core/CamposJson.h"
#include "core/DocumentoListas.h"
#include "core/ObjetoPartida.h"
#include "engine/base/Log.h"

// Starts the four lists as empty arrays, so that an unfilled request carries [] for each and not
// null. The setters write straight into the document, while the lists wait in their fields until
// serialize moves them in. The counts and readers work the other way: they look up a reply's lists
// in the document by name and don't use the fields.
Partidas::Partidas()
    : listaJugadasMias(rapidjson::kArrayType),
      listaJugadasOtro(rapidjson::kArrayType),
      listaJugadasPendientes(rapidjson::kArrayType),
      listaJugadasTerminadas(rapidjson::kArrayType) {}

void Partidas::setIdPartida(const char* id) { anadirTexto("idPartida", id ? id : ""); }

// anadirTexto appends, so without the removal a second call would leave two "idioma" members in
// the request.
void Partidas::setIdioma(const char* idioma) {
    quitarMiembro("idioma");
    anadirTexto("idioma", idioma ? idioma : "");
}

std::string Partidas::serialize() {
    // AddMember needs an object; with any other root the lists stay in their fields and only the
    // base serialization runs.
    if (documento_.IsObject()) {
        auto& pool = documento_.GetAllocator();
        const std::pair<const char*, rapidjson::Value*> listas[] = {
            {DocumentoListas::LISTA_MIAS, &listaJugadasMias},
            {DocumentoListas::LISTA_OTRO, &listaJugadasOtro},
            {DocumentoListas::LISTA_PENDIENTES, &listaJugadasPendientes},
            {DocumentoListas::LISTA_TERMINADAS, &listaJugadasTerminadas},
        };
        for (const auto& [nombre, lista] : listas)
            documento_.AddMember(rapidjson::Value(nombre, pool), *lista, pool);  // moves: the field is left null
    }
    return BaseBean::serialize();
}

int Partidas::countListaJugadasMias() const { return contarLista(DocumentoListas::LISTA_MIAS); }
int Partidas::countListaJugadasPendientes() const { return contarLista(DocumentoListas::LISTA_PENDIENTES); }
int Partidas::countListaJugadasOtro() const { return contarLista(DocumentoListas::LISTA_OTRO); }
int Partidas::countListaJugadasTerminadas() const { return contarLista(DocumentoListas::LISTA_TERMINADAS); }

int Partidas::getCountOtrosJuegos() const {
    const int n = contarLista(DocumentoListas::OTROS_JUEGOS);
    eng::log("num otros %d", n);
    return n;
}

// Each field is looked up by name in the row's element, so a member that is missing falls back to
// an empty text or 0 on its own, without affecting the others.
OtrosJuegos* Partidas::getOtrosJuegos(int row) const {
    using CamposJson::miembro;
    using CamposJson::texto;
    auto* juego = new OtrosJuegos();
    const rapidjson::Value& o = elementoLista(DocumentoListas::OTROS_JUEGOS, row);
    const rapidjson::Value* icono = miembro(o, "icono");
    // Only a JSON string sets the icon; with a number or null there, the field stays as the
    // constructor left it.
    if (icono && icono->IsString()) {
        eng::log("tiene icono");
        juego->icono = texto(icono);
    }
    juego->nombre = texto(miembro(o, "nombre"));
    juego->imagen = texto(miembro(o, "imagen"));
    juego->urlAndroid = texto(miembro(o, "urlAndroid"));
    juego->urliOS = texto(miembro(o, "urliOS"));
    juego->texto_es = texto(miembro(o, "texto_es"));
    juego->texto_en = texto(miembro(o, "texto_en"));
    juego->texto_de = texto(miembro(o, "texto_de"));
    juego->texto_fr = texto(miembro(o, "texto_fr"));
    juego->popUP = CamposJson::numero(miembro(o, "popUP"), 0);
    juego->key = CamposJson::numero(miembro(o, "key"), 0);
    return juego;
}

int Partidas::getActualAnd() const {
    return CamposJson::numeroTexto(CamposJson::miembro(documento_, DocumentoListas::ACTUAL_AND), 0);
}

DatosPartida* Partidas::getDatosListas(const rapidjson::Value& objeto) {
    auto* partida = new DatosPartida();
    ObjetoPartida::leer(objeto, *partida);
    return partida;
}

void Partidas::anadirCopia(rapidjson::Value& lista, const rapidjson::Value& partida) {
    auto& pool = documento_.GetAllocator();
    // serialize leaves a moved field null, and PushBack works only on an array, so such a field
    // becomes an empty list again first.
    if (!lista.IsArray()) lista.SetArray();
    // The copy is built in this document's pool because the list later moves into this document;
    // the source document keeps its own value.
    lista.PushBack(rapidjson::Value(partida, pool), pool);
}
