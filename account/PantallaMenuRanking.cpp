// The ranking menu: six rows, each opening one ranking kind.
#include "account/PantallaMenuRanking.h"

#include <map>

#include "account/Menus.h"
#include "account/PantallaRanking.h"
#include "core/Pantallas.h"
#include "core/UtilidadesTexto.h"

namespace {

// Draws the ranking menu from the FILAS table and turns a touch on a row into a change of screen.
// init adds one row per table entry and notes its node beside a ranking kind, so that a single
// touch handler can look up what the touched row opens. The back icon and the back key both lead
// to the options menu.
struct FilaRanking {
    float y;
    const char* clave;
    int tipo;
    float escalaIcono;
};

// The rows top down: the fourth opens the complete roscos, the fifth the won share.
constexpr FilaRanking FILAS[] = {
    {650, "top_ganadas", PantallaRanking::RANKING_GANADAS, 0.9f},
    {550, "top_segundos", PantallaRanking::RANKING_SEGUNDOS, 1},
    {450, "top_paneles", PantallaRanking::RANKING_PANELES, 1},
    {350, "top_roscos", PantallaRanking::RANKING_ROSCOS, 1},
    {250, "top_porcentaje", PantallaRanking::RANKING_PORCENTAJE, 1},
    {150, "ranking_top_10_partidas_amigos", PantallaRanking::RANKING_AMIGOS, 1},
};

}  // namespace

eng::Scene* PantallaMenuRanking::createScene() {
    return Menus::escena(create());
}

PantallaMenuRanking* PantallaMenuRanking::create() {
    return eng::makeAutoreleased<PantallaMenuRanking>();
}

bool PantallaMenuRanking::init() {
    escucharTeclaAtras([] { Pantallas::ir(Pantallas::menu()); });
    btVolver_ = Piezas::marcoMenu(this, Utilidades::obtenerCadenaIdioma("ranking")).volver;
    std::map<eng::Node*, int> tipos;
    std::vector<eng::Node*> botones{btVolver_};
    for (const FilaRanking& f : FILAS) {
        eng::Sprite* fila = Menus::fila(this, f.y, "ico_ranking.png", f.clave, f.escalaIcono);
        // The kind comes from the table, not from the row's place: the row at y 350 is the fourth
        // yet maps to kind 5, and the one at 250 maps to kind 4.
        tipos[fila] = f.tipo;
        botones.push_back(fila);
    }
    Piezas::imagen(this, "pie.png", {240, 95});

    // The map is captured by value, because the local one is gone once init returns.
    Piezas::escucharBotones(botones, [this, tipos](eng::Node* boton, eng::Touch*) {
        if (hayCargando || hayPopup) return false;
        if (boton == btVolver_)
            Pantallas::ir(Pantallas::menu());
        else if (auto it = tipos.find(boton); it != tipos.end())
            Pantallas::ir(Pantallas::ranking(it->second));
        return true;
    });
    return true;
}
