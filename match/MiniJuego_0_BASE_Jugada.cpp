// Reporting a round: the saved play, the minigame's score and the rosco's result sent with their replies and
// resends, the end-of-round popup, the rosco results panel, and the report of a round left in the background.
#include <fmt/format.h>

#include "core/BDLocal.h"
#include "core/Constantes.h"
#include "core/HacerPeticion.h"
#include "core/Jugada.h"
#include "core/JugadaGuardada.h"
#include "core/Pantallas.h"
#include "core/Partidas.h"
#include "core/UtilidadesServidor.h"
#include "core/UtilidadesTexto.h"
#include "core/UtilidadesVisual.h"
#include "dialogs/Piezas.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "match/MiniJuego_0_BASE.h"

namespace {

// The server message that falloJugada answers by going straight to the main screen, with no popup.
constexpr const char* ERROR_INFO_PARTIDA = "error_info_partida";

void ocultar(eng::Node* nodo) {
    if (nodo) nodo->setVisible(false);
}

}  // namespace

// ---- the saved play

const std::string& MiniJuego_0_BASE::idPartidaActual() const {
    // Static, so the returned reference stays valid when there is no match. With a match the
    // reference points into datosPartida, so it must not be kept once datosPartida is replaced.
    static const std::string vacio;
    return datosPartida ? datosPartida->idPartida : vacio;
}

int MiniJuego_0_BASE::idUsuario() const {
    return BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO);
}

void MiniJuego_0_BASE::guardarDatosTrampas() {
    // Once reported, the saved play holds the final score.
    if (reportada_ || !datosPartida) return;
    // Same text as enviarJugada builds, with the score so far, so mandarDatosTrampas can send it
    // unchanged if the round is left.
    JugadaGuardada::guardar(idPartidaActual(),
                            Jugada::textoMinijuego(idPartidaActual(), idUsuario(), datosPartida->ronda, puntos));
}

void MiniJuego_0_BASE::guardarDatosTrampasTablero() {
    if (reportada_ || !datosPartida) return;
    JugadaGuardada::guardar(idPartidaActual(), Jugada::textoRosco(idPartidaActual(), idUsuario(), aciertos, fallos,
                                                                  Constantes::ACCION_TOMA_ROSCO));
}

// One-shot latch shared by the normal send, the rosco's end and the leaving of the round. The
// first caller gets true and must send; once it is set, later callers get false, so time-up
// followed by leaving gives one report, not two.
bool MiniJuego_0_BASE::empezarReporte() {
    if (reportada_) return false;
    reportada_ = true;
    return true;
}

// Wraps a member function as the HTTP callback. The first send and its resends are given the same
// handler, so a late success takes the same path as an immediate one.
eng::HttpRequest::Callback MiniJuego_0_BASE::respuesta(Respuesta manejador) {
    return eng::bindWeak(
        this, [manejador](MiniJuego_0_BASE* ronda, eng::HttpClient* client, eng::HttpResponse* response) {
            (ronda->*manejador)(client, response);
        });
}

// ---- a minigame's score

void MiniJuego_0_BASE::mandarJugada(eng::Node*) {
    if (empezarReporte()) enviarJugada();
}

// Does not take the latch itself: call it only after empezarReporte() gave true.
void MiniJuego_0_BASE::enviarJugada() {
    pararTiempo();
    if (!datosPartida) return;
    // The id is kept apart because the reply replaces datosPartida, while the saved play must
    // still be found under the id it was sent with.
    idJugada_ = idPartidaActual();
    enviarReporte(Jugada::textoMinijuego(idJugada_, idUsuario(), datosPartida->ronda, puntos),
                  &MiniJuego_0_BASE::recibirMandarJugada);
}

void MiniJuego_0_BASE::enviarReporte(const std::string& texto, Respuesta manejador) {
    mostrarCargando();
    reintentos = 0;
    // Saved before it is sent: a resend reads the text back from here, and falloJugada does not
    // resend when nothing is saved.
    JugadaGuardada::guardar(idJugada_, texto);
    HacerPeticion::peticion(texto, respuesta(manejador));
}

// Shared first step of the reply handlers. On a server error falloJugada has already dealt with it
// (resend, popup or change of screen), so a caller that gets null just returns.
eng::RefPtr<DatosPartida> MiniJuego_0_BASE::leerRespuestaJugada(eng::HttpResponse* response, Respuesta manejador) {
    // Hidden before the reply is read, as falloJugada may put it up again for a resend.
    ocultarCargando();
    auto partidas = eng::RefPtr<Partidas>::adopt(new Partidas());
    try {
        Utilidades::recibirDatos(response, partidas.get(), true);
    } catch (const ErrorServidor&) {
        falloJugada(partidas->getMensaje(), manejador);
        return nullptr;
    }
    return eng::RefPtr<DatosPartida>::adopt(Partidas::getDatosListas(partidas->documento()));
}

void MiniJuego_0_BASE::recibirMandarJugada(eng::HttpClient* client, eng::HttpResponse* response) {
    (void)client;
    const auto nueva = leerRespuestaJugada(response, &MiniJuego_0_BASE::recibirMandarJugada);
    if (!nueva) return;
    // Accepted before the popup opens, since leaving the popup builds the match screen from
    // datosPartida.
    jugadaAceptada(nueva);
    mostrarAlertaMiniJuegoTerminado();
}

void MiniJuego_0_BASE::jugadaAceptada(const eng::RefPtr<DatosPartida>& nueva) {
    datosPartida = nueva;
    // Deleted by idJugada_, not idPartidaActual(), which already reads the new match data here.
    JugadaGuardada::borrar(idJugada_);
}

// Three outcomes: a final refusal deletes the saved play; a passing failure resends it while
// retries remain; otherwise the player is told and sent to the main screen on closing the popup,
// with the saved play left in storage.
void MiniJuego_0_BASE::falloJugada(const std::string& mensaje, Respuesta manejador) {
    if (JugadaGuardada::rechazadaParaSiempre(mensaje)) {
        // No resend can ever get it accepted: the play goes.
        JugadaGuardada::borrar(idJugada_);
        if (mensaje == ERROR_INFO_PARTIDA) {
            Pantallas::ir(Pantallas::principal());
            return;
        }
        // Set before the popup so that onCancel knows to go to the match, or to the main screen in
        // a solo game.
        alertaPartida_ = true;
        mostrarAlerta(mensaje.c_str(), "");
        return;
    }
    const auto forma = Utilidades::Reenvio::MientrasMenorQue21;
    if (!JugadaGuardada::leer(idJugada_).empty() && Utilidades::hayQueReenviar(reintentos, forma)) {
        mostrarCargando();
        // The loading panel stays up during the wait. If the resend fails too, its reply comes
        // back here through the same handler, until hayQueReenviar says no.
        Utilidades::reenviarTras(this, reintentos, forma, [this, manejador, mensaje] {
            if (JugadaGuardada::enviar(idJugada_, respuesta(manejador))) return;
            ocultarCargando();  // nothing saved to send again
            alertaFinal_ = true;
            mostrarAlerta(mensaje.c_str(), "");
        });
        return;
    }
    alertaFinal_ = true;
    mostrarAlerta(mensaje.c_str(), "");
}

// ---- the end-of-round popup

void MiniJuego_0_BASE::mostrarAlertaMiniJuegoTerminado() {
    pararTiempo();
    // No second end popup stacks.
    if (!abrirMarco(200, true, false)) return;
    juegoActivo = true;

    Piezas::imagen(ventanaAlerta, "pop_minijuego_terminado.png", {240, 400});
    if ((numJuego == 4 || numJuego == 6) && btPasar) btPasar->setVisible(false);
    Piezas::Estilo texto;
    texto.fuente = Piezas::BOLD;
    texto.tamano = 36;
    texto.caja = {420, 300};
    // The points are shown as seconds: three hangman words solved at 2 points each read as 6.
    Piezas::etiqueta(ventanaAlerta, fmt::format("Mini juego acabado, has conseguido ¡{} segundos!", puntos),
                     {240, 120}, texto);
    eng::Sprite* boton = Piezas::imagen(ventanaAlerta, "bt_verde.png", {240, 82}, 11);
    Piezas::Estilo rotulo;
    rotulo.fuente = Piezas::BOLD;
    rotulo.tamano = 32;
    Piezas::etiqueta(ventanaAlerta, Utilidades::obtenerCadenaIdioma("aceptar"), {240, 85}, rotulo, 11);
    Piezas::escucharBotones({boton}, [this](eng::Node*, eng::Touch*) {
        salirFinRonda();
        return true;
    });
    // Armed only once the button exists; salirFinRonda does nothing without it.
    finRondaArriba_ = true;

    terminarMarco(true);
}

void MiniJuego_0_BASE::salirFinRonda() {
    if (!finRondaArriba_) return;
    // Cleared first, so a second tap on the button cannot change screen twice.
    finRondaArriba_ = false;
    hayPopup = false;
    if (fondoAlerta) fondoAlerta->removeFromParentAndCleanup(true);
    fondoAlerta = nullptr;
    ventanaAlerta = nullptr;
    Pantallas::ir(Pantallas::partida(datosPartida.get(), false));
}

// ---- the rosco's result

void MiniJuego_0_BASE::mostramosDatosFinalRosco(eng::Node*) {
    if (empezarReporte()) terminarRosco();
}

// Expects the latch to be taken already, either by mostramosDatosFinalRosco or by reportarAlSalir.
void MiniJuego_0_BASE::terminarRosco() {
    limpiarTablero();
    enviarRosco();
}

// Clears the play area for the results panel. The keyboard is both hidden and moved off screen,
// and the labels and buttons are hidden, not removed.
void MiniJuego_0_BASE::limpiarTablero() {
    if (capaTeclado) {
        capaTeclado->setVisible(false);
        capaTeclado->setPositionY(Y_FUERA_TECLADO);
    }
    eliminarCasillasYLetras();
    ocultar(btValidar);
    ocultar(btPasarPalabra);
    ocultar(labelEmpiezaPor);
    ocultar(labelDefinicion);
    ocultar(marcaLetraActual);
}

// Sends the result without clearing the board first, unlike mostramosDatosFinalRosco.
void MiniJuego_0_BASE::mandarRosco() {
    if (empezarReporte()) enviarRosco();
}

void MiniJuego_0_BASE::enviarRosco() {
    if (!datosPartida) return;
    idJugada_ = idPartidaActual();
    const char* accionRosco = jugarSolo ? Constantes::ACCION_TOMA_ROSCO_JUGAR_SOLO : Constantes::ACCION_TOMA_ROSCO;
    enviarReporte(Jugada::textoRosco(idJugada_, idUsuario(), aciertos, fallos, accionRosco),
                  &MiniJuego_0_BASE::recibirMandarRosco);
}

void MiniJuego_0_BASE::recibirMandarRosco(eng::HttpClient* client, eng::HttpResponse* response) {
    (void)client;
    const auto nueva = leerRespuestaJugada(response, &MiniJuego_0_BASE::recibirMandarRosco);
    if (!nueva) return;
    roscoTerminado = true;
    // The buttons of the results panel ignore touches while this is false.
    juegoActivo = true;
    // A solo rosco keeps its match; its saved play is done all the same.
    if (jugarSolo)
        JugadaGuardada::borrar(idJugada_);
    else
        jugadaAceptada(nueva);
    // Only exactly 24 hits count as a complete rosco; 23 go straight to the results.
    if (aciertos == 24) {
        eng::log("ROSCO COMPLETO ACERTADO BIEEEEN");
        animarRoscoCompleto();
    }
    // After mandarRosco the board was not cleared, so these labels can still be on screen under
    // the panel.
    ocultar(labelDefinicion);
    ocultar(labelEmpiezaPor);
    resultadosRosco();
}

void MiniJuego_0_BASE::resultadosRosco() {
    using Piezas::BOLD;
    Piezas::imagen(this, "fondo_tablero_final.png", {240, 200});

    Piezas::Estilo pista;
    pista.fuente = BOLD;
    pista.tamano = 30;
    pista.caja = {200, 190};
    pista.vertical = eng::TextVAlignment::Center;
    labelPulsaLetras =
        Piezas::etiqueta(this, Utilidades::obtenerCadenaIdioma("PULSA_LETRAS_DEF"), {240, 600}, pista);
    labelPulsaLetras->runAction(pulso(1.1f));
    // The same style is reused with a smaller size; the label above keeps its 30.
    pista.tamano = 26;
    // Starts empty, below the hint that asks for a letter to be pressed.
    labelPalabra = Piezas::etiqueta(this, "", {240, 485}, pista);

    Piezas::etiqueta(this, "RESULTADOS", BOLD, 34, {350, 335});
    Piezas::Estilo rotulo;
    rotulo.fuente = BOLD;
    rotulo.tamano = 30;
    rotulo.caja = {200, 50};
    rotulo.alineacion = eng::TextHAlignment::Right;
    auto conSombra = [](eng::Label* label) { label->enableShadow({0, 0, 0, 255}, eng::Size(2, -2)); };
    conSombra(Piezas::etiqueta(this, "Aciertos", {230, 232}, rotulo));
    conSombra(Piezas::etiqueta(this, fmt::format("{}", aciertos), BOLD, 36, {392, 239}));
    conSombra(Piezas::etiqueta(this, "Fallos", {230, 150}, rotulo));
    conSombra(Piezas::etiqueta(this, fmt::format("{}", fallos), BOLD, 36, {392, 154}));

    eng::Sprite* volver =
        Piezas::boton(this, "bt_naranja.png", {135, 40}, Utilidades::obtenerCadenaIdioma("VOLVER"), 24, {135, 44});
    eng::Sprite* comparte = Piezas::boton(this, "bt_comparte.png", {345, 40},
                                          Utilidades::obtenerCadenaIdioma("COMPARTE"), 24, {320, 44});
    // One handler serves both buttons, so volver is captured to tell which was touched.
    Piezas::escucharBotones({volver, comparte}, [this, volver](eng::Node* boton, eng::Touch*) {
        if (hayPopup || hayCargando || !juegoActivo) return false;
        Utilidades::animacionBoton(boton);
        if (boton == volver)
            Pantallas::ir(jugarSolo ? Pantallas::principal() : Pantallas::partida(datosPartida.get(), true));
        else
            compartirPantalla({240, 95}, 0);
        return true;
    });
}

// ---- leaving a round

std::string MiniJuego_0_BASE::jugadaAlSalir() const {
    const std::string& id = idPartidaActual();
    eng::log("jugada guardada trampas %s", id.c_str());
    return JugadaGuardada::leer(id);
}

// Call it only once there is a play worth sending: a true result uses up the round's single
// report.
bool MiniJuego_0_BASE::reportarAlSalir() {
    // Reported already: its own send (or the one due after time-up) is the only one.
    if (!empezarReporte()) return false;
    // Stopped only after the latch is won. Earlier, this could cancel the send still due after
    // time-up.
    stopAllActions();
    return true;
}

// Sends the stored text as it is, not one rebuilt from the current score, so the report holds what
// was last saved.
void MiniJuego_0_BASE::enviarJugadaAlSalir(Respuesta manejador) {
    eng::log("coinciden ids, mandamos los datos de las trampas");
    mostrarCargando();
    pararTiempo();
    idJugada_ = idPartidaActual();
    // False means nothing was sent and no reply will come to hide the loading panel.
    if (!JugadaGuardada::enviar(idJugada_, respuesta(manejador))) ocultarCargando();
}

void MiniJuego_0_BASE::mandarDatosTrampas() {
    const std::string guardada = jugadaAlSalir();
    // Checked before the latch is taken: with no saved play, or one of another match, the round
    // can still be reported the normal way.
    if (guardada.empty() || JugadaGuardada::idPartidaDe(guardada) != idPartidaActual()) return;
    if (!reportarAlSalir()) return;
    enviarJugadaAlSalir(&MiniJuego_0_BASE::recibirDatosTrampas);
}

void MiniJuego_0_BASE::recibirDatosTrampas(eng::HttpClient* client, eng::HttpResponse* response) {
    (void)client;
    const auto nueva = leerRespuestaJugada(response, &MiniJuego_0_BASE::recibirDatosTrampas);
    if (!nueva) return;
    jugadaAceptada(nueva);
    // Tells onCancel to go to the match once the popup is closed.
    accion = ACCION_TRAMPAS;
    mostrarAlertaTrampas();
}

// Rosco form of mandarDatosTrampas. A saved play of another match stops it, but one with no match
// id is let through and replaced by a fresh report of the current hits and misses.
void MiniJuego_0_BASE::mandarDatosTrampasTablero() {
    const std::string guardada = jugadaAlSalir();
    if (guardada.empty()) return;
    const std::string idGuardada = JugadaGuardada::idPartidaDe(guardada);
    if (!idGuardada.empty() && idGuardada != idPartidaActual()) return;
    if (!reportarAlSalir()) return;
    if (idGuardada.empty()) {
        // A saved play without its match: the result is sent afresh, the clock stopped.
        pararTiempo();
        terminarRosco();
    } else {
        limpiarTablero();
        // The rosco's usual reply handler is used, so the results panel appears once the play is
        // accepted.
        enviarJugadaAlSalir(&MiniJuego_0_BASE::recibirMandarRosco);
        // With no action set, closing the popup leaves the player on the rosco instead of going to
        // the match.
        accion.clear();
    }
    // Shown without waiting for the reply, whereas mandarDatosTrampas shows it only after the play
    // is accepted.
    mostrarAlertaTrampas();
}

// ---- popup closed

void MiniJuego_0_BASE::onCancel() {
    // Each flag is cleared as it is used, so it decides for one popup only. The final alert is
    // tested first.
    if (alertaFinal_) {
        alertaFinal_ = false;
        Pantallas::ir(Pantallas::principal());
        return;
    }
    if (alertaPartida_) {
        alertaPartida_ = false;
        // Opened by id, because a refused play brings no new match data.
        Pantallas::ir(jugarSolo ? Pantallas::principal() : Pantallas::partida(idJugada_));
        return;
    }
    // In a solo game any other popup just closes, with no change of screen.
    if (jugarSolo) return;
    if (accion == ACCION_TRAMPAS) Pantallas::ir(Pantallas::partida(datosPartida.get(), false));
}
