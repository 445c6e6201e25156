// The finished matches: set-up and header, the list request with its limit per visit, the sections and their
// rows, the row tap, the buttons and the confirmations with their reload.
#include "lobby/PantallaTerminadas.h"

#include <fmt/format.h>

#include <string_view>
#include <vector>

#include "core/BDLocal.h"
#include "core/CamposJson.h"
#include "core/Constantes.h"
#include "core/DocumentoListas.h"
#include "core/HacerPeticion.h"
#include "core/Pantallas.h"
#include "core/PublicidadAdmob.h"
#include "core/PuentePlataforma.h"
#include "core/Sonidos.h"
#include "core/Utilidades.h"
#include "dialogs/Piezas.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Label.h"
#include "lobby/PiezasLobby.h"

namespace {

constexpr const char* TEXTO_INVITACION = "Te ha invitado a una partida\n¿Quieres jugar?";
constexpr const char* IMAGEN_BORRAR = "alerta_borrar_partida.png";

// The labels of a row: left aligned from the top of their box.
Piezas::Estilo estilo(const char* fuente, float tamano, eng::Size caja, eng::Color3B color) {
    Piezas::Estilo e;
    e.fuente = fuente;
    e.tamano = tamano;
    e.caja = caja;
    e.alineacion = eng::TextHAlignment::Left;
    e.color = color;
    return e;
}

// The section of a finished match by its winner: won, lost, or the rest (a draw, or no result).
int seccionDe(const DatosPartida& partida) {
    // The own id is tested first, because it is itself a winner id that the second test would
    // count as a defeat. With user 7, a winner of 7 is won, 9 is lost and 0 falls to the rest.
    if (partida.ganador == PiezasLobby::idUsuario()) return PantallaTerminadas::SECCION_GANADAS;
    if (partida.ganador > 0) return PantallaTerminadas::SECCION_PERDIDAS;
    return PantallaTerminadas::SECCION_RESTO;
}

}  // namespace

// ---- creation and set-up

eng::Scene* PantallaTerminadas::createScene(bool volver) {
    return PiezasLobby::escena(create(volver));
}

PantallaTerminadas* PantallaTerminadas::create(bool volver) {
    return eng::makeAutoreleased<PantallaTerminadas>(volver);
}

// The argument plays no part. The base set-up runs before mostrarPantalla, which adds children to
// this node and sends the first list request.
bool PantallaTerminadas::init(bool) {
    PantallaBase::init();
    mostrarPantalla();
    return true;
}

// Each call replaces listenerBotones. mostrarPantalla makes one for the two header buttons and
// mostrarPartidas a fresh one for every list it builds, all leading to the same tocarBoton.
eng::EventListenerTouchOneByOne* PantallaTerminadas::crearListener() {
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](eng::Touch* touch, eng::Event* event) { return tocarBoton(touch, event); };
    listenerBotones = listener;
    return listener;
}

void PantallaTerminadas::mostrarPantalla() {
    tamVisible = eng::Director::instance().getVisibleSize();
    PublicidadAdmob::ponerPublicidadBanner();
    PublicidadAdmob::bajarPublicidadBanner();
    abriendoPartida = false;
    // The shown code sets the counter to zero only here, so the limit covers the whole visit: the
    // first load, its retries and the reloads after a confirmation share it.
    reintentos = 0;

    PiezasLobby::cabeceraPartidas(this);
    btVolver = Piezas::imagen(this, "ico_volver.png", {40, 765});
    btBasura = Piezas::imagen(this, "ico_basura.png", {440, 765});

    eng::EventListenerTouchOneByOne* listener = crearListener();
    // The back key leaves for the options menu, a popup with the screen; not while loading.
    auto* teclado = eng::EventListenerKeyboard::create();
    teclado->onKeyReleased = [this](eng::KeyCode tecla, eng::Event*) {
        if (tecla == eng::KeyCode::Back && !hayCargando) Pantallas::ir(Pantallas::menu());
    };
    eng::Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(teclado, this);
    accion.clear();
    // Both sprites must exist by now, and the list request comes last because its reply shows or
    // hides btBasura.
    Piezas::engancharBotones(listener, {btVolver, btBasura});

    obtenerListaPartidas(nullptr, nullptr);
}

// ---- the list

void PantallaTerminadas::obtenerListaPartidas(eng::HttpClient*, eng::HttpResponse*) {
    // Counted before sending, so recibirListaPartidas sees the number of requests made so far,
    // this one included. Both parameters are ignored; they are there so that onConfirmar can use
    // this method as its reply callback.
    ++reintentos;
    mostrarCargando();
    auto bean = eng::RefPtr<Partidas>::adopt(new Partidas());
    bean->anadirTexto("nombre", BDLocal::getStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO));
    bean->setIdUsuario(PiezasLobby::idUsuario());
    bean->setAccion(Constantes::ACCION_LISTAR_PARTIDAS_TERMINADAS);
    HacerPeticion::peticion(bean->serialize(),
                            PiezasLobby::alPantalla(this, &PantallaTerminadas::recibirListaPartidas));
}

void PantallaTerminadas::recibirListaPartidas(eng::HttpClient*, eng::HttpResponse* response) {
    ocultarCargando();
    auto partidas = eng::RefPtr<Partidas>::adopt(new Partidas());
    try {
        // A server error arrives as an exception, and the alert below then takes its text from
        // this same bean. With a limit of N, a failure of requests 1 to N-1 asks again at once,
        // and one from request N on shows the alert.
        Utilidades::recibirDatos(response, partidas.get(), true);
    } catch (const ErrorServidor&) {
        if (reintentos < MAX_PETICIONES_LISTA)
            obtenerListaPartidas(nullptr, nullptr);
        else
            mostrarAlerta(partidas->getMensaje().c_str(), "");
        return;
    }
    mostrarPartidas(partidas.get());
}

// ---- the sections

void PantallaTerminadas::mostrarPartidas(Partidas* partidas) {
    // The old rows are about to go, so a match id or action kept from an earlier popup must not
    // outlive them.
    idPartidaAccion.clear();
    accion.clear();
    if (listaPartidas) {
        listaPartidas->removeAllItems();
        listaPartidas->removeFromParentAndCleanup(true);
    }
    // Must come before the rows are built, since ponerDatosPartida hooks each delete cross to
    // listenerBotones. Clearing botonesEliminar drops the crosses of the previous list, which
    // tocarBoton would otherwise still accept.
    crearListener();
    botonesEliminar.clear();
    listaPartidas = PiezasLobby::crearLista(this, 610);
    listaPartidas->addEventListener(
        [this](eng::ListView* lista, eng::ListView::EventType evento) { selectedPartida(lista, evento); });

    // This points into the document held by `partidas`, so the bean has to stay alive until the
    // loop below has read every entry.
    const rapidjson::Value* lista = CamposJson::lista(partidas->documento(), DocumentoListas::LISTA_TERMINADAS);
    const int n = partidas->countListaJugadasTerminadas();
    // With nothing to show, the new list widget stays on screen without even the section headers,
    // and the bin is hidden as there is nothing to delete.
    if (!lista || n <= 0) {
        btBasura->setVisible(false);
        return;
    }

    eng::RefVector<DatosPartida> secciones[3];
    for (const rapidjson::Value& entrada : lista->GetArray()) {
        auto partida = eng::RefPtr<DatosPartida>::adopt(Partidas::getDatosListas(entrada));
        // The sections are used as 1, 2 and 3 here and in the loop below, hence the minus one. A
        // new section needs a larger array and another header image. Within a section the matches
        // keep the order of the server's list.
        secciones[seccionDe(*partida) - 1].pushBack(partida.get());
    }
    const char* cabeceras[] = {"cabecera_ganadas.png", "cabecera_perdidas.png", "cabecera_canceladas.png"};
    for (int s = SECCION_GANADAS; s <= SECCION_RESTO; ++s) {
        const eng::RefVector<DatosPartida>& filas = secciones[s - 1];
        // Won and lost show their header and foot even when empty; only the rest disappears. Two
        // won matches and nothing else give six items: header, two rows, foot, then the header and
        // foot of the lost ones.
        if (s == SECCION_RESTO && filas.size() == 0) continue;
        listaPartidas->pushBackCustomItem(PiezasLobby::item(cabeceras[s - 1]));
        for (size_t i = 0; i < filas.size(); ++i) ponerDatosPartida(s, filas.at(i), i + 1 == filas.size());
        listaPartidas->pushBackCustomItem(PiezasLobby::item("pie.png"));
    }
    btBasura->setVisible(true);
}

void PantallaTerminadas::ponerDatosPartida(int seccion, DatosPartida* partida, bool ultimo) {
    eng::Button* fila = PiezasLobby::item("sec_listado.png");
    fila->setUserObject(partida);
    // The mark travels with the match, which selectedPartida later hands to the match screen.
    partida->volverTerminadas = true;

    if (ultimo) PiezasLobby::pieSeccion(fila);
    eng::Sprite* eliminar = Piezas::imagen(fila, "bt_cancel.png", {437, 75});
    // The same match hangs from the row and from its cross: selectedPartida reads it from the row,
    // tocarBoton from the sprite.
    eliminar->setUserObject(partida);
    Piezas::engancharBotones(listenerBotones.get(), {eliminar});
    botonesEliminar.pushBack(eliminar);
    PiezasLobby::avatarContrincante(fila, partida->fbContrincante, {65, 55});

    const eng::Color3B negro = eng::Color3B::black();
    Piezas::etiqueta(fila, partida->nombreContrincante, {265, 67}, estilo(Piezas::REGULAR, 26, {300, 50}, negro));
    eng::Label* tu = Piezas::etiqueta(fila, Utilidades::obtenerCadenaIdioma("tu"), {165, 10},
                                      estilo(Piezas::REGULAR, 16, {100, 60}, negro));
    // Seconds are the starting value for every section. Matches in the rest keep them, while the
    // won and lost ones are rewritten further down.
    eng::Label* mios =
        Piezas::etiqueta(fila, fmt::format("{}", PiezasLobby::segundosGanados(partida->segundos1, partida->ronda)),
                         {187, 15}, estilo(Piezas::BOLD, 22, {100, 60}, PiezasLobby::NARANJA));
    eng::Label* rival = Piezas::etiqueta(fila, Utilidades::obtenerCadenaIdioma("rival"), {240, 10},
                                         estilo(Piezas::REGULAR, 16, {100, 60}, negro));
    eng::Label* suyos =
        Piezas::etiqueta(fila, fmt::format("{}", PiezasLobby::segundosGanados(partida->segundos2, partida->ronda)),
                         {275, 15}, estilo(Piezas::BOLD, 22, {100, 60}, PiezasLobby::AZUL));
    Piezas::etiqueta(fila, Utilidades::ponerFecha(partida->dias, partida->horas, partida->minutos), {395, 20},
                     estilo(Piezas::REGULAR, 16, {200, 40}, PiezasLobby::GRIS_FECHA));

    if (seccion != SECCION_RESTO) {
        // seccionDe only puts a match in won or lost when its winner is the user or above zero, so
        // this fails only if the user's own id is 0.
        if (partida->ganador != 0) {
            // The rosco hits instead of the seconds.
            mios->setString(fmt::format("{}", partida->aciertos));
            suyos->setString(fmt::format("{}", partida->aciertosCon));
            // One colour, worked out from both hit counts, is given to the two figures.
            const eng::Color3B color = PiezasLobby::colorAciertos(partida->aciertos, partida->aciertosCon);
            mios->setColor(color);
            suyos->setColor(color);
        }
        // For these two endings the figures mean nothing, so they and the rival label are hidden,
        // and the "tu" label is reused to carry the state text.
        if (partida->estado == Constantes::ESTADO_PARTIDA_RENDIDA ||
            partida->estado == Constantes::ESTADO_PARTIDA_CADUCADA) {
            mios->setVisible(false);
            suyos->setVisible(false);
            rival->setVisible(false);
            tu->setString(Utilidades::obtenerCadenaIdioma(
                partida->estado == Constantes::ESTADO_PARTIDA_RENDIDA ? "caducada" : "cancelada"));
        }
    }
    listaPartidas->pushBackCustomItem(fila);
}

// ---- the row tap

void PantallaTerminadas::selectedPartida(eng::ListView* lista, eng::ListView::EventType evento) {
    // The list reports other events too; only the end of a selection counts as a tap, and none
    // counts under a popup or while loading.
    if (evento != eng::ListView::EventType::SelectionEnd || hayPopup || hayCargando) return;
    const long indice = lista->getCurSelectedIndex();
    eng::Node* item = indice >= 0 ? lista->getItem(static_cast<size_t>(indice)) : nullptr;
    // Headers and feet are items of the list as well, but get no match attached here, so the cast
    // gives null and a tap on them ends at the next check.
    auto* partida = item ? dynamic_cast<DatosPartida*>(item->getUserObject()) : nullptr;
    if (!partida || partida->idPartida.empty() || abriendoPartida) return;

    Sonidos::sonarItemListaTocado();
    // Sent before the branch, so it also goes out for an invitation that the player then does not
    // accept.
    PuentePlataforma::enviarMensaje("quitarNotificacionesPartida",
                                    eng::ValueMap{{"idPartida", partida->idPartida}});
    if (partida->tipoPendiente == DatosPartida::PENDIENTE_NINGUNO) {
        // Raised before the change of screen, so that a second tap on a row, or on a button
        // through tocarBoton, is dropped meanwhile.
        abriendoPartida = true;
        // With no match screen to open, this one stays usable.
        if (!Pantallas::ir(Pantallas::partida(partida, false))) abriendoPartida = false;
    } else if (partida->tipoPendiente == DatosPartida::PENDIENTE_CONFIRMA_PARTIDA) {
        // The popup answers later through onConfirmar, which has only these two fields to know
        // what was asked and for which match.
        idPartidaAccion = partida->idPartida;
        accion = ACEPTAR_PARTIDA;
        mostrarAlertaConfirmacion(TEXTO_INVITACION, "alerta_nueva_partida.png",
                                  partida->nombreContrincante.c_str(), "");
    }
}

// ---- the buttons

bool PantallaTerminadas::tocarBoton(eng::Touch* touch, eng::Event* event) {
    if (hayPopup || hayCargando) return false;
    eng::Node* boton = event->getCurrentTarget();
    // Every button shares this handler and the current target tells which one is being asked.
    // Returning false leaves the touch unclaimed, so the other buttons and the list can still have
    // it.
    if (!Piezas::tocaDentro(boton, touch) || abriendoPartida) return false;

    if (boton == btVolver) {
        Pantallas::ir(Pantallas::menu());
    } else if (boton == btBasura) {
        // mostrarPartidas hides the bin when there are no finished matches, and a tap on its place
        // must not offer to delete them all.
        if (!btBasura->isVisible()) return false;
        accion = TERMINAR_TODAS;
        mostrarAlertaConfirmacion("desea_eliminar_todas_partidas_terminadas", IMAGEN_BORRAR, "", "");
    } else {
        auto* sprite = dynamic_cast<eng::Sprite*>(boton);
        auto* partida = sprite ? dynamic_cast<DatosPartida*>(sprite->getUserObject()) : nullptr;
        // Only a cross of the list on show is accepted; a sprite without a match, or one no longer
        // in botonesEliminar, is ignored.
        if (!partida || !botonesEliminar.contains(sprite)) return false;
        idPartidaAccion = partida->idPartida;
        accion = TERMINAR_PARTIDA;
        mostrarAlertaConfirmacion("desea_eliminar_partida", IMAGEN_BORRAR, "", "");
    }
    // Claims the touch, and as the listener swallows, those further down do not receive it: a tap
    // on a cross should not also count as a tap on its row.
    return true;
}

// ---- the confirmations

const char* PantallaTerminadas::accionServidor() const {
    // Translates the local popup tag into the server's action name. An empty or unknown tag gives
    // null, which makes onConfirmar do nothing.
    if (accion == TERMINAR_PARTIDA) return Constantes::ACCION_ELIMINAR_PARTIDA;
    if (accion == TERMINAR_TODAS) return Constantes::ACCION_ELIMINAR_PARTIDAS_TERMINADAS;
    if (accion == ACEPTAR_PARTIDA) return Constantes::ACCION_ACEPTAR_PARTIDA;
    return nullptr;
}

void PantallaTerminadas::onConfirmar() {
    const char* accionEnServidor = accionServidor();
    if (!accionEnServidor) return;
    mostrarCargando();
    auto bean = eng::RefPtr<Partidas>::adopt(new Partidas());
    bean->setIdUsuario(PiezasLobby::idUsuario());
    // Opening the delete-all popup does not clear idPartidaAccion, which may still name the match
    // of an earlier popup, so the id is left out of that request.
    if (accion != TERMINAR_TODAS) bean->setIdPartida(idPartidaAccion.c_str());
    bean->setAccion(accionEnServidor);
    // Whatever the reply says the list is asked for again.
    HacerPeticion::peticion(bean->serialize(),
                            PiezasLobby::alPantalla(this, &PantallaTerminadas::obtenerListaPartidas));
}
