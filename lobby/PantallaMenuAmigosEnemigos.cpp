// The friends and rivals menu: its frame, two rows and the way back to the options menu.
#include "lobby/PantallaMenuAmigosEnemigos.h"

#include "core/Pantallas.h"
#include "core/Utilidades.h"
#include "dialogs/Piezas.h"
#include "engine/director/Director.h"
#include "lobby/PiezasLobby.h"

// Shows a three-button menu and turns each tap into a change of screen. Setting it up builds the
// frame and the two rows, then hands all three buttons to one listener, whose handler compares the
// tapped node with the stored pointers. The back key and the back button lead to the same options
// menu.
eng::Scene* PantallaMenuAmigosEnemigos::createScene() {
    return PiezasLobby::escena(create());
}

PantallaMenuAmigosEnemigos* PantallaMenuAmigosEnemigos::create() {
    return eng::makeAutoreleased<PantallaMenuAmigosEnemigos>();
}

bool PantallaMenuAmigosEnemigos::init() {
    tamVisible = eng::Director::instance().getVisibleSize();
    escucharTeclaAtras([] { Pantallas::ir(Pantallas::menu()); }, true);

    btVolver_ = Piezas::marcoMenu(this, Utilidades::obtenerCadenaIdioma("amigos_enemigos")).volver;
    filaAmigos_ = PiezasLobby::filaMenu(this, 650, "ico_ajustes_amigos.png", "lista_amigos");
    filaEnemigos_ = PiezasLobby::filaMenu(this, 550, "ico_enemigos.png", "lista_enemigos");
    Piezas::imagen(this, "pie.png", {240, 495});

    Piezas::escucharBotones({btVolver_, filaAmigos_, filaEnemigos_},
                            [this](eng::Node* nodo, eng::Touch*) { return tocar(nodo); });
    return true;
}

bool PantallaMenuAmigosEnemigos::tocar(eng::Node* nodo) {
    if (hayPopup || hayCargando) return false;
    if (nodo == btVolver_)
        Pantallas::ir(Pantallas::menu());
    else
        Pantallas::ir(Pantallas::nuevaPartidaAmigos(nodo == filaAmigos_, 1));
    return true;
}
