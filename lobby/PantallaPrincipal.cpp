// The main screen: set-up and header, the list request with its resends, the full-screen ad cadence and the
// back key; then the pages and their rows, the other games, the push refresh; then the row tap, the shared
// button listener, the confirmations and the replay.
#include "lobby/PantallaPrincipal.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/BDLocal.h"
#include "core/CamposJson.h"
#include "core/Constantes.h"
#include "core/DocumentoListas.h"
#include "core/HacerPeticion.h"
#include "core/ImagenFB.h"
#include "core/OtrosJuegos.h"
#include "core/Pantallas.h"
#include "core/PublicidadAdmob.h"
#include "core/PuentePlataforma.h"
#include "core/Sonidos.h"
#include "core/Usuario.h"
#include "core/Utilidades.h"
#include "dialogs/Piezas.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/system/Device.h"
#include "engine/system/OpenUrl.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "lobby/PiezasLobby.h"

namespace {

// The list a row comes from.
constexpr int LISTA_MIAS = 1;
// These numbers are the place in LISTAS plus one, and mostrarPagina passes t + 1 to its rows. A
// change of order must be made in LISTAS, in these constants and in the arrays listas and
// cabeceras of mostrarPagina at once.
constexpr int LISTA_PENDIENTES = 2;
constexpr int LISTA_OTRO = 3;
constexpr int LISTA_TERMINADAS = 4;

constexpr const char* TEXTO_INVITACION = "Te ha invitado a una partida\n¿Quieres jugar?";
constexpr const char* IMAGEN_BORRAR = "alerta_borrar_partida.png";

const eng::Color3B AMARILLO{255, 255, 0};

std::string T(const char* clave) {
    return Utilidades::obtenerCadenaIdioma(clave);
}

// A sum of server numbers kept in the int range.
int acotar(int64_t valor) {
    // The clamp comes before the cast: 3,000,000,000 gives 2,147,483,647 instead of a wrapped
    // negative count.
    return static_cast<int>(
        std::clamp<int64_t>(valor, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int idUsuario() {
    return BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO);
}

// The labels of this screen: left and top aligned unless told otherwise.
Piezas::Estilo estilo(const char* fuente, float tamano, eng::Size caja, eng::Color3B color,
                      eng::TextHAlignment alineacion = eng::TextHAlignment::Left) {
    Piezas::Estilo e;
    e.fuente = fuente;
    e.tamano = tamano;
    e.caja = caja;
    e.alineacion = alineacion;
    e.vertical = eng::TextVAlignment::Top;
    e.color = color;
    return e;
}

// The four lists of a list reply, in the order pages take them, with the cursor of each.
struct Lista {
    // One entry ties together the list's name in the reply document, the screen's cursor into it
    // and the array of a page bean that receives its entries. The last two are pointers to
    // members, so the same table serves whichever screen and page are at hand.
    const char* nombre;
    int PantallaPrincipal::*desde;
    rapidjson::Value Partidas::*pagina;
};
// totalPartidas and mostrarPartidas both walk this table. The order decides who gets room on a
// page first: finished matches appear after the other three lists are used up.
constexpr Lista LISTAS[] = {
    {DocumentoListas::LISTA_MIAS, &PantallaPrincipal::desdeMias, &Partidas::listaJugadasMias},
    {DocumentoListas::LISTA_PENDIENTES, &PantallaPrincipal::desdePendientes, &Partidas::listaJugadasPendientes},
    {DocumentoListas::LISTA_OTRO, &PantallaPrincipal::desdeOtros, &Partidas::listaJugadasOtro},
    {DocumentoListas::LISTA_TERMINADAS, &PantallaPrincipal::desdeTerminadas, &Partidas::listaJugadasTerminadas},
};

}  // namespace

// ---- creation and set-up

eng::Scene* PantallaPrincipal::createScene(int tipo, Usuario* usuario) {
    PantallaPrincipal* capa = create(tipo, usuario);
    if (!capa) return nullptr;
    eng::Scene* escena = eng::Scene::create();
    escena->addChild(capa);
    return escena;
}

PantallaPrincipal* PantallaPrincipal::create(int tipo, Usuario* usuario) {
    return eng::makeAutoreleased<PantallaPrincipal>(tipo, usuario);
}

bool PantallaPrincipal::init(int, Usuario*) {
    PantallaBase::init();
    Utilidades::trackGoogleAnalytics("PantallaPrincipal");
    partidas.reset();
    resetearPaginacion();
    // Without a stored id above 0 the layer is still created, but nothing is drawn and no list is
    // asked for.
    const int id = idUsuario();
    if (id > 0) {
        PuentePlataforma::enviarMensaje("registrarGCM", eng::ValueMap{{"idUsuario", std::to_string(id)}});
        mostrarPantalla();
    }
    return true;
}

PantallaPrincipal::~PantallaPrincipal() {
    // The refresh selector was registered with this screen as its target, so it must go with it: a
    // later push would otherwise call a destroyed object.
    PuentePlataforma::quitarSelectoresGrupo(GRUPO_REFRESCAR);
}

void PantallaPrincipal::mostrarPantalla() {
    PublicidadAdmob::ponerPublicidadBanner();
    PublicidadAdmob::bajarPublicidadBanner();
    abriendoPartida = false;
    reintentos = 0;

    PiezasLobby::cabeceraPartidas(this);
    btOpciones = Piezas::imagen(this, "bt_opciones.png", {40, 762});
    btRefrescar = Piezas::imagen(this, "ico_refresh.png", {440, 762}, 10);
    btSiguiente = Piezas::imagen(this, "bt_flecha_derech.png", {320, 690}, 10);
    btAnterior = Piezas::imagen(this, "bt_flecha_izda.png", {170, 690}, 10);
    // Both arrows stay hidden until mostrarPagina knows how many matches there are.
    btSiguiente->setVisible(false);
    btAnterior->setVisible(false);

    // This listener serves the four header buttons. Each page built later makes another one for
    // its own buttons, because those are replaced with the page.
    eng::EventListenerTouchOneByOne* listener = nuevoListenerBotones();

    // The back key ends the application, once taps are allowed.
    escucharTeclaAtras(
        [this] {
            // The flag is raised by each list reply, even a failed one, and lowered while a
            // full-screen ad is due.
            if (dejamosPulsarPartida) eng::Director::instance().end();
        },
        true);
    // Through a loading overlay that stays too long, the back key ends the application all the same.
    caminoAtras([] { eng::Director::instance().end(); });

    accion.clear();
    Piezas::engancharBotones(listener, {btOpciones, btRefrescar, btSiguiente, btAnterior});

    reintentos = 0;
    obtenerListaPartidas(nullptr, nullptr);

    // The rate prompt counts down the openings of this screen; -1 (or any count below 0) is never.
    const int puntuar = BDLocal::getIntForKey("PUNTUAR_APP");
    // The test comes before the decrement. A stored 2 becomes 1 at this opening and 0 at the next,
    // and the third opening shows the prompt.
    if (puntuar == 0)
        mostrarAlertaPuntuar();
    else if (puntuar > 0)
        BDLocal::setIntForKey("PUNTUAR_APP", puntuar - 1);
}

// ---- the lists

void PantallaPrincipal::obtenerListaPartidas(eng::HttpClient*, eng::HttpResponse*) {
    // The two parameters are not read. They are there so that this method can also be the reply
    // handler of onConfirmar; direct callers pass null for both. reintentos is left alone, because
    // resends come through here too.
    mostrarCargando();
    PuentePlataforma::enviarMensaje("quitarNotificaciones");
    auto bean = eng::RefPtr<Partidas>::adopt(new Partidas());
    bean->anadirTexto("nombre", BDLocal::getStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO));
    bean->setIdUsuario(idUsuario());
    bean->setAccion(Constantes::ACCION_DATOS_PRINCIPAL);
    HacerPeticion::peticion(bean->serialize(),
                            PiezasLobby::alPantalla(this, &PantallaPrincipal::recibirListaPartidas));
}

void PantallaPrincipal::recibirListaPartidas(eng::HttpClient*, eng::HttpResponse* response) {
    // Raised before the outcome is known, so the refresh button and the back key work after a
    // failure as well. An ad that is due lowers it again further down.
    dejamosPulsarPartida = true;
    ocultarCargando();
    // The cursors are positions inside partidas, so they go back to 0 whenever it is replaced.
    resetearPaginacion();
    // The new bean takes its place before the reply is judged, so after a refusal partidas holds
    // the refused reply, whose message the alert shows, while the former page is still on the
    // screen.
    partidas = eng::RefPtr<Partidas>::adopt(new Partidas());
    bool aceptada = false;
    try {
        aceptada = Utilidades::recibirDatos(response, partidas.get(), true);
    } catch (const ErrorServidor&) {
        // A refusal arrives in two ways, as a false result or as this exception. Both end in the
        // same resend or alert.
        aceptada = false;
    }

    if (aceptada) {
        // A success gives the next failure its full run of resends.
        reintentos = 0;
        mostrarPartidas();
        // The full-screen ad cadence, over the counter shared with the match screen.
        const std::string orden = partidas->getOrdenPublicidad();
        if (PublicidadAdmob::tocaCargarPublicidadCompleta()) PublicidadAdmob::cargarPublicidadCompleta(orden);
        // The place of this step is part of the cadence: the load test has already run and the
        // show test comes after, so the two tests look at different moments of the counter.
        // Swapping them changes which visit loads and which one shows.
        BDLocal::actualizarPubliCompleta();
        if (PublicidadAdmob::tocaMostrarPublicidadCompleta()) {
            // Taps are closed already here, not when the ad is asked for, so no match can be
            // opened in the gap before the delayed call runs.
            dejamosPulsarPartida = false;
            eng::afterDelay(this, 0, [this] { ponerPublicidadCompleta(); });
        }
    } else if (Utilidades::hayQueReenviar(reintentos, Utilidades::Reenvio::MientrasMenorQue20)) {
        mostrarCargando();
        // The resend comes back through obtenerListaPartidas without a reset of reintentos, which
        // is what lets the limit be reached. The refresh button does reset it.
        Utilidades::reenviarTras(this, reintentos, Utilidades::Reenvio::MientrasMenorQue20,
                                 [this] { obtenerListaPartidas(nullptr, nullptr); });
    } else {
        mostrarAlerta(partidas->getMensaje().c_str(), "");
    }

    PuentePlataforma::enviarMensaje("askNotificationPermission");
    PublicidadAdmob::ponerVisibleBanner();
}

// ---- the full-screen ad

void PantallaPrincipal::ponerPublicidadCompleta() {
    mostrarCargando();
    // An ad that never answers is one that could not be shown.
    esperarPuente(PublicidadAdmob::GRUPO_PUBLI, [this] { dejamosPulsarPartida = true; });
    // The order of the ad networks comes from the current reply; with no reply held, an empty text
    // is passed.
    PublicidadAdmob::pedirPublicidadCompleta(this, partidas ? partidas->getOrdenPublicidad() : std::string());
}

void PantallaPrincipal::dejarPulsarPartida() {
    dejamosPulsarPartida = true;
}

void PantallaPrincipal::resetearPubliCompleta(eng::Node*, const eng::Value&) {
    // The wait started by esperarPuente ends first, so its callback for an ad without an answer
    // has nothing left to do.
    terminarEsperaPuente();
    ocultarCargando();
    PuentePlataforma::quitarSelectoresGrupo(PublicidadAdmob::GRUPO_PUBLI);
    // The counter starts over here and not in publicidadNoCargada, so an ad that could not be
    // shown does not use up its turn.
    BDLocal::resetearPubliCompleta();
    // Taps come back after a delay, not at once as in publicidadNoCargada, so a touch that follows
    // the closing of the ad falls on closed buttons.
    eng::afterDelay(this, 1, [this] { dejarPulsarPartida(); });
}

void PantallaPrincipal::publicidadNoCargada(eng::Node*, const eng::Value&) {
    terminarEsperaPuente();
    dejamosPulsarPartida = true;
    ocultarCargando();
    PuentePlataforma::quitarSelectoresGrupo(PublicidadAdmob::GRUPO_PUBLI);
}

// ---- paging

void PantallaPrincipal::resetearPaginacion() {
    // Cursors, page number and stored pages change together. Old entries left in paginas would
    // stop mostrarPartidas from storing the new starts, and the back arrow would then return to
    // positions of another reply.
    desdeMias = desdePendientes = desdeOtros = desdeTerminadas = 0;
    paginaActual = 0;
    paginas.clear();
}

int PantallaPrincipal::totalPartidas() const {
    if (!partidas) return 0;
    int64_t total = 0;
    for (const Lista& l : LISTAS) total += partidas->contarLista(l.nombre);
    return acotar(total);
}

int PantallaPrincipal::sumaCursores() const {
    // The first term is widened, which makes the whole sum 64-bit; four int terms added as int
    // could overflow before acotar sees them.
    return acotar(int64_t{desdeMias} + desdePendientes + desdeOtros + desdeTerminadas);
}

void PantallaPrincipal::mostrarPartidas() {
    if (!partidas) return;
    // paginas[k] keeps the cursors as they stand at the start of page k, so this must run before
    // the loop moves them. Page 0 is stored when the size is 0, page 1 when it is 1; on a return
    // to page 0 the size is 2 and nothing is added.
    if (paginas.size() == static_cast<size_t>(paginaActual))
        paginas.push_back(std::make_unique<Pagina>(desdeMias, desdePendientes, desdeOtros, desdeTerminadas));

    // The page: copies of the entries from each list's cursor on, 30 at most over the four lists.
    auto pagina = eng::RefPtr<Partidas>::adopt(new Partidas());
    int cuantosPagina = 0;
    for (const Lista& l : LISTAS) {
        const rapidjson::Value* lista = CamposJson::lista(partidas->documento(), l.nombre);
        // A reference, so the loop moves the screen's own cursor and the next page goes on from
        // there.
        int& desde = this->*l.desde;
        const int n = lista ? static_cast<int>(lista->Size()) : 0;
        // With 12, 25, 10 and 3 entries, the first page takes 12 and 18 and leaves the cursors at
        // 12, 18, 0, 0. The second takes the remaining 7, then 10 and 3, 20 in all. A list missing
        // from the reply has n = 0 and is passed over.
        while (desde < n && cuantosPagina < PARTIDAS_POR_PAGINA) {
            pagina->anadirCopia(pagina.get()->*l.pagina, (*lista)[static_cast<rapidjson::SizeType>(desde)]);
            ++desde;
            ++cuantosPagina;
        }
    }
    mostrarPagina(pagina.get());
}

void PantallaPrincipal::siguientePagina() {
    // The cursors stand at the end of the page shown, so their sum is the number of matches seen
    // so far; when it reaches the total the page number does not move.
    if (sumaCursores() < totalPartidas()) {
        ++paginaActual;
        mostrarPartidas();
    }
    // This comes after mostrarPartidas, which shows the arrow again for more than one page. With
    // 50 matches the sum goes from 30 to 50 and the arrow is hidden on the second page.
    if (sumaCursores() == totalPartidas()) btSiguiente->setVisible(false);
    btAnterior->setVisible(true);
}

void PantallaPrincipal::anteriorPagina() {
    if (paginaActual > 0) {
        --paginaActual;
        // The cursors go back to the start of the earlier page and mostrarPartidas walks them to
        // its end again. From the end of 50 matches they return to 0 and stop at 30, so the next
        // page follows correctly.
        const Pagina& p = *paginas[static_cast<size_t>(paginaActual)];
        desdeMias = p.desdeMias;
        desdePendientes = p.desdePendientes;
        desdeOtros = p.desdeOtros;
        desdeTerminadas = p.desdeTerminadas;
        mostrarPartidas();
    }
    btSiguiente->setVisible(true);
}

// ---- one page

void PantallaPrincipal::mostrarPagina(Partidas* pagina) {
    // A confirmation that is open keeps the action it will confirm, whatever rebuilds the page meanwhile.
    const bool confirmando = hayPopup && btConfirmar != nullptr;
    mostrarAlertaActualizar(partidas->getActualAnd());

    const rapidjson::Value* listas[] = {&pagina->listaJugadasMias, &pagina->listaJugadasPendientes,
                                        &pagina->listaJugadasOtro, &pagina->listaJugadasTerminadas};
    // A list that received no entry may not be a JSON array, and rapidjson's Size may be asked of
    // arrays alone; such a list counts as 0.
    const auto contar = [](const rapidjson::Value* lista) {
        return lista->IsArray() ? static_cast<int>(lista->Size()) : 0;
    };
    // Counts only: the serialized bean would carry the session token.
    eng::log("mostrarPagina partidas mias %d pendientes %d otro %d terminadas %d", contar(listas[0]),
             contar(listas[1]), contar(listas[2]), contar(listas[3]));
    // With a confirmation open, idPartidaAccion and accion must survive: a push can rebuild the
    // page under the popup, and onConfirmar still needs both.
    if (!confirmando) {
        idPartidaAccion.clear();
        accion.clear();
    }

    if (listadoPartidas) {
        listadoPartidas->removeAllItems();
        listadoPartidas->removeFromParentAndCleanup(true);
    }
    listadoPartidas = eng::ListView::create();
    // The limit is on the whole reply, not on this page. Up to 30 matches fit on one page, so the
    // list takes the full height and the arrows go; from 31 on it is 55 shorter, which leaves room
    // for them.
    if (totalPartidas() < PARTIDAS_POR_PAGINA + 1) {
        listadoPartidas->setContentSize({480, 620});
        btSiguiente->setVisible(false);
        btAnterior->setVisible(false);
    } else {
        listadoPartidas->setContentSize({480, 565});
        btSiguiente->setVisible(true);
        // On later pages the back arrow is left as it is; siguientePagina shows it.
        if (paginaActual == 0) btAnterior->setVisible(false);
    }
    listadoPartidas->setPosition(0, 90);
    listadoPartidas->addEventListener(
        [this](eng::ListView* lista, eng::ListView::EventType evento) { selectedPartida(lista, evento); });
    addChild(listadoPartidas);

    // Made before any row, because ponerDatosPartida takes the listener from
    // listenerBotonesPantalla.
    eng::EventListenerTouchOneByOne* listener = nuevoListenerBotones();
    // tocarBoton tells what a button does by the vector it is in, so the sprites of the former
    // page must leave all six before the new ones enter.
    botonesTerminar.clear();
    botonesEliminar.clear();
    botonesEliminarAleatoria.clear();
    botonesRechazar.clear();
    botonesRejugar.clear();
    botonesChat.clear();
    // Cleared because the buttons of the former page are gone. btBorrarTerminadas stays null on a
    // page without finished matches, and tocarBoton compares the touched node with both pointers.
    btNuevaPartida = nullptr;
    btBorrarTerminadas = nullptr;

    eng::Button* nueva = PiezasLobby::item("sec_listado_trans.png");
    btNuevaPartida = Piezas::imagen(nueva, "bt_empezar_partida.png", {240, 25});
    Piezas::engancharBotones(listener, {btNuevaPartida});
    listadoPartidas->pushBackCustomItem(nueva);

    const char* cabeceras[] = {"cabecera_azul.png", "cabecera_gris.png", "cabecera_naranja.png",
                               "cabecera_rojo.png"};
    for (int t = 0; t < 4; ++t) {
        const rapidjson::Value& lista = *listas[t];
        const int n = contar(&lista);
        if (n == 0) continue;
        eng::Button* cabecera = PiezasLobby::item(cabeceras[t]);
        if (t + 1 == LISTA_TERMINADAS) {
            btBorrarTerminadas = Piezas::imagen(cabecera, "ico_eliminar_todas_partidas.png", {437, 24});
            Piezas::engancharBotones(listener, {btBorrarTerminadas});
        }
        listadoPartidas->pushBackCustomItem(cabecera);
        // Declared outside the row loop so that the last row's data is still held for the reminder
        // below. Since n is above 0 here, it is not null by then.
        eng::RefPtr<DatosPartida> ultima;
        for (int j = 0; j < n; ++j) {
            ultima = eng::RefPtr<DatosPartida>::adopt(
                Partidas::getDatosListas(lista[static_cast<rapidjson::SizeType>(j)]));
            ponerDatosPartida(t + 1, ultima.get(), j == n - 1);
        }
        // A page without my-turn rows sends no reminder. Days, hours and minutes become seconds
        // that are taken off SEGUNDOS_AVISO_LOCAL: 1 day, 2 hours and 5 minutes take off 86400 +
        // 7200 + 300 = 93900. The sum is 64-bit because the server's numbers could overflow an
        // int, and acotar brings it back into range.
        if (t + 1 == LISTA_MIAS) {
            // The local turn reminder, from the last of my-turn rows; it may be 0 or negative.
            const int64_t tiempo = int64_t{SEGUNDOS_AVISO_LOCAL} - int64_t{86400} * ultima->dias -
                                   int64_t{3600} * ultima->horas - int64_t{60} * ultima->minutos;
            PuentePlataforma::enviarMensaje("notificacionLocal", eng::ValueMap{{"tiempo", acotar(tiempo)}});
        }
    }

    // The footer is a list item like the rows, but carries no DatosPartida, so selectedPartida
    // ignores a tap on it.
    listadoPartidas->pushBackCustomItem(ponerPieOtrosJuegos());
    registrarRefresco();
}

void PantallaPrincipal::registrarRefresco() {
    // One registration at a time: a page built again replaces it.
    PuentePlataforma::quitarSelectoresGrupo(GRUPO_REFRESCAR);
    PuentePlataforma::registrarSelector(GRUPO_REFRESCAR, GRUPO_REFRESCAR,
                                        &PantallaPrincipal::refrescarListaPartidas, this);
}

// ---- one row

void PantallaPrincipal::ponerDatosPartida(int tipoLista, DatosPartida* partida, bool ultimo) {
    eng::EventListener* listener = listenerBotonesPantalla.get();
    eng::Button* fila = PiezasLobby::item(
        partida->estado == Constantes::ESTADO_PARTIDA_ESPERANDO ? "barra_esperando.png" : "sec_listado.png");
    // The row carries its match as user object; selectedPartida reads it from there and needs no
    // index into the reply, which would differ from the row number because of the headers.
    fila->setUserObject(partida);
    if (ultimo) Piezas::imagen(fila, "pie.png", {240, -6});

    eng::Sprite* cancelar = Piezas::imagen(fila, "bt_cancel.png", {437, 75});
    // The button carries the match too, since tocarBoton gets the sprite and not its row.
    cancelar->setUserObject(partida);
    Piezas::engancharBotones(listener, {cancelar});
    // The sprite enters exactly one vector, and that choice decides which confirmation a tap
    // opens. A match still waiting for a random opponent is tested first, so it takes its own
    // action whichever list it came in.
    if (partida->tipoPendiente == DatosPartida::PENDIENTE_ESPERANDO_CONTRINCANTE)
        botonesEliminarAleatoria.pushBack(cancelar);
    else if (tipoLista == LISTA_PENDIENTES)
        botonesRechazar.pushBack(cancelar);
    else if (tipoLista == LISTA_TERMINADAS)
        botonesEliminar.pushBack(cancelar);
    else
        botonesTerminar.pushBack(cancelar);

    // Membership is asked, not the list number, so a finished row that went into
    // botonesEliminarAleatoria gets no replay button. The tag holds the opponent's id, which
    // tocarBoton passes to pedirNuevaPartida.
    if (botonesEliminar.contains(cancelar)) {
        eng::Sprite* rejugar = Piezas::imagen(fila, "bt_rejugar.png", {437, 28});
        rejugar->setTag(partida->idContrincante);
        rejugar->setUserObject(partida);
        Piezas::engancharBotones(listener, {rejugar});
        botonesRejugar.pushBack(rejugar);
    }
    // The chat button stands at the same point as the replay button. They do not meet: chat is for
    // my-turn and other-turn rows, replay for finished ones.
    if (!BDLocal::getBoolForKey(BDLocal::BD_LOCAL_OCULTAR_CHAT) &&
        (tipoLista == LISTA_MIAS || tipoLista == LISTA_OTRO)) {
        eng::Sprite* chat =
            Piezas::imagen(fila, partida->chat == 1 ? "bt_chat_on.png" : "bt_chat_off.png", {437, 28});
        chat->setTag(partida->idContrincante);
        Piezas::engancharBotones(listener, {chat});
        botonesChat.pushBack(chat);
    }
    listadoPartidas->pushBackCustomItem(fila);

    // The opponent's picture.
    const eng::Vec2 avatar(65, 55);
    if (tipoLista == LISTA_PENDIENTES) {
        Piezas::imagen(fila, "letra_grande_esperar.png", avatar);
    } else {
        PiezasLobby::avatarContrincante(fila, partida->fbContrincante, avatar);
    }

    const eng::Color3B negro = eng::Color3B::black();
    eng::Label* nombre = Piezas::etiqueta(fila, partida->nombreContrincante, {265, 67},
                                          estilo(Piezas::REGULAR, 26, {300, 50}, negro));
    // The three waiting kinds rewrite the name label and show no score. Everything else falls to
    // the default, which adds the round and both results.
    switch (partida->tipoPendiente) {
        case DatosPartida::PENDIENTE_CONFIRMA_PARTIDA:
            nombre->setString(fmt::format("{} {}", T("confirma_partida"), partida->nombreContrincante));
            break;
        case DatosPartida::PENDIENTE_ESPERANDO_CONFIRMACION:
            nombre->setString(fmt::format("{} {}", T("esperando_confirmacion"), partida->nombreContrincante));
            break;
        case DatosPartida::PENDIENTE_ESPERANDO_CONTRINCANTE:
            nombre->setString(T("esperando_contrincante"));
            break;
        default: {
            // Round and seconds of a match under way or finished.
            const int ronda = partida->ronda;
            // Rounds up to 3 are shown as they are; any higher number is shown as 4.
            Piezas::etiqueta(fila, fmt::format("R: {}", ronda <= 3 ? ronda : 4), {340, 65},
                             estilo(Piezas::REGULAR, 26, {100, 50}, negro, eng::TextHAlignment::Right));
            const int mios = PiezasLobby::segundosGanados(partida->segundos1, ronda);
            const int suyos = PiezasLobby::segundosGanados(partida->segundos2, ronda);
            eng::Label* tu =
                Piezas::etiqueta(fila, T("tu"), {165, 13}, estilo(Piezas::REGULAR, 16, {100, 60}, negro));
            eng::Label* rival =
                Piezas::etiqueta(fila, T("rival"), {240, 13}, estilo(Piezas::REGULAR, 16, {100, 60}, negro));
            eng::Label* numero1 = Piezas::etiqueta(fila, fmt::format("{}s", mios), {187, 18},
                                                   estilo(Piezas::BOLD, 22, {100, 60}, PiezasLobby::NARANJA));
            eng::Label* numero2 = Piezas::etiqueta(fila, fmt::format("{}s", suyos), {275, 18},
                                                   estilo(Piezas::BOLD, 22, {100, 60}, PiezasLobby::AZUL));
            if (tipoLista == LISTA_TERMINADAS) {
                // A finished match with a winner shows hits in place of seconds, in the two labels
                // already made, so "12s" becomes a plain "7".
                if (partida->ganador != 0 && partida->estado == Constantes::ESTADO_PARTIDA_TERMINADA) {
                    numero1->setString(std::to_string(partida->aciertos));
                    numero2->setString(std::to_string(partida->aciertosCon));
                    const eng::Color3B color = PiezasLobby::colorAciertos(partida->aciertos, partida->aciertosCon);
                    numero1->setColor(color);
                    numero2->setColor(color);
                }
                // One word takes the place of the score: it goes into the "tu" label, and the
                // other three labels are hidden so that they don't run into it.
                if (partida->estado == Constantes::ESTADO_PARTIDA_RENDIDA ||
                    partida->estado == Constantes::ESTADO_PARTIDA_CADUCADA) {
                    numero1->setVisible(false);
                    numero2->setVisible(false);
                    rival->setVisible(false);
                    tu->setString(
                        T(partida->estado == Constantes::ESTADO_PARTIDA_RENDIDA ? "caducada" : "cancelada"));
                }
            }
            break;
        }
    }

    const bool esperando = partida->estado == Constantes::ESTADO_PARTIDA_ESPERANDO;
    Piezas::etiqueta(fila, Utilidades::ponerFecha(partida->dias, partida->horas, partida->minutos),
                     {esperando ? 245.0f : 395.0f, 23},
                     estilo(Piezas::REGULAR, 16, {200, 40}, PiezasLobby::GRIS_FECHA));
}

// ---- the other games

eng::Node* PantallaPrincipal::ponerPieOtrosJuegos() {
    eng::Button* pie = PiezasLobby::item("ventana_otros_juegos.png");
    Piezas::etiqueta(pie, T("mas_juegos"), {240, 160}, estilo(Piezas::REGULAR, 24, {}, AMARILLO));
    const int otros = partidas->getCountOtrosJuegos();
    // With no other games the footer is just its caption, and no listener is made for icons.
    if (otros == 0) return pie;
    eng::EventListenerTouchOneByOne* iconos = Piezas::escucharBotones(
        {}, [this](eng::Node* icono, eng::Touch* touch) { return tocarIconoOtroJuego(icono, touch); });
    for (int i = 0; i < otros; ++i) {
        auto juego = eng::RefPtr<OtrosJuegos>::adopt(partidas->getOtrosJuegos(i));
        // The icons stand 105 apart: 85, 190, 295 and 400 for the first four.
        const float x = 85.0f + 105.0f * static_cast<float>(i);
        ImagenFB* icono = ImagenFB::crear("user.jpg");
        icono->cargar(juego->icono.c_str(), true, "icono");
        icono->setPosition(x, 90);
        // The tag is the game's index in the reply; tocarIconoOtroJuego uses it to read the game
        // again.
        icono->setTag(i);
        pie->addChild(icono);
        Piezas::engancharBotones(iconos, {icono});
        Piezas::etiqueta(pie, juego->nombre, {x, 33}, estilo(Piezas::REGULAR, 20, {}, eng::Color3B::white()));
        if (juego->popUP != 0 && !BDLocal::getBoolForKey(fmt::format("DESCARGAR_JUEGO_{}", juego->key)))
            mostrarVentanaJuegoNuevo(i);
    }
    return pie;
}

void PantallaPrincipal::mostrarVentanaJuegoNuevo(int i) {
    // If the window can't be opened the method returns before the game is marked as announced, so
    // it can still be announced when a later page is built.
    if (!abrirMarco(230, false, false)) return;
    PublicidadAdmob::quitarPublicidadBanner();
    auto juego = eng::RefPtr<OtrosJuegos>::adopt(partidas->getOtrosJuegos(i));
    // Marked when shown, not when accepted: a player who cancels is not asked again for this game.
    BDLocal::setTrueForKey(fmt::format("DESCARGAR_JUEGO_{}", juego->key));

    eng::Layer* ventana = ventanaAlerta;
    Piezas::etiqueta(ventana, T("atencion"), {240, 750}, estilo("Foo.ttf", 50, {}, eng::Color3B::white()));
    const std::string idioma = eng::deviceLanguage();
    // Any language other than French, German or Spanish gets the English text; "it" ends there,
    // for example.
    const std::string& cuerpo = idioma == "fr"   ? juego->texto_fr
                                : idioma == "de" ? juego->texto_de
                                : idioma == "es" ? juego->texto_es
                                                 : juego->texto_en;
    Piezas::etiqueta(ventana, Utilidades::obtenerCadenaIdioma(cuerpo), {240, 520},
                     estilo(Piezas::BOLD, 26, {420, 300}, eng::Color3B::white(), eng::TextHAlignment::Center));
    eng::Sprite* aceptar = Piezas::boton(ventana, "bt_verde.png", {130, 200}, T("aceptar"), 30, {130, 204});
    eng::Sprite* cancelar = Piezas::boton(ventana, "bt_rojo.png", {350, 200}, T("cancelar"), 30, {350, 204});
    ImagenFB* imagen = ImagenFB::crear("user.jpg");
    imagen->cargar(juego->imagen.c_str(), true, "imagen");
    imagen->setPosition(240, 400);
    ventana->addChild(imagen);
    terminarMarco(false);

    // The lambda holds its own reference to juego, so the link is still there if partidas is
    // replaced while the window is open. ventana is captured as well, so the closing acts on this
    // window and not on one opened later.
    Piezas::escucharBotones({aceptar, cancelar}, [this, ventana, aceptar, juego](eng::Node* tocado, eng::Touch*) {
        if (abriendoPartida) return false;
        // A second tap while the popup closes opens nothing more.
        if (Alertas::cerrando(ventana)) return true;
        if (tocado == aceptar) abrirEnlace(juego->urlAndroid);
        cerrarVentana(ventana, CIERRE_CANCELAR);
        // Both buttons put back the banner that was taken away when the window opened.
        PublicidadAdmob::ponerPublicidadBanner();
        return true;
    });
}

void PantallaPrincipal::abrirEnlace(const std::string& url) {
    // Only store and web links: a link from the server never starts anything else on the phone.
    for (const char* esquema : {"market://", "https://", "http://"})
        if (url.rfind(esquema, 0) == 0) {
            eng::openUrl(url);
            return;
        }
    // The log line leaves out the link itself.
    eng::log("enlace rechazado");
}

bool PantallaPrincipal::tocarIconoOtroJuego(eng::Node* icono, eng::Touch*) {
    if (hayPopup || hayCargando) return false;
    const int i = icono->getTag();
    // The index is checked against the present reply because partidas may have changed under the
    // icons: a refused reload replaces it and leaves the old footer on the screen.
    if (partidas && i >= 0 && i < partidas->contarLista(DocumentoListas::OTROS_JUEGOS)) {
        auto juego = eng::RefPtr<OtrosJuegos>::adopt(partidas->getOtrosJuegos(i));
        abrirEnlace(juego->urlAndroid);
    }
    return true;
}

// ---- the push refresh

void PantallaPrincipal::refrescarListaPartidas(eng::Node*, const eng::Value& valor) {
    // A push that is not a map, or whose "datosPartida" does not parse to a JSON object, changes
    // nothing: the checks come before any list is touched.
    if (valor.type() != eng::Value::Type::Map) return;
    rapidjson::Document empujada;
    if (!CamposJson::analizar(empujada, valor["datosPartida"].asString().c_str()) || !empujada.IsObject()) return;
    auto d = eng::RefPtr<DatosPartida>::adopt(Partidas::getDatosListas(empujada));

    // The pushed match first in my turn, and nowhere else; the rest comes back with the next full reload.
    auto nueva = eng::RefPtr<Partidas>::adopt(new Partidas());
    rapidjson::Document& doc = nueva->documento();
    auto& pool = doc.GetAllocator();
    // Copies a list without the pushed match, compared by its id as text. With A and B in my turn
    // and C in the other's, a push of C gives C, A, B and an empty other list. A list missing from
    // the reply leaves the destination an empty array.
    const auto sinLaEmpujada = [&](const char* nombre, rapidjson::Value& destino) {
        if (!partidas) return;
        const rapidjson::Value* lista = CamposJson::lista(partidas->documento(), nombre);
        if (!lista) return;
        for (const rapidjson::Value& entrada : lista->GetArray())
            if (CamposJson::texto(CamposJson::miembro(entrada, "idPartida")) != d->idPartida)
                destino.PushBack(rapidjson::Value(entrada, pool), pool);
    };
    rapidjson::Value mias(rapidjson::kArrayType);
    // Added before the old entries, which is what puts it first. The copy uses the new document's
    // allocator, as the others do, because empujada ends with this method and the old document may
    // end with the assignment below.
    mias.PushBack(rapidjson::Value(empujada, pool), pool);
    sinLaEmpujada(DocumentoListas::LISTA_MIAS, mias);
    rapidjson::Value pendientes(rapidjson::kArrayType);
    sinLaEmpujada(DocumentoListas::LISTA_PENDIENTES, pendientes);
    rapidjson::Value otro(rapidjson::kArrayType);
    sinLaEmpujada(DocumentoListas::LISTA_OTRO, otro);
    // StringRef keeps a pointer to the name without copying it, so the names must outlive the
    // document, as constants do. AddMember moves the arrays in, and they are empty values
    // afterwards.
    doc.AddMember(rapidjson::StringRef(DocumentoListas::LISTA_MIAS), mias, pool);
    doc.AddMember(rapidjson::StringRef(DocumentoListas::LISTA_PENDIENTES), pendientes, pool);
    doc.AddMember(rapidjson::StringRef(DocumentoListas::LISTA_OTRO), otro, pool);

    // The exchange waits until the copies are done, since sinLaEmpujada reads the old lists
    // through partidas.
    partidas = nueva;
    resetearPaginacion();
    mostrarPartidas();
}

// ---- the row tap

void PantallaPrincipal::selectedPartida(eng::ListView* lista, eng::ListView::EventType evento) {
    if (hayPopup || hayCargando) return;
    if (evento != eng::ListView::EventType::SelectionEnd || !dejamosPulsarPartida) return;
    const long indice = lista->getCurSelectedIndex();
    eng::Node* item = indice >= 0 ? lista->getItem(static_cast<size_t>(indice)) : nullptr;
    // Headers, the new-match row and the footer have no match as user object, so the result is
    // null for them and the tap ends on the next line.
    auto* partida = item ? dynamic_cast<DatosPartida*>(item->getUserObject()) : nullptr;
    if (!partida || partida->idPartida.empty() || abriendoPartida) return;

    Sonidos::sonarItemListaTocado();
    const eng::ValueMap idPartida{{"idPartida", partida->idPartida}};
    PuentePlataforma::enviarMensaje("quitarNotificacionesPartida", idPartida);
    // Two kinds of row lead somewhere: one that waits for my confirmation and one with nothing
    // pending. The remaining waiting rows just make the sound and drop their notifications.
    if (partida->tipoPendiente == DatosPartida::PENDIENTE_CONFIRMA_PARTIDA) {
        // The id is copied because the row may be rebuilt before the player answers the popup.
        idPartidaAccion = partida->idPartida;
        abrirConfirmacion(ACEPTAR_PARTIDA, partida->nombreContrincante.c_str());
    } else if (partida->tipoPendiente == DatosPartida::PENDIENTE_NINGUNO) {
        // Closes the rows and buttons from this moment, so a quick second tap does not open the
        // match twice.
        abriendoPartida = true;
        PuentePlataforma::enviarMensaje("quitarNotificacionesPartida", idPartida);
        // The match screen receives the ad order inside the match bean, so it is filled in before
        // the screen is built.
        partida->ordenPublicidad = partidas ? partidas->getOrdenPublicidad() : std::string();
        // A push that came during the change of screen would rebuild this page for nothing, so the
        // selector goes first; a failed change puts it back below.
        PuentePlataforma::quitarSelectoresGrupo(GRUPO_REFRESCAR);
        if (!Pantallas::ir(Pantallas::partida(partida, false))) {
            // No screen to open: this one stays usable.
            abriendoPartida = false;
            registrarRefresco();
        }
    }
}

// ---- the shared button listener

eng::EventListenerTouchOneByOne* PantallaPrincipal::nuevoListenerBotones() {
    auto* listener = eng::EventListenerTouchOneByOne::create();
    // A touch taken by a button stops there, so the row under it does not get the same tap.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](eng::Touch* touch, eng::Event* event) { return tocarBoton(touch, event); };
    listenerBotonesPantalla = listener;
    return listener;
}

bool PantallaPrincipal::tocarBoton(eng::Touch* touch, eng::Event* event) {
    // One gate for every button on this listener: until the first list reply arrives, even the
    // options button does not answer.
    if (hayPopup || hayCargando || !dejamosPulsarPartida) return false;
    eng::Node* boton = event->getCurrentTarget();
    // The listener is asked about each of its buttons in turn; a false here lets the touch go on
    // to the others and to the list.
    if (!Piezas::tocaDentro(boton, touch) || abriendoPartida) return false;

    if (boton == btOpciones) {
        Utilidades::animacionBoton(boton);
        Pantallas::ir(Pantallas::menu());
    } else if (boton == btRefrescar) {
        Utilidades::animacionBoton(boton);
        reintentos = 0;
        obtenerListaPartidas(nullptr, nullptr);
    } else if (boton == btSiguiente) {
        // A hidden arrow keeps its listener, so its visibility has to be checked here; the same
        // holds for the other arrow.
        if (!btSiguiente->isVisible()) return false;
        siguientePagina();
    } else if (boton == btAnterior) {
        if (!btAnterior->isVisible()) return false;
        anteriorPagina();
    } else if (boton == btNuevaPartida) {
        Pantallas::ir(Pantallas::nuevaPartida());
    } else {
        Utilidades::animacionBoton(boton);
        auto* sprite = dynamic_cast<eng::Sprite*>(boton);
        // Null for buttons that carry no match, such as chat; those work from the sprite's tag.
        auto* partida = sprite ? dynamic_cast<DatosPartida*>(sprite->getUserObject()) : nullptr;
        const std::pair<const eng::RefVector<eng::Sprite>*, const char*> equis[] = {
            {&botonesTerminar, TERMINAR_PARTIDA},
            {&botonesEliminar, ELIMINAR_PARTIDA},
            {&botonesEliminarAleatoria, ELIMINAR_PARTIDA_ALEATORIA},
            {&botonesRechazar, RECHAZAR_PARTIDA},
        };
        // Tested apart from the four vectors because it concerns a whole list and has no match id
        // to store.
        if (boton == btBorrarTerminadas) {
            reintentos = 0;
            abrirConfirmacion(ELIMINAR_PARTIDAS_TERMINADAS);
            return true;
        }
        for (const auto& [vector, tag] : equis)
            if (vector->contains(sprite)) {
                reintentos = 0;
                // The id is stored before the popup opens, and abrirConfirmacion stores the
                // action; onConfirmar needs the pair.
                idPartidaAccion = partida ? partida->idPartida : std::string();
                abrirConfirmacion(tag);
                return true;
            }
        if (botonesRejugar.contains(sprite)) {
            reintentos = 0;
            pedirNuevaPartida(sprite->getTag());
        } else if (botonesChat.contains(sprite)) {
            sprite->setPicture("bt_chat_off.png");
            mostrarChat(sprite->getTag());
        }
    }
    return true;
}

// ---- confirmations

void PantallaPrincipal::abrirConfirmacion(const char* tag, const char* titulo) {
    accion = tag;
    // Through the string_view the comparisons below are made on the text, not on the addresses of
    // the constants.
    const std::string_view t(tag);
    const char* texto = t == ACEPTAR_PARTIDA                             ? TEXTO_INVITACION
                        : t == TERMINAR_PARTIDA || t == RECHAZAR_PARTIDA ? "desea_terminar_la_partida"
                        : t == ELIMINAR_PARTIDAS_TERMINADAS ? "desea_eliminar_todas_partidas_terminadas"
                                                            : "desea_eliminar_la_partida";
    const char* imagen = t == ACEPTAR_PARTIDA ? "alerta_nueva_partida.png" : IMAGEN_BORRAR;
    mostrarAlertaConfirmacion(texto, imagen, titulo, "");
}

void PantallaPrincipal::onConfirmar() {
    const std::pair<const char*, const char*> acciones[] = {
        {TERMINAR_PARTIDA, Constantes::ACCION_TERMINAR_PARTIDA},
        {RECHAZAR_PARTIDA, Constantes::ACCION_RECHAZAR_PARTIDA},
        {ELIMINAR_PARTIDA_ALEATORIA, Constantes::ACCION_ELIMINAR_PARTIDA_ALEATORIA},
        {ELIMINAR_PARTIDA, Constantes::ACCION_ELIMINAR_PARTIDA},
        {ACEPTAR_PARTIDA, Constantes::ACCION_ACEPTAR_PARTIDA},
        {ELIMINAR_PARTIDAS_TERMINADAS, Constantes::ACCION_ELIMINAR_PARTIDAS_TERMINADAS},
    };
    for (const auto& [tag, accionServidor] : acciones) {
        // At most one entry matches. After a match the loop ends, and accion is cleared below, so
        // a second confirmation of the same popup would find no entry and send nothing.
        if (accion != tag) continue;
        mostrarCargando();
        auto bean = eng::RefPtr<Partidas>::adopt(new Partidas());
        bean->setIdUsuario(idUsuario());
        // The delete-all action is for the whole list, so it goes without a match id.
        if (accion != ELIMINAR_PARTIDAS_TERMINADAS) bean->setIdPartida(idPartidaAccion.c_str());
        bean->setAccion(accionServidor);
        // The reply leads to a fresh list request, which starts with its full number of resends.
        reintentos = 0;
        // Whatever the reply says the lists are asked for again.
        HacerPeticion::peticion(bean->serialize(),
                                PiezasLobby::alPantalla(this, &PantallaPrincipal::obtenerListaPartidas));
        break;
    }
    accion.clear();
}

// ---- the replay

void PantallaPrincipal::pedirNuevaPartida(int idContrincante) {
    PiezasLobby::pedirPartidaUsuario(this, idContrincante, &PantallaPrincipal::recibirNuevaPartida);
}

void PantallaPrincipal::recibirNuevaPartida(eng::HttpClient*, eng::HttpResponse* response) {
    ocultarCargando();
    auto bean = eng::RefPtr<Partidas>::adopt(new Partidas());
    bool aceptada = false;
    try {
        aceptada = Utilidades::recibirDatos(response, bean.get(), true);
    } catch (const ErrorServidor&) {
        aceptada = false;
    }
    if (!aceptada) {
        // Unlike a refused list reply, this one stays in a local bean: partidas, its cursors and
        // the page on the screen are kept.
        mostrarAlerta(bean->getMensaje().c_str(), "");
        return;
    }
    // The accepted reply is itself a full set of lists. It takes the place of partidas and is
    // shown from its first page, with no further request; the cursors are reset first, since they
    // pointed into the old reply.
    resetearPaginacion();
    partidas = bean;
    mostrarPartidas();
}
