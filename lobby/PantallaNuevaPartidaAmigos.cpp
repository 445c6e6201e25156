// The friend and rival lists: set-up and the list request with its resends, the rows, the row selection and its
// new-match request, the row buttons (delete, chat, statistics), and the back button, add bar and back key.
#include "lobby/PantallaNuevaPartidaAmigos.h"

#include "core/Amigo.h"
#include "core/Constantes.h"
#include "core/HacerPeticion.h"
#include "core/ImagenFB.h"
#include "core/Pantallas.h"
#include "core/Usuario.h"
#include "core/Utilidades.h"
#include "dialogs/Piezas.h"
#include "engine/director/Director.h"
#include "lobby/PiezasLobby.h"

// Fetches one of the player's two user lists and makes each entry a row with its own buttons;
// soyAmigo chooses the texts, the server actions and the buttons. A refused request is sent again
// a limited number of times before an alert shows. Rows and listaAmigos are filled in the same
// order, so a selected index finds its user. A touch on a row can reach both the button listener
// and the list's selection, and two flags passed between them keep a button press from also
// starting a match.
eng::Scene* PantallaNuevaPartidaAmigos::createScene(bool soyAmigo, int dondeVolver) {
    return PiezasLobby::escena(create(soyAmigo, dondeVolver));
}

PantallaNuevaPartidaAmigos* PantallaNuevaPartidaAmigos::create(bool soyAmigo, int dondeVolver) {
    return eng::makeAutoreleased<PantallaNuevaPartidaAmigos>(soyAmigo, dondeVolver);
}

bool PantallaNuevaPartidaAmigos::init(bool amigos, int volverA) {
    soyAmigo = amigos;
    // Any value but 0 becomes true. When the choice is passed on to another screen it is turned
    // back into 1 or 0.
    dondeVolver = volverA != 0;
    tamVisible = eng::Director::instance().getVisibleSize();

    escucharTeclaAtras([this] { volver(); }, true);
    btVolver_ = Piezas::marcoMenu(this, Utilidades::obtenerCadenaIdioma(soyAmigo ? "amigos" : "enemigos")).volver;
    botonAtras(btVolver_);
    barraAnadir_ = Piezas::imagen(this, "sec.png", {240, 650});
    Piezas::imagen(barraAnadir_, "ico_anadir.png", {65, 50});
    Piezas::etiqueta(barraAnadir_, Utilidades::obtenerCadenaIdioma(soyAmigo ? "aniadir_amigo" : "aniadir_enemigo"),
                     {300, 20}, {.caja = {300, 100}, .color = eng::Color3B::black()});

    // The count is reset here and not in pedirLista, because resends also go through pedirLista
    // and would otherwise start again from zero each time.
    reintentos = 0;
    pedirLista();

    Piezas::escucharBotones({btVolver_, barraAnadir_},
                            [this](eng::Node* nodo, eng::Touch*) { return tocarBoton(nodo); });
    return true;
}

// ---- the list

void PantallaNuevaPartidaAmigos::pedirLista() {
    // Shown on every send, since each reply begins by hiding the overlay.
    mostrarCargando();
    auto bean = eng::RefPtr<Usuario>::adopt(new Usuario());
    bean->setIdUsuario(PiezasLobby::idUsuario());
    bean->setAccion(soyAmigo ? Constantes::ACCION_LISTAR_AMIGOS : Constantes::ACCION_LISTAR_ENEMIGOS);
    HacerPeticion::peticion(
        bean->serialize(),
        PiezasLobby::alPantalla(this, &PantallaNuevaPartidaAmigos::recibirListaAmigosNuevaPartida));
}

void PantallaNuevaPartidaAmigos::recibirListaAmigosNuevaPartida(eng::HttpClient*, eng::HttpResponse* response) {
    ocultarCargando();
    auto bean = eng::RefPtr<Usuario>::adopt(new Usuario());
    const bool aceptada = PiezasLobby::aceptada(response, *bean);
    if (!aceptada) {
        if (Utilidades::hayQueReenviar(reintentos, Utilidades::Reenvio::MientrasMenorQue21)) {
            // The overlay was hidden at the top of this method, so it is put back to cover the
            // wait before the resend.
            mostrarCargando();
            Utilidades::reenviarTras(this, reintentos, Utilidades::Reenvio::MientrasMenorQue21,
                                     [this] { pedirLista(); });
        } else
            mostrarAlerta(bean->getMensaje().c_str(), "");
        return;
    }

    // The old list goes together with the users and button vectors that describe it. Leftover
    // entries would shift the indexes used by the selection and keep sprites of removed rows.
    if (lista_) lista_->removeFromParentAndCleanup(true);
    lista_ = PiezasLobby::crearLista(this);
    listaAmigos.clear();
    botonesBorrar.clear();
    botonesChat.clear();
    botonesEstadisticas.clear();
    botonFilaPulsado = false;
    // The listener starts with no buttons and must exist before the first row is built, because
    // ponerFila attaches each button to it.
    listenerFilas_ =
        Piezas::escucharBotones({}, [this](eng::Node* boton, eng::Touch*) { return tocarBotonFila(boton); });

    const int n = soyAmigo ? bean->countListaAmigosEncontrados() : bean->countListaEnemigosEncontrados();
    // With nobody to show, the message row is the only one, and no selection listener is added for
    // it.
    if (n == 0) {
        PiezasLobby::filaMensaje(lista_, "error_buscar_amigos");
        return;
    }
    lista_->addEventListener([this](eng::ListView* lista, eng::ListView::EventType evento) {
        selectedAmigoNuevaPartida(lista, evento);
    });
    for (int i = 0; i < n; ++i) {
        // adopt takes over the reference returned by the getter and drops it at the end of each
        // pass, by which time the user has been added to listaAmigos.
        auto amigo = eng::RefPtr<Amigo>::adopt(soyAmigo ? bean->getListaAmigosEncontrados(i)
                                                        : bean->getListaEnemigosEncontrados(i));
        ponerFila(lista_, amigo.get(), i == n - 1);
        // One entry per row, in row order: row 2 of the list is listaAmigos[2], which the
        // selection relies on.
        listaAmigos.pushBack(amigo.get());
    }
}

void PantallaNuevaPartidaAmigos::ponerFila(eng::ListView* lista, Amigo* amigo, bool ultima) {
    eng::Button* fila = PiezasLobby::filaLista(lista);
    PiezasLobby::textoFila(fila, amigo->nombre, 300, eng::TextHAlignment::Left);

    const eng::Vec2 avatar(50, 38);
    if (!amigo->idFB.empty()) {
        ImagenFB* foto = ImagenFB::crear("fondo_avatar_fb_listado");
        foto->cargar(ImagenFB::urlPerfilFacebook(amigo->idFB).c_str(), true, "");
        foto->setScale(0.55f);
        foto->setPosition(avatar);
        fila->addChild(foto);
        // Added after the photo so that the frame lies over it.
        Piezas::imagen(fila, "fondo_avatar_fb_listado.png", avatar)->setScale(0.7f);
    } else {
        // A user without a Facebook id gets a picture made from the name.
        eng::Sprite* letra = Utilidades::obtenerImagenLetra(amigo->nombre);
        letra->setScale(0.6f);
        letra->setPosition(avatar);
        fila->addChild(letra);
    }
    if (ultima) Piezas::imagen(fila, "pie.png", {240, -6});

    // Sets up one row button. Its tag carries the user's id, and the vector it is stored in tells
    // tocarBotonFila what the button does, so both must be set for a press to work.
    auto boton = [&](const char* imagen, float x, eng::RefVector<eng::Sprite>& botones) {
        eng::Sprite* b = Piezas::imagen(fila, imagen, {x, 35});
        b->setTag(amigo->idUsuario);
        botones.pushBack(b);
        Piezas::engancharBotones(listenerFilas_.get(), {b});
    };
    boton("bt_cancel.png", 440, botonesBorrar);
    // Rivals get only the delete button, so the other two vectors stay empty on their list.
    if (soyAmigo) {
        boton("bt_chat_off.png", 380, botonesChat);
        boton("bt_estadis.png", 320, botonesEstadisticas);
    }
}

// ---- a new match against a friend

void PantallaNuevaPartidaAmigos::selectedAmigoNuevaPartida(eng::ListView* lista, eng::ListView::EventType evento) {
    if (evento == eng::ListView::EventType::SelectionStart) {
        // The row buttons' listener has seen this touch already.
        seleccionDesdeBoton_ = botonFilaPulsado;
        // Used up once copied, so a later touch on the row itself is not mistaken for a button
        // press. The copy lasts until this selection ends.
        botonFilaPulsado = false;
        return;
    }
    // Only the end of a selection gets this far. Rivals' rows start no match, nor does a touch
    // that began on a button.
    if (!soyAmigo || seleccionDesdeBoton_ || hayPopup || hayCargando) return;
    const long i = lista->getCurSelectedIndex();
    // With three friends, indexes 0 to 2 go on; -1 or 3 starts nothing.
    if (i < 0 || static_cast<size_t>(i) >= listaAmigos.size()) return;
    PiezasLobby::pedirPartidaUsuario(this, listaAmigos[static_cast<size_t>(i)]->idUsuario,
                                     &PantallaNuevaPartidaAmigos::recibirNuevaPartida);
}

void PantallaNuevaPartidaAmigos::recibirNuevaPartida(eng::HttpClient*, eng::HttpResponse* response) {
    PiezasLobby::recibirNuevaPartida(*this, response);
}

// ---- the row buttons

bool PantallaNuevaPartidaAmigos::tocarBotonFila(eng::Node* boton) {
    if (hayPopup || hayCargando) return false;
    // Cleared first, so the flag speaks only of this touch; the delete and statistics branches set
    // it again.
    botonFilaPulsado = false;
    auto* sprite = static_cast<eng::Sprite*>(boton);
    const int id = boton->getTag();
    if (botonesBorrar.contains(sprite)) {
        botonFilaPulsado = true;
        Utilidades::animacionBoton(boton);
        auto bean = eng::RefPtr<Usuario>::adopt(new Usuario());
        bean->setIdUsuario(PiezasLobby::idUsuario());
        bean->anadirEntero("idJugador2", id);
        bean->setAccion(soyAmigo ? Constantes::ACCION_ELIMINAR_AMIGO : Constantes::ACCION_ELIMINAR_ENEMIGO);
        // The deletion is sent without a reply handler. The same screen is then opened anew with
        // the same mode and way back, and asks for the list again.
        HacerPeticion::peticion(bean->serialize(), {});
        Pantallas::ir(Pantallas::nuevaPartidaAmigos(soyAmigo, dondeVolver ? 1 : 0));
    } else if (botonesChat.contains(sprite)) {
        // The chat holds this touch from here on: the row beneath never sees it.
        Utilidades::animacionBoton(boton);
        mostrarChat(id);
    } else if (botonesEstadisticas.contains(sprite)) {
        botonFilaPulsado = true;
        Utilidades::animacionBoton(boton);
        Pantallas::ir(Pantallas::estadisticas(id));
    }
    return false;
}

// ---- back button, add bar and back key

bool PantallaNuevaPartidaAmigos::tocarBoton(eng::Node* nodo) {
    // Unlike the row buttons, these two do not check hayCargando, so the player can leave while
    // the list is loading or being resent.
    if (hayPopup) return false;
    if (nodo == btVolver_)
        volver();
    else
        Pantallas::ir(Pantallas::buscarUsuario(soyAmigo, false, dondeVolver ? 1 : 0));
    return true;
}

void PantallaNuevaPartidaAmigos::volver() {
    Pantallas::ir(dondeVolver ? Pantallas::menuAmigosEnemigos() : Pantallas::nuevaPartida());
}
