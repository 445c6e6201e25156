// The new-match menu: its frame and rows, the tap on a row, the random opponent, and the solo rosco road (the
// confirmation, the rewarded video and its two replies, the request and the board).
#include "lobby/PantallaNuevaPartida.h"

#include "core/BDLocal.h"
#include "core/Constantes.h"
#include "core/HacerPeticion.h"
#include "core/Pantallas.h"
#include "core/Partidas.h"
#include "core/PuentePlataforma.h"
#include "core/Utilidades.h"
#include "dialogs/Piezas.h"
#include "engine/director/Director.h"
#include "lobby/PiezasLobby.h"

// Lays out the menu of match types and sends each tap either straight to another screen or into a
// server request. The random opponent needs one request. The solo game passes through a
// confirmation, then a video played over the platform bridge, then a request, and ends at the
// board. Both requests go through pedirPartida and differ only in their action and reply handler.
eng::Scene* PantallaNuevaPartida::createScene() {
    return PiezasLobby::escena(create());
}

PantallaNuevaPartida* PantallaNuevaPartida::create() {
    return eng::makeAutoreleased<PantallaNuevaPartida>();
}

bool PantallaNuevaPartida::init() {
    tamVisible = eng::Director::instance().getVisibleSize();
    escucharTeclaAtras([] { Pantallas::ir(Pantallas::principal(0, nullptr)); }, true);

    btVolver_ = Piezas::marcoMenu(this, Utilidades::obtenerCadenaIdioma("nueva_partida"), 36).volver;
    botonAtras(btVolver_);

    const bool conZuberanto = BDLocal::getBoolForKey(BDLocal::BD_LOCAL_MOSTRAR_AMIGOS_ZUBERANTO);
    // The height of the search row, from which the rows below it are measured. With the optional
    // row at 500 the last three sit at 420, 340 and 260 and the bottom edge at 220; without it
    // they move up to 500, 420 and 340, with the edge at 300.
    const float b = conZuberanto ? 420 : 500;
    constexpr float ESCALA = 0.8f;
    filaAmigos_ = PiezasLobby::filaMenu(this, 660, "ico_ajustes_amigos.png", "amigos", ESCALA);
    filaAmigosFB_ = PiezasLobby::filaMenu(this, 580, "ico_fb.png", "amigos_fb", ESCALA);
    if (conZuberanto)
        filaAmigosZuberanto_ = PiezasLobby::filaMenu(this, 500, "ico_invitado.png", "amigos_mestolina", ESCALA);
    filaBuscar_ = PiezasLobby::filaMenu(this, b, "ico_buscar.png", "buscar_opo", ESCALA);
    filaAleatorio_ = PiezasLobby::filaMenu(this, b - 80, "bt_aleatorio.png", "aleatorio", ESCALA);
    filaSolo_ = PiezasLobby::filaMenu(this, b - 160, "ico_zuberanto_menu.png", "jugar_solo_rosco", ESCALA);
    Piezas::imagen(this, "pie.png", {240, b - 200});

    // While the stored flag hides its row, filaAmigosZuberanto_ goes into this list as null.
    Piezas::escucharBotones(
        {btVolver_, filaAmigos_, filaAmigosFB_, filaAmigosZuberanto_, filaBuscar_, filaAleatorio_, filaSolo_},
        [this](eng::Node* nodo, eng::Touch*) { return tocar(nodo); });
    return true;
}

bool PantallaNuevaPartida::tocar(eng::Node* nodo) {
    // Refusing taps under a popup or the loading overlay keeps a second request from starting
    // while one is under way.
    if (hayPopup || hayCargando) return false;
    if (nodo == btVolver_) {
        Pantallas::ir(Pantallas::principal(0, nullptr));
    } else if (nodo == filaAmigos_) {
        Pantallas::ir(Pantallas::nuevaPartidaAmigos(true, 0));
    } else if (nodo == filaAmigosFB_) {
        Pantallas::ir(Pantallas::nuevaPartidaAmigosFB());
    } else if (nodo == filaAmigosZuberanto_) {
        Pantallas::ir(Pantallas::nuevaPartidaAmigosZuberanto());
    } else if (nodo == filaBuscar_) {
        Pantallas::ir(Pantallas::buscarUsuario(true, true, 0));
    } else if (nodo == filaAleatorio_) {
        pedirPartida(Constantes::ACCION_PARTIDA_ALEATORIA, &PantallaNuevaPartida::recibirNuevaPartida);
    } else if (nodo == filaSolo_) {
        // This only asks. The video starts from onConfirmar if the player accepts, and onCancel
        // does nothing.
        mostrarAlertaConfirmacion("desea_ver_video_jugar_solo", "alerta_borrar_partida.png", "", "");
    }
    return true;
}

// ---- random opponent

void PantallaNuevaPartida::pedirPartida(const char* accion,
                                        void (PantallaNuevaPartida::*recibir)(eng::HttpClient*,
                                                                              eng::HttpResponse*)) {
    mostrarCargando();
    // The reply handler comes in as a member pointer, so the random and solo requests share this
    // code and still end in different methods.
    HacerPeticion::peticion(PiezasLobby::peticionPartida(accion), PiezasLobby::alPantalla(this, recibir));
}

void PantallaNuevaPartida::recibirNuevaPartida(eng::HttpClient*, eng::HttpResponse* response) {
    PiezasLobby::recibirNuevaPartida(*this, response);
}

// ---- solo rosco

void PantallaNuevaPartida::mostrarVideo() {
    // Both selectors are registered before the message is sent, so that even an immediate reply
    // finds its handler. They share one group, so whichever reply comes first removes the pair.
    PuentePlataforma::registrarSelector(GRUPO_VIDEO, "videoCerrado", &PantallaNuevaPartida::videoCerrado, this);
    PuentePlataforma::registrarSelector(GRUPO_VIDEO, "errorVerVideoPubliCompleto",
                                        &PantallaNuevaPartida::errorVerVideoPubliCompleto, this);
    mostrarCargando();
    esperarPuente(GRUPO_VIDEO);
    PuentePlataforma::enviarMensaje("mostrarVideo");
}

void PantallaNuevaPartida::terminarVideo() {
    // Both video replies call this before anything else. A following pedirPartida puts up its own
    // overlay, which ocultarCargando would take down if it ran afterwards.
    terminarEsperaPuente();
    PuentePlataforma::quitarSelectoresGrupo(GRUPO_VIDEO);
    ocultarCargando();
}

void PantallaNuevaPartida::videoCerrado(eng::Node*, const eng::Value& valor) {
    terminarVideo();
    // A reply that is not a map carries no result to read, so it ends here with the overlay
    // already hidden and no match requested.
    if (valor.type() != eng::Value::Type::Map) return;
    // Only a video watched to the end earns the match; one closed early gives an alert and leaves
    // the player on this menu.
    if (valor["terminado"].asBool())
        pedirPartida(Constantes::ACCION_PARTIDA_JUGAR_SOLO_ROSCO,
                     &PantallaNuevaPartida::recibirNuevaPartidaJugarSoloRoscoSolo);
    else
        mostrarAlerta("error_video_no_terminado", "");
}

void PantallaNuevaPartida::errorVerVideoPubliCompleto(eng::Node*, const eng::Value&) {
    // A video that fails to show does not cost the player the game: the same request is sent as
    // after a finished one.
    terminarVideo();
    pedirPartida(Constantes::ACCION_PARTIDA_JUGAR_SOLO_ROSCO,
                 &PantallaNuevaPartida::recibirNuevaPartidaJugarSoloRoscoSolo);
}

DatosPartida* PantallaNuevaPartida::partidaSoloRosco(const rapidjson::Value& raiz) {
    DatosPartida* datos = Partidas::getDatosListas(raiz);
    datos->estado = Constantes::ESTADO_PARTIDA_INICIADA;
    datos->tuturno = 1;
    datos->ronda = 0;
    datos->idioma = "es";
    // assign replaces whatever seconds the reply held, so the record has exactly four entries.
    datos->segundos1.assign(4, SEGUNDOS_SOLO);
    return datos;
}

void PantallaNuevaPartida::recibirNuevaPartidaJugarSoloRoscoSolo(eng::HttpClient*, eng::HttpResponse* response) {
    eng::RefPtr<Partidas> bean = PiezasLobby::recibirPartida(*this, response);
    // Without a match there is nothing to open, so the screen stays as it is.
    if (!bean) return;
    // adopt takes over the reference that partidaSoloRosco hands to its caller. The local pointer
    // keeps the record alive until the board screen has been created from it, and then releases
    // it.
    auto datos = eng::RefPtr<DatosPartida>::adopt(partidaSoloRosco(bean->documento()));
    Pantallas::ir(Pantallas::tablero(datos.get(), true));
}
