// The options menu: its rows and where each one leads.
#include "account/PantallaMenu.h"

#include "account/Menus.h"
#include "core/BDLocal.h"
#include "core/Constantes.h"
#include "core/Pantallas.h"
#include "core/UtilidadesTexto.h"
#include "engine/director/Director.h"
#include "engine/system/OpenUrl.h"

eng::Scene* PantallaMenu::createScene() {
    return Menus::escena(create());
}

PantallaMenu* PantallaMenu::create() {
    return eng::makeAutoreleased<PantallaMenu>();
}

bool PantallaMenu::init() {
    // No screen tag: coming back from the background changes nothing here.
    tamVisible = eng::Director::instance().getVisibleSize();
    btVolver_ = Piezas::marcoMenu(this, Utilidades::obtenerCadenaIdioma("menu")).volver;
    btAjustes_ = Menus::fila(this, 650, "bt_ajuste_juego.png", "ajustes");
    btAmigos_ = Menus::fila(this, 550, "ico_ajustes_amigos.png", "amigos_enemigos");
    btEstadisticas_ = Menus::fila(this, 450, "ico_ajustes_estadis.png", "estadisticas");
    btTerminadas_ = Menus::fila(this, 350, "ico_zuberanto_menu.png", "partidas_terminadas");
    btRanking_ = Menus::fila(this, 250, "ico_ranking.png", "ranking");
    Piezas::imagen(this, "sec.png", {240, 150});
    Menus::etiquetaNegra(this, Utilidades::obtenerCadenaIdioma("siguenos_en"), 28, {190, 150}, {300, 50});
    btFacebook_ = Piezas::imagen(this, "ico_fb.png", {280, 155});
    btTwitter_ = Piezas::imagen(this, "ico_tw.png", {390, 155});
    Piezas::imagen(this, "pie.png", {240, 95});

    Piezas::escucharBotones(
        {btVolver_, btAjustes_, btAmigos_, btEstadisticas_, btTerminadas_, btRanking_, btFacebook_, btTwitter_},
        [this](eng::Node* boton, eng::Touch*) { return tocar(boton); });
    escucharTeclaAtras([] { Pantallas::ir(Pantallas::principal(0, nullptr)); });
    return true;
}

bool PantallaMenu::tocar(eng::Node* boton) {
    if (hayPopup || hayCargando) return false;
    if (boton == btVolver_)
        Pantallas::ir(Pantallas::principal(0, nullptr));
    else if (boton == btAjustes_)
        Pantallas::ir(Pantallas::ajustes());
    else if (boton == btAmigos_)
        Pantallas::ir(Pantallas::menuAmigosEnemigos());
    else if (boton == btEstadisticas_)
        Pantallas::ir(Pantallas::estadisticas(BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO)));
    else if (boton == btTerminadas_)
        Pantallas::ir(Pantallas::terminadas(false));
    else if (boton == btRanking_)
        Pantallas::ir(Pantallas::menuRanking());
    else if (boton == btFacebook_)
        eng::openUrl(Constantes::URL_FACEBOOK());
    else if (boton == btTwitter_)
        eng::openUrl(Constantes::URL_TWITTER());
    return true;
}
