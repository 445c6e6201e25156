// The match screen's actions: the play button (the round after its tutorial, the rosco, the rematch), the
// bell, adding the opponent as a friend, the sound switch, the popup close hooks and the replies they wait on.
#include <fmt/format.h>

#include "core/BDLocal.h"
#include "core/Constantes.h"
#include "core/Pantallas.h"
#include "core/Usuario.h"
#include "core/Utilidades.h"
#include "match/PantallaPartida.h"

namespace {

// Followed by the minigame number, it forms both the popup tag and the local key that records the
// tutorial as shown, such as "TUTORIAL_3". ACCION_TUTORIAL_ROSCO starts with it too, so onCancel
// tests that tag first.
constexpr const char* PREFIJO_TUTORIAL = "TUTORIAL_";
// The reply message that announces a new match record; any other accepted message leads to the
// main screen.
constexpr const char* NUEVA_PARTIDA_CREADA = "crear_partida";

}  // namespace

// ---- the rounds

int PantallaPartida::numeroMinijuego(const std::string& texto) {
    // Accepts exactly one character: "4" gives 4, while "", "7" and "12" give 0. Callers take 0 as
    // no minigame.
    return texto.size() == 1 && texto[0] >= '1' && texto[0] <= '6' ? texto[0] - '0' : 0;
}

int PantallaPartida::minijuegoActual() const {
    const DatosPartida& d = *datosPartida;
    // Rounds count from 1 and the list from 0, so round 3 reads entry 2 and needs at least three
    // entries. Round 5 is the rosco and gives 0.
    if (d.ronda < 1 || d.ronda > 4 || static_cast<size_t>(d.ronda) > d.minijuegos.size()) return 0;
    return numeroMinijuego(d.minijuegos[static_cast<size_t>(d.ronda - 1)]);
}

void PantallaPartida::abrirRonda(int numero) {
    DatosPartida* d = datosPartida.get();
    Pantallas::ir(numero == 0 ? Pantallas::tablero(d, false) : Pantallas::minijuego(numero, d));
}

void PantallaPartida::tocarJugar() {
    const DatosPartida& d = *datosPartida;
    if (esRevancha(d)) {
        // Set before the popup opens, because onConfirmar decides by this tag what to request.
        accion = ACCION_REVANCHA;
        mostrarAlertaConfirmacion("volver_jugar", "alerta_nueva_partida.png", "", "");
        return;
    }
    // The rosco tutorial appears on every play, since it also receives the player's total. The
    // board itself opens from onCancel when the tutorial is closed.
    if (d.ronda == 5) {
        accion = ACCION_TUTORIAL_ROSCO;
        mostrarAlertaTutorial(0, totalPropio);
        return;
    }
    // A round the record does not name offers nothing to play.
    const int juego = minijuegoActual();
    if (juego == 0) return;
    const std::string clave = PREFIJO_TUTORIAL + std::to_string(juego);
    // A minigame's tutorial is shown once per local store. For game 3 the first tap sets
    // "TUTORIAL_3" and shows it, and onCancel opens the round; later taps find the key and open
    // the round directly.
    if (BDLocal::getBoolForKey(clave)) {
        abrirRonda(juego);
        return;
    }
    accion = clave;
    BDLocal::setTrueForKey(clave);
    mostrarAlertaTutorial(juego, 0);
}

// ---- popup close hooks

void PantallaPartida::onCancel() {
    if (accion == ACCION_TUTORIAL_ROSCO) {
        // A tutorial's tag is spent once its round opens, so no later popup can open the round again.
        accion.clear();
        abrirRonda(0);
        return;
    }
    // A starts-with test. For "TUTORIAL_3" the nine characters of the prefix are cut off and "3"
    // gives minigame 3.
    if (accion.rfind(PREFIJO_TUTORIAL, 0) == 0) {
        const int juego = numeroMinijuego(accion.substr(std::string(PREFIJO_TUTORIAL).size()));
        // Needed because abrirRonda takes 0 as the rosco board.
        if (juego == 0) return;
        accion.clear();
        abrirRonda(juego);
    }
}

void PantallaPartida::onConfirmar() {
    if (accion == ACCION_NUEVA || accion == ACCION_REVANCHA) {
        // Without a valid opponent id no request is sent; the player gets an alert instead.
        if (idJugadorContrin < 1) {
            mostrarAlerta("error_buscar_usuario", "");
        } else {
            mostrarCargando();
            const DatosPartida& d = *datosPartida;
            // Below ESTADO_PARTIDA_TERMINADA the server is asked for a rematch of this match, by
            // its id. From that state on, a new match against the same opponent is requested, with
            // the player's name and no match id. Both replies go to recibirNuevaPartida.
            if (d.estado < Constantes::ESTADO_PARTIDA_TERMINADA) {
                auto partidas = eng::RefPtr<Partidas>::adopt(new Partidas());
                partidas->setIdioma("es");
                partidas->setIdUsuario(usuarioActual());
                partidas->anadirEntero("idJugador2", d.idContrincante);
                partidas->setIdPartida(d.idPartida.c_str());
                partidas->setAccion(Constantes::ACCION_PARTIDA_REVANCHA);
                enviar(*partidas, &PantallaPartida::recibirNuevaPartida);
            } else {
                auto usuario = eng::RefPtr<Usuario>::adopt(new Usuario());
                usuario->anadirTexto("idioma", "es");
                usuario->setIdUsuario(usuarioActual());
                usuario->setNombre(BDLocal::getStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO).c_str());
                usuario->anadirEntero("idJugador2", idJugadorContrin);
                usuario->setAccion(Constantes::ACCION_PARTIDA_USUARIO);
                enviar(*usuario, &PantallaPartida::recibirNuevaPartida);
            }
        }
    }
    // Spent whichever branch ran, so a later confirmation cannot repeat the request.
    accion.clear();
}

// ---- replies of the actions

bool PantallaPartida::respuestaAceptada(eng::HttpResponse* response, BaseBean& bean) {
    // Comes down for good and bad replies alike, since the actions using this raise it when they
    // send. Unlike the reload, a refusal here is not resent.
    ocultarCargando();
    try {
        Utilidades::recibirDatos(response, &bean, true);
    } catch (const ErrorServidor&) {
        mostrarAlerta(bean.getMensaje().c_str(), "");
        return false;
    }
    return true;
}

void PantallaPartida::recibirNuevaPartida(eng::HttpClient*, eng::HttpResponse* response) {
    auto partidas = eng::RefPtr<Partidas>::adopt(new Partidas());
    if (!respuestaAceptada(response, *partidas)) return;
    if (partidas->getMensaje() == NUEVA_PARTIDA_CREADA) {
        // Owns the new record until the function ends, so it is alive while the next scene is
        // being made from it.
        const auto nueva = eng::RefPtr<DatosPartida>::adopt(Partidas::getDatosListas(partidas->documento()));
        Pantallas::ir(Pantallas::partida(nueva.get(), false));
    } else {
        Pantallas::ir(Pantallas::principal());
    }
}

void PantallaPartida::recibirPeticionCampana(eng::HttpClient*, eng::HttpResponse* response) {
    auto partidas = eng::RefPtr<Partidas>::adopt(new Partidas());
    if (respuestaAceptada(response, *partidas)) mostrarAlerta(partidas->getMensaje().c_str(), "aviso_campana.png");
}

void PantallaPartida::aniadirAmigo(eng::HttpClient*, eng::HttpResponse* response) {
    auto usuario = eng::RefPtr<Usuario>::adopt(new Usuario());
    if (respuestaAceptada(response, *usuario))
        mostrarAlerta("amigo_añadido_correctamente", "alerta_nuevo_amigo.png");
}

// ---- the other buttons

void PantallaPartida::tocarAmigo() {
    mostrarCargando();
    auto usuario = eng::RefPtr<Usuario>::adopt(new Usuario());
    usuario->setIdUsuario(usuarioActual());
    usuario->anadirEntero("idNuevoAmigo", datosPartida->idContrincante);
    usuario->setAccion(Constantes::ACCION_NUEVO_AMIGO);
    enviar(*usuario, &PantallaPartida::aniadirAmigo);
}

void PantallaPartida::tocarCampana() {
    auto partidas = eng::RefPtr<Partidas>::adopt(new Partidas());
    partidas->setIdUsuario(usuarioActual());
    partidas->setIdPartida(datosPartida->idPartida.c_str());
    partidas->setAccion(Constantes::ACCION_DING);
    enviar(*partidas, &PantallaPartida::recibirPeticionCampana);
    // Stays up until recibirPeticionCampana takes it down through respuestaAceptada, which keeps
    // the bell from being rung twice in the meantime.
    mostrarCargando();
}

void PantallaPartida::tocarSonido() {
    // Read once before the change: picture and stored value are both set to its opposite, matching
    // what ponerElementos shows at the next build.
    const bool estaba = BDLocal::getBoolForKey(BDLocal::BD_LOCAL_SONIDO);
    btSonido->setPicture(estaba ? "sonido_off.png" : "sonido_on.png");
    if (estaba)
        BDLocal::setFalseForKey(BDLocal::BD_LOCAL_SONIDO);
    else
        BDLocal::setTrueForKey(BDLocal::BD_LOCAL_SONIDO);
}
