// The companion-platform friends: set-up, the list request with its resends and its rows, and the notice.
#include "lobby/PantallaNuevaPartidaAmigosZuberanto.h"

#include "core/Constantes.h"
#include "core/HacerPeticion.h"
#include "core/Pantallas.h"
#include "core/Usuario.h"
#include "core/Utilidades.h"
#include "dialogs/Piezas.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "lobby/PiezasLobby.h"

// ---- creation and set-up

eng::Scene* PantallaNuevaPartidaAmigosZuberanto::createScene() {
    return PiezasLobby::escena(create());
}

PantallaNuevaPartidaAmigosZuberanto* PantallaNuevaPartidaAmigosZuberanto::create() {
    return eng::makeAutoreleased<PantallaNuevaPartidaAmigosZuberanto>();
}

bool PantallaNuevaPartidaAmigosZuberanto::init() {
    tamVisible = eng::Director::instance().getVisibleSize();
    // The back key leaves even under the loading overlay as far as this handler goes, while the
    // on-screen arrow below refuses the tap when hayCargando is set.
    escucharTeclaAtras([] { Pantallas::ir(Pantallas::nuevaPartida()); }, true);
    const Piezas::Marco marco = Piezas::marcoMenu(this, Utilidades::obtenerCadenaIdioma("amigos"), 36);
    botonAtras(marco.volver);

    // The counter starts here and not in pedirListaAmigos, because resends call that method again
    // and a reset there would give them no end.
    reintentos = 0;
    mostrarCargando();
    pedirListaAmigos();

    Piezas::escucharBotones({marco.volver}, [this](eng::Node*, eng::Touch*) {
        if (hayCargando) return false;
        Pantallas::ir(Pantallas::nuevaPartida());
        return true;
    });
    return true;
}

// ---- the list

void PantallaNuevaPartidaAmigosZuberanto::pedirListaAmigos() {
    // The new object's reference is adopted, so the bean goes away with this method; the request
    // works from its serialized text.
    auto usuario = eng::RefPtr<Usuario>::adopt(new Usuario());
    usuario->setIdUsuario(PiezasLobby::idUsuario());
    usuario->setAccion(Constantes::ACCION_LISTAR_AMIGOS_MESTOLINA);
    HacerPeticion::peticion(
        usuario->serialize(),
        PiezasLobby::alPantalla(this,
                                &PantallaNuevaPartidaAmigosZuberanto::recibirListaAmigosMestolinaNuevaPartida));
}

void PantallaNuevaPartidaAmigosZuberanto::recibirListaAmigosMestolinaNuevaPartida(eng::HttpClient*,
                                                                                  eng::HttpResponse* response) {
    // Each outcome starts with the overlay down. The resend branch puts it up again for its wait.
    ocultarCargando();
    // The bean is declared outside the try so that the catch can still read the server's message
    // from it.
    auto usuario = eng::RefPtr<Usuario>::adopt(new Usuario());
    try {
        Utilidades::recibirDatos(response, usuario.get(), true);
    } catch (const ErrorServidor&) {
        if (Utilidades::hayQueReenviar(reintentos, Utilidades::Reenvio::MientrasMenorQue21)) {
            mostrarCargando();
            Utilidades::reenviarTras(this, reintentos, Utilidades::Reenvio::MientrasMenorQue21,
                                     [this] { pedirListaAmigos(); });
        } else {
            mostrarAlerta(usuario->getMensaje().c_str(), "");
        }
        return;
    }

    // An earlier list leaves the screen before its pointer is overwritten. The view and
    // listaAmigos are rebuilt together, because a row's index is used as the index into
    // listaAmigos.
    if (listaAmigosZuberanto) listaAmigosZuberanto->removeFromParentAndCleanup(true);
    listaAmigosZuberanto = PiezasLobby::crearLista(this, 610);
    listaAmigos.clear();
    const int n = usuario->countListaAmigosEncontrados();
    // The message row goes into a list without a listener, so a tap on it reaches no friend.
    if (n <= 0) {
        PiezasLobby::filaMensaje(listaAmigosZuberanto, "error_buscar_amigos");
        return;
    }
    listaAmigosZuberanto->addEventListener([this](eng::ListView* lista, eng::ListView::EventType evento) {
        selectedAmigoMestolinaNuevaPartida(lista, evento);
    });
    for (int i = 0; i < n; ++i) {
        // Row i and entry i are the same friend. The tap reads the friend back from listaAmigos,
        // long after this local pointer is gone.
        auto amigo = eng::RefPtr<Amigo>::adopt(usuario->getListaAmigosEncontrados(i));
        listaAmigos.pushBack(amigo.get());
        eng::Button* fila = PiezasLobby::filaLista(listaAmigosZuberanto);
        PiezasLobby::textoFila(fila, amigo->nombre, 300, eng::TextHAlignment::Left);
        if (i == n - 1) PiezasLobby::pieSeccion(fila);
    }
}

// ---- the notice

void PantallaNuevaPartidaAmigosZuberanto::selectedAmigoMestolinaNuevaPartida(eng::ListView* lista,
                                                                             eng::ListView::EventType evento) {
    // The overlay raised further down also closes this door: a second tap while a notice is on its
    // way is dropped here.
    if (evento != eng::ListView::EventType::SelectionEnd || hayPopup || hayCargando) return;
    const long indice = lista->getCurSelectedIndex();
    // With three friends the indices 0 to 2 pass; -1 (nothing selected) and 3 return.
    if (indice < 0 || static_cast<size_t>(indice) >= listaAmigos.size()) return;
    const Amigo* amigo = listaAmigos.at(static_cast<size_t>(indice));

    mostrarCargando();
    auto usuario = eng::RefPtr<Usuario>::adopt(new Usuario());
    usuario->setIdUsuario(PiezasLobby::idUsuario());
    usuario->anadirEntero("idJugador2", amigo->idUsuario);
    usuario->setAccion(Constantes::ACCION_AVISO_ZUBERANTO);
    // This goes out through peticionZuberanto, not the peticion used for the list, and its answer
    // has no resend.
    HacerPeticion::peticionZuberanto(
        usuario->serialize(),
        PiezasLobby::alPantalla(this, &PantallaNuevaPartidaAmigosZuberanto::recibirAvisoAmigo));
}

void PantallaNuevaPartidaAmigosZuberanto::recibirAvisoAmigo(eng::HttpClient*, eng::HttpResponse* response) {
    // The overlay comes down whatever the answer is, a null response included, so the list can be
    // tapped again once the alert is closed.
    ocultarCargando();
    // Only whether the notice arrived counts; the companion platform's body is not ours to read.
    if (response && response->isSucceed() && response->responseCode() == 200)
        mostrarAlerta("avisado_amigo", "aviso_campana.png");
    else
        mostrarAlerta("ERROR_CONEXION", "");
}
