// The ranking screen: the request of its kind, the page built from the reply, the share and back roads.
#include "account/PantallaRanking.h"

#include <cstdint>
#include <limits>

#include "account/Menus.h"
#include "core/BDLocal.h"
#include "core/CamposJson.h"
#include "core/Constantes.h"
#include "core/DatosRanking.h"
#include "core/HacerPeticion.h"
#include "core/Pantallas.h"
#include "core/Utilidades.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ListView.h"

namespace {

// Asks the server for one ranking as the screen opens and lays out the page once the reply is in.
// init stores the kind and sends the request; recibirRanking takes the reply, draws the header and
// passes the list to ponerTop or, for the friends' table, to ponerAmigos. The stored kind picks
// the action, the title and the column layout through datosTipo, so one class serves the six
// rankings. A refused reply stops before the header and the list.
constexpr eng::Color3B NARANJA{255, 127, 0};
constexpr eng::Color3B VERDE{0, 255, 0};
constexpr eng::Color3B ROJO{255, 0, 0};

// What sets one kind apart: its action, title, value column header (text, box, place) and value label's x.
struct Tipo {
    const char* accion;
    const char* titulo;
    // Text key of the value column's header. It is empty for the friends' table, which has two
    // value columns and writes their headers in ponerAmigos.
    const char* columna;
    eng::Size cajaColumna;
    eng::Vec2 posColumna;
    // Read by ponerTop alone; the friends' entry leaves it at 0.
    float xValor;
};

// The entries stand in the order of the kind numbers, so a kind is found at its number minus one:
// RANKING_ROSCOS, 5, reads TIPOS[4]. Reordering either side alone would pair a ranking with
// another's request. A number outside 1 to 6 falls back to the first entry, the won games. The
// table is static, so the returned reference stays valid after the call.
const Tipo& datosTipo(int tipo) {
    // clang-format off
    static const Tipo TIPOS[] = {
        {Constantes::ACCION_OBTENER_ESTADIS_TOP_GANADAS, "top_ganadas", "partidas_ganadas", {200, 60},
         {420, 540}, 440},
        {Constantes::ACCION_OBTENER_ESTADIS_TOP_SEGUNDOS, "top_segundos", "segundos", {200, 60}, {370, 540}, 400},
        {Constantes::ACCION_OBTENER_ESTADIS_TOP_PANELES, "top_paneles", "paneles", {200, 60}, {420, 540}, 440},
        {Constantes::ACCION_OBTENER_ESTADIS_TOP_PORCENTAJE, "top_porcentaje", "porcentaje_partidas", {200, 60},
         {370, 540}, 440},
        {Constantes::ACCION_OBTENER_ESTADIS_TOP_ROSCOS, "top_roscos", "roscos_completos", {250, 60},
         {350, 540}, 440},
        {Constantes::ACCION_OBTENER_ESTADIS_TOP_AMIGOS, "ranking_top_10_partidas_amigos", "", {}, {}, 0},
    };
    // clang-format on
    const int i =
        tipo >= PantallaRanking::RANKING_GANADAS && tipo <= PantallaRanking::RANKING_AMIGOS ? tipo - 1 : 0;
    return TIPOS[i];
}

std::string T(const char* clave) {
    return Utilidades::obtenerCadenaIdioma(clave);
}

eng::Label* etiqueta(eng::Node* padre, const std::string& texto, float tamano, eng::Vec2 posicion, eng::Size caja,
                     eng::Color3B color = Menus::NEGRO) {
    // The helper makes a black label, and the colour is then set over it; without a colour
    // argument the label stays black.
    eng::Label* label = Menus::etiquetaNegra(padre, texto, tamano, posicion, caja);
    label->setColor(color);
    return label;
}

// A row of the list: the "sec_listados.png" button, which does nothing when tapped, holding its labels.
eng::Button* filaLista(eng::ListView* lista) {
    eng::Button* fila = eng::Button::create("sec_listados.png");
    fila->setPressedActionEnabled(false);
    fila->setPosition(240, 0);
    lista->pushBackCustomItem(fila);
    return fila;
}

// A number as the server sent it in a text, by its leading digits, within the int range.
int numero(const std::string& texto) {
    return static_cast<int>(
        CamposJson::leerEntero(texto, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

eng::Scene* PantallaRanking::createScene(int tipo) {
    return Menus::escena(create(tipo));
}

PantallaRanking* PantallaRanking::create(int tipo) {
    return eng::makeAutoreleased<PantallaRanking>(tipo);
}

bool PantallaRanking::init(int tipoRanking) {
    // Stored before anything else, since the request below and later the reply's layout both read
    // the kind from here.
    tipo = tipoRanking;
    escucharTeclaAtras([] { Pantallas::ir(Pantallas::menuRanking()); }, true);
    Piezas::imagen(this, "fondo.jpg", {240, 400});

    mostrarCargando();
    auto ranking = eng::RefPtr<DatosRanking>::adopt(new DatosRanking());
    ranking->setIdUsuario(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO));
    ranking->setAccion(datosTipo(tipo).accion);
    // The reply comes after init has returned, when the player may already have left by the back
    // key, so the callback is bound weakly to the screen instead of holding a plain pointer.
    HacerPeticion::peticion(
        ranking->serialize(),
        eng::bindWeak(this, [](PantallaRanking* pantalla, eng::HttpClient* client, eng::HttpResponse* response) {
            pantalla->recibirRanking(client, response);
        }));
    return true;
}

void PantallaRanking::recibirRanking(eng::HttpClient*, eng::HttpResponse* response) {
    auto ranking = eng::RefPtr<DatosRanking>::adopt(new DatosRanking());
    // The ranking object goes in empty and is read further down only when the reply is accepted.
    if (!Menus::aceptada(this, response, ranking.get())) {
        // Over the bare background the back icon stays, a way back besides the back key.
        ponerVolver();
        return;
    }
    ponerCabecera();
    // The list is made and attached here but gets its size in the two fillers, 480 by 440 for a
    // top and 480 by 455 for the friends. A further filler would have to set its own.
    eng::ListView* lista = eng::ListView::create();
    lista->setBackgroundImage("sec_listado_trans.png");
    lista->setPosition(0, 70);
    addChild(lista);
    if (tipo == RANKING_AMIGOS)
        ponerAmigos(*ranking, lista);
    else
        ponerTop(*ranking, lista);
}

void PantallaRanking::ponerCabecera() {
    Piezas::imagen(this, "cabecera.png", {240, 762});
    Piezas::etiqueta(this, T(datosTipo(tipo).titulo), Piezas::BOLD, 26, {240, 765});
    // The same strip serves twice: turned upside down under the title bar and upright at the foot.
    Piezas::imagen(this, "pie.png", {240, 705})->setRotation(180);
    Piezas::imagen(this, "pie.png", {240, 60});
    ponerVolver();
    eng::Sprite* btCompartir = Piezas::imagen(this, "ico_fb.png", {440, 762});
    Piezas::escucharBotones({btCompartir}, [this](eng::Node*, eng::Touch*) {
        Menus::compartir(this, {240, 40});
        return true;
    });
    // One row's picture, stretched to three times its height, makes the band behind the lines
    // above the list.
    Piezas::imagen(this, "sec_listados.png", {240, 590})->setScaleY(3);
    Piezas::imagen(this, "ranking_posicion.png", {240, 635})->setScale(2);
    Piezas::imagen(this, "ranking_barra.png", {240, 550})->setScale(2);
    // The name column is common to both layouts; the value headers differ and are left to the
    // fillers.
    etiqueta(this, T("usuario"), 28, {200, 540}, {300, 60});
}

// Kept apart from ponerCabecera because a refused reply needs the icon without the rest of the
// header. Each reply takes one of the two roads, so the icon is added once.
void PantallaRanking::ponerVolver() {
    eng::Sprite* btVolver = Piezas::imagen(this, "ico_volver.png", {40, 762});
    Piezas::escucharBotones({btVolver}, [](eng::Node*, eng::Touch*) {
        Pantallas::ir(Pantallas::menuRanking());
        return true;
    });
}

void PantallaRanking::ponerTop(const DatosRanking& ranking, eng::ListView* lista) {
    // A position of 0 stands for no rank: with 0 and a total of 5300 users, the line shows
    // position 5300.
    int posicion = ranking.getPosicionUsuario();
    // An unranked player is shown last.
    if (posicion == 0) posicion = ranking.getTotalUsu();
    etiqueta(this, T("ranking_tu_posicion_es") + ":  " + Utilidades::formatearNumero(posicion), 28, {310, 645},
             {350, 60}, NARANJA);
    etiqueta(this, T("ranking_total_usuarios") + ":  " + Utilidades::formatearNumero(ranking.getTotalUsu()), 24,
             {270, 610}, {});
    const Tipo& datos = datosTipo(tipo);
    etiqueta(this, T(datos.columna), 28, datos.posColumna, datos.cajaColumna);
    lista->setContentSize({480, 440});

    // The won share is the one value with a unit, so 87 shows as "87 %" there and as a bare number
    // in the other tops.
    const char* sufijo = tipo == RANKING_PORCENTAJE ? " %" : "";
    // The names decide how many rows there are; the value of a row is read from its own list at
    // the same index.
    for (int i = 0; i < ranking.countListaNombres(); ++i) {
        eng::Button* fila = filaLista(lista);
        // Places are counted from the order received, index 0 showing as 1; nothing is sorted
        // here.
        etiqueta(fila, std::to_string(i + 1), 28, {60, 25}, {60, 60});
        etiqueta(fila, " " + ranking.getTextoLista("listaNombres", i), 28, {220, 25}, {300, 60});
        // A value missing from the reply shows as 0.
        const int valor = numero(ranking.getTextoLista("listaNumPartidasGanadas", i));
        // The value's x follows the kind, 400 for the seconds and 440 for the other tops.
        etiqueta(fila, Utilidades::formatearNumero(valor) + sufijo, 28, {datos.xValor, 25}, {200, 60}, NARANJA);
    }
}

void PantallaRanking::ponerAmigos(const DatosRanking& ranking, eng::ListView* lista) {
    lista->setContentSize({480, 455});
    etiqueta(this, T("ranking_top_10_partidas_amigos_gan_per"), 26, {300, 645}, {});
    etiqueta(this, T("partidas_ganadas"), 24, {320, 540}, {200, 60});
    etiqueta(this, T("partidas_perdidas"), 24, {440, 540}, {200, 60});

    // These rows carry no place number, and the two counts go from text to label directly, without
    // the number conversion and formatting that ponerTop applies.
    for (int i = 0; i < ranking.countListaNombres(); ++i) {
        eng::Button* fila = filaLista(lista);
        etiqueta(fila, " " + ranking.getTextoLista("listaNombres", i), 28, {210, 25}, {300, 60});
        // Wins and losses as received; a missing one shows empty.
        etiqueta(fila, ranking.getTextoLista("listaNumGanadas", i), 32, {350, 25}, {200, 60}, VERDE)
            ->enableShadow();
        etiqueta(fila, ranking.getTextoLista("listaNumPerdidas", i), 32, {470, 25}, {200, 60}, ROJO)
            ->enableShadow();
    }
}
