// The match screen: its two entries, the build by match state (players, rounds table and totals, state part,
// final view), the saved play sent before anything else, the reload, the full-screen ad cadence and the back key.
#include "match/PantallaPartida.h"

#include <fmt/format.h>

#include <limits>

#include "core/BDLocal.h"
#include "core/CamposJson.h"
#include "core/Constantes.h"
#include "core/HacerPeticion.h"
#include "core/ImagenFB.h"
#include "core/JugadaGuardada.h"
#include "core/Pantallas.h"
#include "core/PuentePlataforma.h"
#include "core/Sonidos.h"
#include "core/Utilidades.h"
#include "dialogs/Piezas.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"

namespace {

using Piezas::BOLD;

// Server message that recibirDatosTrampas treats as final: it leaves for the main screen without a
// resend or an alert.
constexpr const char* ERROR_INFO_PARTIDA = "error_info_partida";
// Marks the higher of the two totals; with equal totals neither label gets it.
const eng::Color3B COLOR_GANADOR{102, 204, 0};

std::string T(const char* clave) {
    return Utilidades::obtenerCadenaIdioma(clave);
}

// Entry k of a list of the record, "" when the list is shorter.
const std::string& entrada(const std::vector<std::string>& lista, int k) {
    // Static, because the function returns a reference: a local string would be gone by the time
    // the caller reads it.
    static const std::string vacia;
    return k >= 0 && static_cast<size_t>(k) < lista.size() ? lista[static_cast<size_t>(k)] : vacia;
}

// A round's seconds as the server writes them (leading digits), within the int range.
int64_t segundos(const std::string& texto) {
    // Keeping each value within 32 bits means that the four rounds added up in an int64_t cannot
    // overflow.
    return CamposJson::leerEntero(texto, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
}

// Narrows a sum to int by saturating. Two rounds of 2147483647 add up to 4294967294, which fits
// the 64-bit sum but not an int, and comes out as 2147483647.
int acotar(int64_t total) {
    if (total > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (total < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int>(total);
}

}  // namespace

int PantallaPartida::usuarioActual() {
    return BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO);
}

// ---- entries

eng::Scene* PantallaPartida::createScene(DatosPartida* datos, bool venimosTablero) {
    // Tested before the counter is raised, so a null record does not count towards the next
    // full-screen ad.
    if (!datos) return nullptr;
    BDLocal::actualizarPubliCompleta();
    eng::Scene* escena = eng::Scene::createWithPhysics();
    // When create gives null the scene is still returned, without this layer.
    if (PantallaPartida* capa = create(datos, venimosTablero)) escena->addChild(capa);
    return escena;
}

eng::Scene* PantallaPartida::createScene(const std::string& idPartida) {
    BDLocal::actualizarPubliCompleta();
    eng::Scene* escena = eng::Scene::createWithPhysics();
    if (PantallaPartida* capa = create(idPartida)) escena->addChild(capa);
    return escena;
}

PantallaPartida* PantallaPartida::create(DatosPartida* datos, bool venimosTablero) {
    if (!datos) return nullptr;
    PublicidadAdmob::quitarPublicidadBanner();
    return eng::makeAutoreleased<PantallaPartida>(datos, venimosTablero);
}

PantallaPartida* PantallaPartida::create(const std::string& idPartida) {
    PublicidadAdmob::quitarPublicidadBanner();
    return eng::makeAutoreleased<PantallaPartida>(idPartida);
}

// Both init methods call this before anything else, since it runs the base's init. The key
// listener captures the entry form, so the back key keeps acting by the way the screen was opened,
// even after a reload has replaced the record.
void PantallaPartida::iniciar(Entrada forma) {
    PantallaBase::init();
    dejamosPulsarPartida = true;
    tamVisible = eng::Director::instance().getVisibleSize();
    auto* teclado = eng::EventListenerKeyboard::create();
    teclado->onKeyReleased = [this, forma](eng::KeyCode tecla, eng::Event*) {
        if (tecla == eng::KeyCode::Back) teclaAtrasPartida(forma);
    };
    eng::Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(teclado, this);
}

bool PantallaPartida::init(DatosPartida* datos, bool venimosTablero) {
    iniciar(Entrada::Registro);
    // The ad order comes from the record, so this load belongs to the record entry; the id entry
    // has no record yet at this point.
    if (PublicidadAdmob::tocaCargarPublicidadCompleta())
        PublicidadAdmob::cargarPublicidadCompleta(datos->ordenPublicidad);
    // Must be set before the build, which dereferences datosPartida at once.
    datosPartida = datos;
    idPartida = datos->idPartida;
    ponerDatosPartida(venimosTablero);
    return true;
}

bool PantallaPartida::init(const std::string& id) {
    iniciar(Entrada::Id);
    idPartida = id;
    // Until the reply arrives datosPartida is null and no button exists. The overlay also makes
    // teclaAtrasPartida ignore the back key during the wait.
    mostrarCargando();
    reintentos = 0;
    pedirInfoPartida();
    return true;
}

// ---- the build

void PantallaPartida::ponerDatosPartida(bool venimosTablero) {
    const DatosPartida& d = *datosPartida;
    eng::Sprite* fondo = Piezas::imagen(
        this, d.estado == Constantes::ESTADO_PARTIDA_TERMINADA ? "fondo.jpg" : "fondo_partida.jpg", {240, 400});
    btVolver = Piezas::imagen(this, "ico_volver.png", {40, 762}, 10);
    btRefrescar = Piezas::imagen(this, "ico_refresh.png", {440, 762}, 1);
    // With a play pending the build stops here: the labels, avatars and other buttons stay null,
    // and no ad is considered. The three nodes are remembered so that quitarVistaReducida can
    // remove them alone.
    if (jugadaPendiente()) {
        vistaReducida_ = {fondo, btVolver, btRefrescar};
        return;
    }

    // The order of the following steps matters. ponerElementos creates the avatars and names that
    // the final view moves, ponerEstado creates the play button and the bell, and escucharBotones
    // comes last because it collects whatever buttons exist by then.
    ponerElementos();
    btCampana = nullptr;
    idJugadorContrin = d.idContrincante;
    // Reset here because ponerRondas, which computes it, may be skipped; a rebuild would otherwise
    // keep the total of the previous record.
    totalPropio = 0;
    // The table is left out when the match is over, or when round 5 has a result while it is not
    // this player's turn. In both cases ponerEstado fills the space with the final view. On the
    // player's own turn in a started match the table is built, since the rosco tutorial needs
    // totalPropio.
    const bool sinTabla =
        d.estado == Constantes::ESTADO_PARTIDA_TERMINADA || (d.tuturno != 1 && d.ronda == 5 && d.ganador != -1);
    if (!sinTabla) ponerRondas();
    ponerEstado(venimosTablero);
    labelEstado->setPosition({240, 763});
    mirarPublicidad();
    escucharBotones();
}

// Tells the build whether to stop at the reduced view. The saved text carries its own match id,
// and one that names another match is ignored, so it can neither block this screen nor be sent
// from it.
bool PantallaPartida::jugadaPendiente() {
    const std::string& id = datosPartida->idPartida;
    const std::string guardada = JugadaGuardada::leer(id);
    if (guardada.empty() || JugadaGuardada::idPartidaDe(guardada) != id) return false;

    // Only back and refresh answer until the server has the play.
    if (!trampasEnCamino_) enviarJugadaGuardada();
    // Registered on this path because ponerDatosPartida returns before its own escucharBotones.
    // Both lead to tocar, so the same blocks for popups, overlay and ads apply.
    Piezas::escucharBotones({btVolver, btRefrescar},
                            [this](eng::Node* boton, eng::Touch*) { return tocar(boton); });
    return true;
}

void PantallaPartida::ponerElementos() {
    const DatosPartida& d = *datosPartida;
    btSonido = Piezas::imagen(
        this, BDLocal::getBoolForKey(BDLocal::BD_LOCAL_SONIDO) ? "sonido_on.png" : "sonido_off.png", {45, 35}, 10);
    btAmigo = Piezas::imagen(this, "ico_amigo.png", {144, 35}, 1);
    btCompartir = Piezas::imagen(this, "ico_fb_tab.png", {240, 35}, 1);
    btChat = Piezas::imagen(this, d.chat == 1 ? "bt_juego_chat_on.png" : "bt_juego_chat_off.png", {433, 35}, 1);
    // A hidden chat button is still registered for touches; tocar is what turns them down.
    if (BDLocal::getBoolForKey(BDLocal::BD_LOCAL_OCULTAR_CHAT)) btChat->setVisible(false);
    labelTu = Piezas::etiqueta(this, T("tu"), BOLD, 26, {85, 580});
    // Raised because the final view later moves this name to where a result picture, added after
    // it, is shown.
    labelTu->setLocalZOrder(1);
    ponerAvatar({90, 660}, BDLocal::getStringForKey(BDLocal::BD_LOCAL_ID_FB), avatarPropio);
    labelNombreContrincante = Piezas::etiqueta(this, d.nombreContrincante, BOLD, 22, {390, 580});
    labelNombreContrincante->setLocalZOrder(1);
    ponerAvatar({390, 660}, d.fbContrincante, avatarContrincante);
}

// Fills nodos with what makes up the avatar, so that mostrarFinalEstado2 can move it as a whole:
// one node without a Facebook id, two with one (the photo and the frame at the same position).
// Clearing first keeps nodes of an earlier build out of the list.
eng::Sprite* PantallaPartida::ponerAvatar(eng::Vec2 posicion, const std::string& idFB,
                                          std::vector<eng::Node*>& nodos) {
    nodos.clear();
    if (idFB.empty()) {
        eng::Sprite* generico = Piezas::imagen(this, "avatar_generico_grande.png", posicion, 1);
        nodos.push_back(generico);
        return generico;
    }
    ImagenFB* foto = ImagenFB::crear("avatar_generico_trans");
    foto->cargar(ImagenFB::urlPerfilFacebook(idFB).c_str(), true, "");
    foto->setScale(1.03f);
    foto->setPosition(posicion);
    addChild(foto, 1);
    nodos.push_back(foto);
    nodos.push_back(Piezas::imagen(this, "avatar_generico_trans.png", posicion, 1));
    return foto;
}

// Fills four rows at y 530, 455, 380 and 305. Rows before the current round show both scores, the
// current row depends on whose turn it is, and later rows keep "-". In round 5 all four rows count
// as past, so nothing is hidden.
void PantallaPartida::ponerRondas() {
    const DatosPartida& d = *datosPartida;
    // Rounds outside 1 to 5 show no scores and no highlight.
    const int ronda = d.ronda >= 1 && d.ronda <= 5 ? d.ronda : 0;
    int64_t propio = 0;
    int64_t contrincante = 0;
    Piezas::Estilo estilo;
    estilo.fuente = BOLD;
    estilo.tamano = 40;
    estilo.caja = {240, 50};
    for (int k = 0; k < 4; ++k) {
        const float y = 530.0f - 75.0f * static_cast<float>(k);
        eng::Label* mio = Piezas::etiqueta(this, "-", {90, y}, estilo);
        eng::Label* suyo = Piezas::etiqueta(this, "-", {390, y}, estilo);
        // In round 2, rows 0 and 1 go on to be filled while rows 2 and 3 keep their dashes and get
        // no icon. With ronda 0 all four stay bare.
        if (k >= ronda) continue;
        const std::string& s1 = entrada(d.segundos1, k);
        const std::string& s2 = entrada(d.segundos2, k);
        bool veoMio = true;
        bool veoSuyo = true;
        // In the round being played, a player whose turn it is sees neither score; one who is
        // waiting (tuturno 0) sees their own but not the opponent's. With any other tuturno both
        // are shown.
        if (k == ronda - 1 && d.tuturno == 1) {
            veoMio = veoSuyo = false;
        } else if (k == ronda - 1 && d.tuturno == 0) {
            veoSuyo = false;
        }
        if (veoMio) mio->setString(s1);
        if (veoSuyo) suyo->setString(s2);
        propio += segundos(s1);
        // A hidden opponent score stays out of the total as well, or the total would give it away:
        // in round 2 with tuturno 0, the second row shows "-" and the sum holds the first row
        // alone.
        if (veoSuyo) contrincante += segundos(s2);
        // A list that is too short, or a text outside "1" to "6", gives 0, and the row then has no
        // icon instead of asking for a picture such as ico_juego_0.png.
        const int juego = numeroMinijuego(entrada(d.minijuegos, k));
        if (juego > 0) Piezas::imagen(this, fmt::format("ico_juego_{}.png", juego), {240, y});
    }
    // Places the highlighted icon over the plain one of the current row: 605 - 75 * ronda equals
    // the row's y, as ronda 1 gives 530 and ronda 4 gives 305. Round 5 is the rosco and has no
    // row.
    if (ronda >= 1 && ronda <= 4) {
        const int juego = minijuegoActual();
        if (juego > 0)
            Piezas::imagen(this, fmt::format("ico_juego_{}_on.png", juego),
                           {240, 605.0f - 75.0f * static_cast<float>(ronda)});
    }
    // Clamped before comparing, so the colours always agree with the numbers shown.
    totalPropio = acotar(propio);
    const int totalContrincante = acotar(contrincante);
    eng::Label* labelPropio = Piezas::etiqueta(this, fmt::format("{}", totalPropio), BOLD, 50, {91, 217});
    eng::Label* labelContrincante =
        Piezas::etiqueta(this, fmt::format("{}", totalContrincante), BOLD, 50, {390, 217});
    if (totalPropio > totalContrincante) labelPropio->setColor(COLOR_GANADOR);
    if (totalContrincante > totalPropio) labelContrincante->setColor(COLOR_GANADOR);
}

// Chooses what stands below the title by match state, and sets btJugar and btCampana as a side
// effect. A null btJugar afterwards means that there is nothing to play, and escucharBotones
// leaves it out.
void PantallaPartida::ponerEstado(bool venimosTablero) {
    const DatosPartida& d = *datosPartida;
    labelEstado = Piezas::etiqueta(this, "", BOLD, 36, {240, 763});
    btJugar = nullptr;
    switch (d.estado) {
        case Constantes::ESTADO_PARTIDA_INICIADA:
            labelEstado->setString(T("jugando"));
            if (d.tuturno == 1) {
                // Round 5 has a result and this player was the first to finish: the server is told
                // that the result has been seen, and the final view is shown now. The reply is not
                // read, so the view does not depend on it.
                if (d.ronda == 5 && d.ganador != -1 && d.idUsuPrimerAcabar == usuarioActual()) {
                    mandarTerminarPartida();
                    mostrarFinalEstado2();
                }
                ponerCampana(false);
                // A ganador of 0 (a draw) or a user id turns the button into a rematch; -1 keeps
                // it as play.
                ponerBotonJugar(d.ganador >= 0);
            } else {
                Piezas::etiqueta(this, T("le_toca_jugar"), BOLD, 34, {240, 130});
                ponerCampana(true);
                // Waiting in round 5: a known result shows the final view, otherwise an alert
                // gives the hits and misses. Coming straight from the board skips that alert; a
                // reload passes false, so it appears then.
                if (d.ronda == 5) {
                    if (d.ganador != -1)
                        mostrarFinalEstado2();
                    else if (!venimosTablero)
                        mostrarAlertaRoscoCompletoEsperaOpo(d.aciertos, d.fallos);
                }
            }
            break;
        case Constantes::ESTADO_PARTIDA_TERMINADA:
            mostrarFinalEstado2();
            ponerBotonJugar(true);
            break;
        case Constantes::ESTADO_PARTIDA_RENDIDA:
        case Constantes::ESTADO_PARTIDA_CADUCADA: {
            const bool rendida = d.estado == Constantes::ESTADO_PARTIDA_RENDIDA;
            labelEstado->setString(T(rendida ? "caducada" : "cancelada"));
            mostrarAlertaConfirmacion("volver_jugar", "alerta_nueva_partida.png",
                                      rendida ? "partida_caducada" : "partida_cancelada", "");
            // onConfirmar starts a new match only for this tag or ACCION_REVANCHA; without it,
            // confirming the alert would do nothing. The rematch button below remains for a player
            // who dismisses it.
            accion = ACCION_NUEVA;
            ponerBotonJugar(true);
            break;
        }
        default:
            // Waiting for an opponent, or a state this client does not know: nothing to play, nobody to ring.
            break;
    }
}

// The rosco picture is used for a first play of round 5 and has no text of its own added here. A
// rematch takes the general button even in round 5, which is why revancha is tested first.
void PantallaPartida::ponerBotonJugar(bool revancha) {
    const DatosPartida& d = *datosPartida;
    if (!revancha && d.ronda > 4)
        btJugar = Piezas::imagen(this, "bt_jugar_rosco_01.png", {240, 121});
    else
        btJugar =
            Piezas::boton(this, "bt_jugar.png", {240, 121}, T(revancha ? "revancha" : "jugar"), 32, {240, 124});
}

// The muted bell is drawn but not kept in btCampana, so it never becomes a touch target.
void PantallaPartida::ponerCampana(bool suena) {
    eng::Sprite* campana = Piezas::imagen(this, suena ? "bt_campana.png" : "bt_campana_off.png", {334, 35}, 1);
    btCampana = suena ? campana : nullptr;
}

// Reads ganador as 0 for a draw and the player's own id for a win; any other value, -1 included,
// takes the losing branch. That is why ponerEstado checks for -1 before calling this in a started
// match. A draw plays no sound.
void PantallaPartida::mostrarFinalEstado2() {
    const DatosPartida& d = *datosPartida;
    if (labelEstado) labelEstado->setString("");
    if (d.ganador == 0) {
        Piezas::imagen(this, "alerta_empate_partida.jpg", {240, 400});
    } else if (d.ganador == usuarioActual()) {
        Piezas::imagen(this, "alerta_ganar_partida.jpg", {240, 400});
        Sonidos::sonarPartidaGanada();
    } else {
        Piezas::imagen(this, "alerta_perder_partida.jpg", {240, 400});
        Sonidos::sonarPartidaPerdida();
    }
    // Photo and frame get the same absolute position, so they stay aligned.
    for (eng::Node* n : avatarPropio) n->setPosition({90, 380});
    for (eng::Node* n : avatarContrincante) n->setPosition({390, 380});
    if (labelTu) labelTu->setPosition({85, 300});
    if (labelNombreContrincante) labelNombreContrincante->setPosition({385, 300});
    Piezas::etiqueta(this, fmt::format("Aciertos: {}", d.aciertos), BOLD, 30, {90, 260});
    Piezas::etiqueta(this, fmt::format("Fallos: {}", d.fallos), BOLD, 30, {90, 220});
    Piezas::etiqueta(this, fmt::format("Aciertos: {}", d.aciertosCon), BOLD, 30, {390, 260});
    Piezas::etiqueta(this, fmt::format("Fallos: {}", d.fallosCon), BOLD, 30, {390, 220});
}

// btJugar and btCampana may be null after some states, so they are added only when present. The
// other buttons come from ponerElementos, which has to run first.
void PantallaPartida::escucharBotones() {
    std::vector<eng::Node*> botones{btVolver, btChat};
    if (btJugar) botones.push_back(btJugar);
    botones.insert(botones.end(), {btAmigo, btRefrescar, btCompartir, btSonido});
    const DatosPartida& d = *datosPartida;
    if (btCampana && d.estado == Constantes::ESTADO_PARTIDA_INICIADA && d.tuturno != 1)
        botones.push_back(btCampana);
    Piezas::escucharBotones(botones, [this](eng::Node* boton, eng::Touch*) { return tocar(boton); });
}

// Prepares a rebuild from scratch. The chat is closed while its nodes still exist; then the
// children go and the pointers to them are nulled, since they would dangle. Popup and overlay were
// children too, so their flags must drop, or tocar would refuse every touch on the new view.
// trampasEnCamino_ is kept: a play already on its way must not be sent again.
void PantallaPartida::vaciarPantalla() {
    if (chatAbierto) cerrarChat();
    removeAllChildren();
    hayPopup = false;
    hayCargando = false;
    capaCargando = nullptr;
    fondoAlerta = nullptr;
    ventanaAlerta = nullptr;
    btCerrar = btComodin = btVolverChat = btMolestar = btConfirmar = nullptr;
    cabeceraCompartir = nullptr;
    btVolver = btRefrescar = btSonido = btAmigo = btCompartir = btChat = btJugar = btCampana = nullptr;
    labelEstado = labelTu = labelNombreContrincante = nullptr;
    avatarPropio.clear();
    avatarContrincante.clear();
    vistaReducida_.clear();
}

// Used instead of vaciarPantalla when the saved play is accepted, because a reload may be waiting
// under its overlay at that moment.
void PantallaPartida::quitarVistaReducida() {
    for (eng::Node* n : vistaReducida_) n->removeFromParentAndCleanup(true);
    vistaReducida_.clear();
    btVolver = btRefrescar = nullptr;
}

// ---- the full-screen ad

void PantallaPartida::mirarPublicidad() {
    // When an ad is due, taps go off and two independent actions start. One gives taps back after
    // PAUSA_PUBLICIDAD whatever the ad does; the other, with a delay of 0, asks for the ad from
    // the action queue, after the build has finished. Touches stay blocked beyond the pause while
    // the ad's overlay is up, as tocar checks both.
    if (!PublicidadAdmob::tocaMostrarPublicidadCompleta()) return;
    dejamosPulsarPartida = false;
    runAction(eng::Sequence::create(eng::DelayTime::create(PAUSA_PUBLICIDAD),
                                    eng::CallFuncN::create([this](eng::Node* n) { dejarPulsarPartida(n); })));
    runAction(eng::Sequence::create(eng::DelayTime::create(0),
                                    eng::CallFuncN::create([this](eng::Node* n) { ponerPublicidadCompleta(n); })));
}

void PantallaPartida::ponerPublicidadCompleta(eng::Node*) {
    mostrarCargando();
    PublicidadAdmob::pedirPublicidadCompleta(this, datosPartida ? datosPartida->ordenPublicidad : "");
}

void PantallaPartida::dejarPulsarPartida(eng::Node*) {
    dejamosPulsarPartida = true;
}

// Restarts the ad cadence by resetting the counter. It does not touch dejamosPulsarPartida, which
// the timer of mirarPublicidad restores.
void PantallaPartida::resetearPubliCompleta(eng::Node*, const eng::Value&) {
    ocultarCargando();
    PuentePlataforma::quitarSelectoresGrupo(PublicidadAdmob::GRUPO_PUBLI);
    BDLocal::resetearPubliCompleta();
}

// Without an ad there is nothing to wait for, so taps return before the timer ends. The counter is
// not reset here.
void PantallaPartida::publicidadNoCargada(eng::Node*, const eng::Value&) {
    dejamosPulsarPartida = true;
    ocultarCargando();
    PuentePlataforma::quitarSelectoresGrupo(PublicidadAdmob::GRUPO_PUBLI);
}

// ---- requests and replies

eng::RefPtr<Partidas> PantallaPartida::peticionPartida(const std::string& id, const char* accionServidor) {
    auto partidas = eng::RefPtr<Partidas>::adopt(new Partidas());
    partidas->setIdPartida(id.c_str());
    partidas->setIdUsuario(usuarioActual());
    partidas->setAccion(accionServidor);
    return partidas;
}

// The bean is serialized during this call, so it need not outlive it; callers pass temporaries or
// local objects. Requests sent this way share the screen's handlers, and the weak binding means a
// pending request does not keep the screen alive.
void PantallaPartida::enviar(BaseBean& bean,
                             void (PantallaPartida::*manejador)(eng::HttpClient*, eng::HttpResponse*)) {
    HacerPeticion::peticion(bean.serialize(),
                            eng::bindWeak(this, [manejador](PantallaPartida* p, eng::HttpClient* c,
                                                            eng::HttpResponse* r) { (p->*manejador)(c, r); }));
}

void PantallaPartida::pedirInfoPartida() {
    enviar(*peticionPartida(idPartida, Constantes::ACCION_INFO_PARTIDA), &PantallaPartida::recibirDatosPartida);
}

void PantallaPartida::mandarTerminarPartida() {
    enviar(*peticionPartida(datosPartida->idPartida, Constantes::ACCION_ROSCO_VISTO_ACABAR_PARTIDA),
           &PantallaPartida::recibirTerminarPartida);
}

// Answers both the id entry and the refresh button. A failure is resent until the limit shared
// with recibirDatosTrampas is reached, then shown as an alert. The old view is emptied only after
// a good reply, so a failed refresh leaves the screen as it was.
void PantallaPartida::recibirDatosPartida(eng::HttpClient*, eng::HttpResponse* response) {
    ocultarCargando();
    auto partidas = eng::RefPtr<Partidas>::adopt(new Partidas());
    try {
        Utilidades::recibirDatos(response, partidas.get(), true);
    } catch (const ErrorServidor&) {
        if (Utilidades::hayQueReenviar(reintentos, Utilidades::Reenvio::MientrasMenorQue21)) {
            // The overlay came down at the top of this handler, so each resend has to raise it
            // again.
            mostrarCargando();
            pedirInfoPartida();
        } else {
            mostrarAlerta(partidas->getMensaje().c_str(), "");
        }
        return;
    }
    vaciarPantalla();
    tomarPartida(*partidas);
    idPartida = datosPartida->idPartida;
    ponerDatosPartida(false);
}

void PantallaPartida::enviarJugadaGuardada() {
    // The play is done once the server has it, whether or not this screen still lives to see the reply.
    const std::string id = datosPartida->idPartida;
    auto callback = [pantalla = eng::WeakRef<PantallaPartida>(this), id](eng::HttpClient* c,
                                                                         eng::HttpResponse* r) {
        auto partidas = eng::RefPtr<Partidas>::adopt(new Partidas());
        bool aceptada = false;
        try {
            // A refused reply throws and leaves aceptada false, so the play stays stored and can
            // be sent again.
            aceptada = Utilidades::recibirDatos(r, partidas.get(), false);
        } catch (const ErrorServidor&) {
        }
        // Must come before the handler below: that one rebuilds the screen, and jugadaPendiente
        // would still find the play, show the reduced view again and send a second copy.
        if (aceptada) JugadaGuardada::borrar(id);
        if (PantallaPartida* p = pantalla.get()) p->recibirDatosTrampas(c, r);
    };
    // Holds whether a request really went out; a false here lets a later build or resend try
    // again.
    trampasEnCamino_ = JugadaGuardada::enviar(id, callback);
}

void PantallaPartida::recibirDatosTrampas(eng::HttpClient*, eng::HttpResponse* response) {
    // Cleared before anything else, since this reply ends the request in flight and a resend sets
    // it anew.
    trampasEnCamino_ = false;
    // Takes down the overlay only if a resend raised it. One raised by recargar belongs to that
    // request and waits for its own reply.
    if (cargandoTrampas_) {
        cargandoTrampas_ = false;
        ocultarCargando();
    }
    auto partidas = eng::RefPtr<Partidas>::adopt(new Partidas());
    try {
        Utilidades::recibirDatos(response, partidas.get(), true);
    } catch (const ErrorServidor&) {
        const std::string mensaje = partidas->getMensaje();
        if (mensaje == ERROR_INFO_PARTIDA) {
            Pantallas::ir(Pantallas::principal());
            return;
        }
        if (Utilidades::hayQueReenviar(reintentos, Utilidades::Reenvio::MientrasMenorQue21)) {
            // Remembers whether someone else's overlay was already up. If so, cargandoTrampas_
            // stays false and the next reply leaves that overlay alone.
            const bool cargaba = hayCargando;
            mostrarCargando();
            cargandoTrampas_ = !cargaba;
            enviarJugadaGuardada();
            // When the resend could not go out no reply will come, so the overlay raised for it is
            // undone and the alert below is shown.
            if (trampasEnCamino_) return;
            if (cargandoTrampas_) ocultarCargando();
            cargandoTrampas_ = false;
        }
        mostrarAlerta(mensaje.c_str(), "");
        return;
    }
    quitarVistaReducida();
    tomarPartida(*partidas);
    ponerDatosPartida(false);
}

void PantallaPartida::tomarPartida(Partidas& respuesta) {
    // Read before the record is replaced, as the assignment below releases the old one. After the
    // id entry there is no old record and the value is false, which makes salir go to the main
    // screen.
    const bool volverTerminadas = datosPartida && datosPartida->volverTerminadas;
    datosPartida = eng::RefPtr<DatosPartida>::adopt(Partidas::getDatosListas(respuesta.documento()));
    datosPartida->volverTerminadas = volverTerminadas;
}

void PantallaPartida::recibirTerminarPartida(eng::HttpClient*, eng::HttpResponse*) {
    // Nothing to read; the loading overlay belongs to whatever raised it.
}

// ---- touches and the back key

bool PantallaPartida::tocar(eng::Node* boton) {
    // One gate for all the buttons, so popups, the overlay and the ad pause block them alike.
    // False tells the listener that the touch was not used.
    if (hayPopup || hayCargando || !dejamosPulsarPartida) return false;
    // The comparison comes first for a reason: in the reduced view btChat is null and must not be
    // dereferenced.
    if (boton == btChat && !btChat->isVisible()) return false;
    if (boton == btVolver)
        salir();
    else if (boton == btRefrescar)
        recargar();
    else if (boton == btChat)
        mostrarChat(datosPartida->idContrincante);
    else if (boton == btAmigo)
        tocarAmigo();
    else if (boton == btCompartir)
        compartirPantalla({240, 95}, 0);
    else if (boton == btJugar)
        tocarJugar();
    else if (boton == btSonido)
        tocarSonido();
    else if (boton == btCampana)
        tocarCampana();
    else
        return false;
    return true;
}

void PantallaPartida::salir() {
    Pantallas::ir(datosPartida && datosPartida->volverTerminadas ? Pantallas::terminadas(false)
                                                                 : Pantallas::principal());
}

// Sends "info_partida" for the match shown; recibirDatosPartida then rebuilds everything. The
// overlay blocks a second tap meanwhile. reintentos is not reset, so earlier resends still count.
void PantallaPartida::recargar() {
    Utilidades::animacionBoton(btRefrescar);
    PuentePlataforma::enviarMensaje("quitarNotificacionesPartida",
                                    eng::ValueMap{{"idPartida", datosPartida->idPartida}});
    mostrarCargando();
    idPartida = datosPartida->idPartida;
    pedirInfoPartida();
}

void PantallaPartida::teclaAtrasPartida(Entrada forma) {
    // The key is ignored while a request holds the overlay, as touches are.
    if (hayCargando) return;
    if (!hayPopup) {
        // The id entry always goes to the main screen; the record entry by its record, once taps are back.
        if (forma == Entrada::Id)
            Pantallas::ir(Pantallas::principal());
        else if (dejamosPulsarPartida)
            salir();
        return;
    }
    if (forma == Entrada::Registro && !dejamosPulsarPartida) return;
    // A popup already on its way out is left alone, so pressing the key again does not close it
    // twice.
    if (ventanaAlerta && !cerrando(ventanaAlerta)) cerrarAlerta(CIERRE_CANCELAR);
}
