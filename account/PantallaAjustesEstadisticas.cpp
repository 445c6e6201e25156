// The statistics screen: the request as it opens, the page of figures from the reply, the share and back roads.
#include "account/PantallaAjustesEstadisticas.h"

#include "account/Cuenta.h"
#include "account/Menus.h"
#include "core/BDLocal.h"
#include "core/Constantes.h"
#include "core/Estadis.h"
#include "core/HacerPeticion.h"
#include "core/Pantallas.h"
#include "core/Utilidades.h"
#include "engine/base/Log.h"

namespace {

// Shows one user's totals from a single request sent as the screen opens. init sets up the header
// and its listeners, raises the loading overlay and posts the request; recibirEstadisticas checks
// the reply and hands it to ponerEstadisticas, which draws the figures. After a refused reply the
// page stays empty under the alert. The user id is not kept in a member: the back handlers carry
// their own copy to volver.
std::string T(const char* clave) {
    return Utilidades::obtenerCadenaIdioma(clave);
}

// A row of the page: its caption (right-aligned at x 50) and its value (left-aligned at x 440), black, in
// 300 x 100 boxes at the top.
void fila(eng::Node* padre, float y, const char* clave, float tamano, int64_t valor) {
    // `tamano` applies to the caption alone; the value is always 24, so a long caption can shrink
    // without changing the column of figures.
    Menus::etiquetaNegra(padre, T(clave), tamano, {50, y}, {300, 100}, eng::TextHAlignment::Right);
    Menus::etiquetaNegra(padre, std::to_string(valor), 24, {440, y}, {300, 100});
}

// A share figure, the number only, with no box and the default colour.
void cifraPorcentaje(eng::Node* padre, eng::Vec2 posicion, int64_t valor) {
    Piezas::etiqueta(padre, std::to_string(valor), Piezas::REGULAR, 28, posicion);
}

}  // namespace

eng::Scene* PantallaAjustesEstadisticas::createScene(int idUsuario) {
    return Menus::escena(create(idUsuario));
}

PantallaAjustesEstadisticas* PantallaAjustesEstadisticas::create(int idUsuario) {
    return eng::makeAutoreleased<PantallaAjustesEstadisticas>(idUsuario);
}

bool PantallaAjustesEstadisticas::init(int idUsuario) {
    Menus::escucharTeclaAtras(this, [this, idUsuario] {
        eng::log("ESCAPE");
        // The key listener has no gate of its own, so back is ignored here until the reply has
        // taken the overlay down and any alert is closed.
        if (hayPopup || hayCargando) {
            eng::log("CANCEL");
            return;
        }
        volver(idUsuario);
        eng::log("ATRAS");
    });

    Piezas::imagen(this, "fondo.jpg", {240, 400});
    Piezas::imagen(this, "cabecera.png", {240, 762});
    Piezas::etiqueta(this, T("estadisticas"), Piezas::BOLD, 40, {240, 765});
    eng::Sprite* btVolver = Piezas::imagen(this, "ico_volver.png", {40, 762});
    caminoAtras([this, idUsuario] { volver(idUsuario); });
    botonAtras(btVolver);
    eng::Sprite* btCompartir = Piezas::imagen(this, "ico_fb.png", {440, 762});

    // The share does not wait for the page: it starts even under the loading overlay.
    Piezas::escucharBotones({btCompartir}, [this](eng::Node*, eng::Touch*) {
        Menus::compartir(this, {240, 195});
        return true;
    });

    mostrarCargando();
    // This bean only builds the request text and ends with init; the reply is read into a new one.
    auto estadis = eng::RefPtr<Estadis>::adopt(new Estadis());
    estadis->setIdUsuario(idUsuario);
    estadis->setAccion(Constantes::ACCION_OBTENER_ESTADIS);
    HacerPeticion::peticion(
        estadis->serialize(),
        eng::bindWeak(this, [](PantallaAjustesEstadisticas* pantalla, eng::HttpClient* client,
                               eng::HttpResponse* response) { pantalla->recibirEstadisticas(client, response); }));

    Cuenta::escucharBotones(this, {btVolver}, [this, idUsuario](eng::Node*) { volver(idUsuario); });
    return true;
}

void PantallaAjustesEstadisticas::volver(int idUsuario) {
    // The id is compared with the signed-in user at the moment of leaving. With user 12 signed in,
    // totals of 12 lead to the menu and totals of 40 to the friend list.
    if (idUsuario == BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO))
        Pantallas::ir(Pantallas::menu());
    else
        Pantallas::ir(Pantallas::nuevaPartidaAmigos(true, 0));
}

void PantallaAjustesEstadisticas::recibirEstadisticas(eng::HttpClient*, eng::HttpResponse* response) {
    auto estadis = eng::RefPtr<Estadis>::adopt(new Estadis());
    if (!Menus::aceptada(this, response, estadis.get())) return;
    ponerEstadisticas(*estadis);
}

int64_t PantallaAjustesEstadisticas::porcentaje(int64_t parte, int64_t total) {
    // Multiplying first keeps the fraction that integer division would drop: 1 of 3 gives 100 / 3
    // = 33, where 1 / 3 * 100 would give 0. Truncation means two shares need not add up to 100: 33
    // and 66 make 99. A total below 1 returns 0 before the division.
    return total < 1 ? 0 : parte * 100 / total;
}

void PantallaAjustesEstadisticas::ponerEstadisticas(const Estadis& estadis) {
    // Nodes are added and none removed, so this must run once per screen; a second run would draw
    // new figures over the old.
    const int64_t ganadas = estadis.getInt("partidasGanadas");
    const int64_t perdidas = estadis.getInt("partidasPerdidas");
    // Games played is not a field read from the reply but the sum of won and lost, and both shares
    // use it as their total.
    const int64_t jugadas = ganadas + perdidas;

    Piezas::imagen(this, "estadisticas.png", {240, 443});
    fila(this, 645, "partidas_jugadas", 24, jugadas);
    fila(this, 580, "partidas_ganadas", 24, ganadas);
    // Shares sit 36 above the row they belong to: 616 for the row at 580, 551 for the one at 515.
    // Rows are 65 apart.
    cifraPorcentaje(this, {413, 616}, porcentaje(ganadas, jugadas));
    fila(this, 515, "partidas_perdidas", 24, perdidas);
    cifraPorcentaje(this, {413, 551}, porcentaje(perdidas, jugadas));
    fila(this, 450, "paneles_resueltos", 22, estadis.getInt("palabrasAcertadas"));
    fila(this, 385, "paneles_fallados", 24, estadis.getInt("palabrasFalladas"));
    fila(this, 320, "segundos", 24, estadis.getInt("segundos"));
    fila(this, 255, "max_palabras", 24, estadis.getInt("maxPalabras"));
    fila(this, 190, "roscos_completos", 24, estadis.getInt("roscosCompletos"));
}
