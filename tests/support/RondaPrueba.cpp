// The test round: the game's own steps as the real games take them.
#include "tests/support/RondaPrueba.h"

#include "core/Sonidos.h"
#include "dialogs/Piezas.h"

namespace test {

// Runs a small round on the shared round base. init keeps the requested shape, and
// ponerDatosPartida builds the screen from it and starts play, directly for a board and through
// arrancarRonda for a minigame. Keys are gathered as text, while acertar and responderRosco move
// the score.
eng::Scene* RondaPrueba::createScene(DatosPartida* datos, Forma forma) {
    return escenaDeRonda<RondaPrueba>(datos, forma);
}

bool RondaPrueba::init(DatosPartida* datos, Forma f) {
    // Has to come before ponerDatosPartida, which takes its settings from here.
    forma = f;
    if (!initRonda(datos)) return false;
    ponerDatosPartida();
    return true;
}

void RondaPrueba::ponerDatosPartida() {
    Piezas::imagen(this, "fondo.jpg", {240, 400});
    MiniJuego_0_BASE::ponerDatosPartida(forma.conTeclado, forma.conBorrar, forma.desplazamientoY);
    labelPuntos->setPosition(80, 740);
    labelTiempo->setPosition(400, 740);
    numJuego = forma.numJuego;
    tiempo = forma.tiempo;
    juegoActivo = false;
    if (capaTeclado) {
        std::vector<eng::Node*> teclasTocables(teclas.begin(), teclas.end());
        teclasTocables.push_back(teclaBorrar);
        Piezas::escucharBotones(teclasTocables, [this](eng::Node* tecla, eng::Touch*) {
            // Keys are recorded only during play, with no popup or loading in front.
            if (!juegoActivo || hayPopup || hayCargando) return false;
            // The key's place in teclas gives its letter: index 0 is 'a', index 2 is 'c'.
            for (size_t i = 0; i < teclas.size(); ++i)
                if (teclas[i] == tecla) ponerLetra(static_cast<char>('a' + i));
            if (tecla == teclaBorrar) ponerLetra('<');
            return true;
        });
    }
    if (numJuego < 1) {
        jugarSolo = forma.jugarSolo;
        guardarDatosTrampasTablero();
        empezarJuego(this);
        return;
    }
    arrancarRonda([this] { empezarJuego(this); });
}

void RondaPrueba::empezarJuego(eng::Node*) {
    ++empezados;
    programarTiempo();
    juegoActivo = true;
}

void RondaPrueba::ponerLetra(char letra) {
    tecleadas += letra;
}

void RondaPrueba::acertar() {
    puntos += 2;
    Sonidos::sonarPuntos();
    guardarDatosTrampas();
    ponerPuntos();
}

void RondaPrueba::responderRosco(bool acierto) {
    // Only the first letter still at 0 takes the answer: states 1, 0, 0 become 1, 2, 0 after a
    // miss.
    for (int& estado : estadoLetras) {
        if (estado != 0) continue;
        estado = acierto ? 1 : 2;
        (acierto ? aciertos : fallos)++;
        break;
    }
    guardarDatosTrampasTablero();
    if (todasCompletadas()) {
        pararTiempo();
        mostramosDatosFinalRosco(this);
    }
}

}  // namespace test
