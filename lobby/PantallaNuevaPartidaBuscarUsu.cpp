// The user search: set-up, the search and its reply, the chosen result (a new match or an add), and the ways
// back.
#include "lobby/PantallaNuevaPartidaBuscarUsu.h"

#include "core/Amigo.h"
#include "core/Constantes.h"
#include "core/HacerPeticion.h"
#include "core/Pantallas.h"
#include "core/Usuario.h"
#include "core/Utilidades.h"
#include "dialogs/Piezas.h"
#include "engine/director/Director.h"
#include "lobby/PiezasLobby.h"

eng::Scene* PantallaNuevaPartidaBuscarUsu::createScene(bool soyAmigo, bool nuevaPartida, int dondeVolver) {
    return PiezasLobby::escena(create(soyAmigo, nuevaPartida, dondeVolver));
}

PantallaNuevaPartidaBuscarUsu* PantallaNuevaPartidaBuscarUsu::create(bool soyAmigo, bool nuevaPartida,
                                                                     int dondeVolver) {
    return eng::makeAutoreleased<PantallaNuevaPartidaBuscarUsu>(soyAmigo, nuevaPartida, dondeVolver);
}

bool PantallaNuevaPartidaBuscarUsu::init(bool amigo, bool partida, int volverA) {
    // The parameters have other names than the fields, so these assignments reach the fields. The
    // handlers below capture this and read the fields when a tap comes, not the parameters.
    soyAmigo = amigo;
    nuevaPartida = partida;
    dondeVolver = volverA;
    tamVisible = eng::Director::instance().getVisibleSize();

    // The back key leads to a list whose own back leads to the friends and rivals menu.
    escucharTeclaAtras(
        [this] {
            Pantallas::ir(nuevaPartida ? Pantallas::nuevaPartida() : Pantallas::nuevaPartidaAmigos(soyAmigo, 1));
        },
        true);

    // nuevaPartida is tested first, here and on the ways back, so soyAmigo counts just when it is
    // false: soyAmigo true with nuevaPartida false gives "aniadir_amigo".
    const char* titulo = nuevaPartida ? "nueva_partida" : soyAmigo ? "aniadir_amigo" : "aniadir_enemigo";
    btVolver_ = Piezas::marcoMenu(this, Utilidades::obtenerCadenaIdioma(titulo), 36).volver;
    eng::Sprite* barra = Piezas::imagen(this, "sec.png", {240, 650});
    Piezas::imagen(this, "pie.png", {240, 590});
    editBoxBuscar =
        Utilidades::campoInput(Utilidades::obtenerCadenaIdioma("buscar_usu").c_str(), {200, 50}, {350, 50}, 50, 0);
    // The field hangs from the bar, as the search icon does, so the two stay together if the bar
    // is moved.
    barra->addChild(editBoxBuscar);
    btBuscar_ = Piezas::imagen(barra, "ico_buscar.png", {420, 50});

    Piezas::escucharBotones({btVolver_, btBuscar_}, [this](eng::Node* nodo, eng::Touch*) { return tocar(nodo); });
    return true;
}

bool PantallaNuevaPartidaBuscarUsu::tocar(eng::Node* nodo) {
    // Two buttons share this handler: what is not the search icon is the back arrow. A popup or
    // the overlay refuses both.
    if (hayPopup || hayCargando) return false;
    if (nodo == btBuscar_)
        buscar();
    else
        Pantallas::ir(nuevaPartida ? Pantallas::nuevaPartida()
                                   : Pantallas::nuevaPartidaAmigos(soyAmigo, dondeVolver));
    return true;
}

// ---- the search

void PantallaNuevaPartidaBuscarUsu::buscar() {
    // The length is measured after the trim and in bytes: " ab " becomes "ab", 2 bytes, and is
    // refused; "abc" passes, and so does "ñu", which takes 3 bytes in UTF-8.
    const std::string nombre = Utilidades::trim(std::string(editBoxBuscar->getText()));
    if (nombre.size() <= MAX_BYTES_CORTO) {
        mostrarAlerta("error_usuario_corto_largo", "");
        return;
    }
    mostrarCargando();
    auto bean = eng::RefPtr<Usuario>::adopt(new Usuario());
    bean->setNombre(nombre.c_str());
    bean->setIdUsuario(PiezasLobby::idUsuario());
    bean->setAccion(Constantes::ACCION_BUSCAR_POSIBLES_AMIGOS);
    HacerPeticion::peticion(
        bean->serialize(), PiezasLobby::alPantalla(this, &PantallaNuevaPartidaBuscarUsu::mostrarUsuariosBuscados));
}

void PantallaNuevaPartidaBuscarUsu::mostrarUsuariosBuscados(eng::HttpClient*, eng::HttpResponse* response) {
    ocultarCargando();
    // The former results go before the reply is judged, so a refused search does not leave them on
    // the screen under a new name. The pointer is cleared because the view is gone.
    if (listadoUsuarios) {
        listadoUsuarios->removeAllItems();
        listadoUsuarios->removeFromParentAndCleanup(true);
        listadoUsuarios = nullptr;
    }
    auto bean = eng::RefPtr<Usuario>::adopt(new Usuario());
    // The bean is filled by this call, so the results may be read from it just after an accepted
    // reply. There is no resend here: the player can tap the icon again.
    const bool aceptada = PiezasLobby::aceptada(response, *bean);

    listadoUsuarios = PiezasLobby::crearLista(this);
    // listaAmigos still holds the former results on this path, but the new list view gets no
    // listener, so no tap can reach them.
    if (!aceptada) {
        PiezasLobby::filaMensaje(listadoUsuarios, "error_buscar_usuario");
        return;
    }
    listadoUsuarios->addEventListener(
        [this](eng::ListView* lista, eng::ListView::EventType evento) { selectedUsuarioBuscado(lista, evento); });
    // Cleared and refilled in step with the rows, since selectedUsuarioBuscado uses the row index
    // as the index into listaAmigos.
    listaAmigos.clear();
    const int n = bean->countListaUsuariosEncontrados();
    for (int i = 0; i < n; ++i) {
        auto amigo = eng::RefPtr<Amigo>::adopt(bean->getListaUsuariosEncontrados(i));
        listaAmigos.pushBack(amigo.get());
        eng::Button* fila = PiezasLobby::filaLista(listadoUsuarios);
        PiezasLobby::textoFila(fila, amigo->nombre, 300, eng::TextHAlignment::Left);
        if (i == n - 1) Piezas::imagen(fila, "pie.png", {240, -5});
    }
}

// ---- the chosen result

void PantallaNuevaPartidaBuscarUsu::selectedUsuarioBuscado(eng::ListView* lista, eng::ListView::EventType evento) {
    if (evento != eng::ListView::EventType::SelectionEnd || hayPopup || hayCargando) return;
    const long i = lista->getCurSelectedIndex();
    // The row index is checked against listaAmigos and not against the view: with four results, 0
    // to 3 pass and 4 returns.
    if (i < 0 || static_cast<size_t>(i) >= listaAmigos.size()) return;
    const int id = listaAmigos[static_cast<size_t>(i)]->idUsuario;
    // The match request answers to recibirNuevaPartida and this screen waits for it; anadir leaves
    // the screen at once.
    if (nuevaPartida)
        PiezasLobby::pedirPartidaUsuario(this, id, &PantallaNuevaPartidaBuscarUsu::recibirNuevaPartida);
    else
        anadir(id);
}

void PantallaNuevaPartidaBuscarUsu::anadir(int idUsuario) {
    auto bean = eng::RefPtr<Usuario>::adopt(new Usuario());
    bean->setIdUsuario(PiezasLobby::idUsuario());
    // The field name and the action must agree on the kind, so both are chosen by the same flag:
    // false sends "idNuevoEnemigo" with ACCION_NUEVO_ENEMIGO.
    bean->anadirEntero(soyAmigo ? "idNuevoAmigo" : "idNuevoEnemigo", idUsuario);
    bean->setAccion(soyAmigo ? Constantes::ACCION_NUEVO_AMIGO : Constantes::ACCION_NUEVO_ENEMIGO);
    // The empty callback matters because the next line leaves this screen: no reply is delivered
    // to a method of a screen that is being replaced.
    HacerPeticion::peticion(bean->serialize(), {});
    Pantallas::ir(Pantallas::nuevaPartidaAmigos(soyAmigo, dondeVolver));
}

void PantallaNuevaPartidaBuscarUsu::recibirNuevaPartida(eng::HttpClient*, eng::HttpResponse* response) {
    PiezasLobby::recibirNuevaPartida(*this, response);
}
