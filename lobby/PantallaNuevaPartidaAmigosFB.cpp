// The Facebook-friends screen: set-up, the friends over the bridge and their rows, the challenge and its reply.
#include "lobby/PantallaNuevaPartidaAmigosFB.h"

#include "core/BDLocal.h"
#include "core/Constantes.h"
#include "core/HacerPeticion.h"
#include "core/Pantallas.h"
#include "core/PuentePlataforma.h"
#include "core/Usuario.h"
#include "core/Utilidades.h"
#include "dialogs/Piezas.h"
#include "engine/scene/Scene.h"
#include "lobby/PiezasLobby.h"

// ---- creation and set-up

eng::Scene* PantallaNuevaPartidaAmigosFB::createScene(bool trasLoginFB) {
    return PiezasLobby::escena(create(trasLoginFB));
}

PantallaNuevaPartidaAmigosFB* PantallaNuevaPartidaAmigosFB::create(bool trasLoginFB) {
    return eng::makeAutoreleased<PantallaNuevaPartidaAmigosFB>(trasLoginFB);
}

bool PantallaNuevaPartidaAmigosFB::init(bool trasLoginFB) {
    // Stored before the friends are requested, because with no Facebook id saved that call goes
    // straight to enlazarFacebook, which reads it.
    trasLoginFB_ = trasLoginFB;
    escucharTeclaAtras([] { Pantallas::ir(Pantallas::nuevaPartida()); }, true);
    const Piezas::Marco marco = Piezas::marcoMenu(this, Utilidades::obtenerCadenaIdioma("amigos_fb"), 36);
    botonAtras(marco.volver);
    // Runs during set-up, but over the bridge it only sends the request; the list is built when
    // the reply arrives.
    mostrarAlertaAmigosFBNuevaPartida();
    Piezas::escucharBotones({marco.volver}, [](eng::Node*, eng::Touch*) {
        Pantallas::ir(Pantallas::nuevaPartida());
        return true;
    });
    return true;
}

// ---- the friends

void PantallaNuevaPartidaAmigosFB::mostrarAlertaAmigosFBNuevaPartida() {
    // Without a saved Facebook id the bridge is not asked at all, and the player is sent to link
    // an account first.
    if (BDLocal::getStringForKey(BDLocal::BD_LOCAL_ID_FB).empty()) {
        enlazarFacebook();
        return;
    }
    mostrarCargando();
    // Registered before the message goes out, so the reply cannot arrive ahead of its handler.
    PuentePlataforma::registrarSelector(GRUPO_AMIGOS, RESPUESTA_AMIGOS,
                                        &PantallaNuevaPartidaAmigosFB::recibirListaAmigosFBNuevaPartida, this);
    esperarPuente(GRUPO_AMIGOS);
    PuentePlataforma::enviarMensaje("amigosFB");
}

void PantallaNuevaPartidaAmigosFB::enlazarFacebook() {
    if (trasLoginFB_) {
        // The link was just made and still gives no friends: say so rather than link again and again.
        errorLoginFB();
        return;
    }
    // Set before loginFB so that it already holds when the login starts.
    fbAmigos = true;
    loginFB();
}

void PantallaNuevaPartidaAmigosFB::recibirListaAmigosFBNuevaPartida(eng::Node*, const eng::Value& valor) {
    // The wait, the selector and the overlay are cleared before the value is looked at, so every
    // way out below leaves none of them behind.
    terminarEsperaPuente();
    PuentePlataforma::quitarSelectoresGrupo(GRUPO_AMIGOS);
    ocultarCargando();
    // Null is treated like a missing account and leads to linking, while any other value that is
    // not a map ends the method without a list.
    if (valor.isNull()) {
        enlazarFacebook();
        return;
    }
    if (valor.type() != eng::Value::Type::Map) return;

    listaAmigosFB = PiezasLobby::crearLista(this, 610);
    listaAmigos.clear();
    const eng::ValueVector& amigos = valor["amigos"].asVector();
    // An empty list returns before the selection listener is added, so tapping the message row
    // does nothing.
    if (amigos.empty()) {
        PiezasLobby::filaMensaje(listaAmigosFB, "error_buscar_amigos");
        return;
    }
    listaAmigosFB->addEventListener([this](eng::ListView* lista, eng::ListView::EventType evento) {
        selectedAmigoFBNuevaPartida(lista, evento);
    });
    for (size_t i = 0; i < amigos.size(); ++i) {
        const eng::Value& amigo = amigos[i];
        const std::string idFB = amigo["id"].asString();
        const std::string nombre = amigo["name"].asString();
        // Facebook gives an id and a name but no game user id, hence the 0; the challenge uses
        // idFB instead. The temporary pointer lets go at the end of this statement, so the friend
        // lives on through listaAmigos.
        listaAmigos.pushBack(eng::RefPtr<Amigo>::adopt(new Amigo(0, nombre, idFB)).get());
        eng::Button* fila = PiezasLobby::filaLista(listaAmigosFB);
        PiezasLobby::textoFila(fila, nombre, 300, eng::TextHAlignment::Left, 260);
        PiezasLobby::fotoAmigoFacebook(fila, idFB);
        // Only the last row gets the closing edge: with three friends, the one at i = 2.
        if (i + 1 == amigos.size()) PiezasLobby::pieSeccion(fila);
    }
}

// ---- the challenge

void PantallaNuevaPartidaAmigosFB::selectedAmigoFBNuevaPartida(eng::ListView* lista,
                                                               eng::ListView::EventType evento) {
    // Acts once per tap, when the selection ends, and ignores further taps while a challenge is
    // waiting for its reply.
    if (evento != eng::ListView::EventType::SelectionEnd || pidiendoPartida) return;
    const long indice = lista->getCurSelectedIndex();
    if (indice < 0 || static_cast<size_t>(indice) >= listaAmigos.size()) return;
    const Amigo* amigo = listaAmigos.at(static_cast<size_t>(indice));

    // Set before the request is sent and cleared only by its reply, so two quick taps cannot
    // create two matches.
    pidiendoPartida = true;
    auto usuario = eng::RefPtr<Usuario>::adopt(new Usuario());
    usuario->setIdUsuario(PiezasLobby::idUsuario());
    // The opponent is named by Facebook id, which is why this request has an action of its own.
    usuario->setIdFb(amigo->idFB.c_str());
    usuario->anadirTexto("idioma", "es");
    usuario->setAccion(Constantes::ACCION_PARTIDA_USUARIO_FB);
    HacerPeticion::peticion(
        usuario->serialize(),
        eng::bindWeak(this, [](PantallaNuevaPartidaAmigosFB* pantalla, eng::HttpClient* client,
                               eng::HttpResponse* response) { pantalla->recibirNuevaPartida(client, response); }));
    Utilidades::trackGoogleAnalytics("PARTIDA TURNOS");
}

void PantallaNuevaPartidaAmigosFB::recibirNuevaPartida(eng::HttpClient*, eng::HttpResponse* response) {
    // Cleared whatever the reply says, so that after a refused challenge the player can choose a
    // friend again.
    pidiendoPartida = false;
    PiezasLobby::recibirNuevaPartida(*this, response);
}
