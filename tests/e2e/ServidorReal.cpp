// The fixture of the end-to-end screen tests.
#include "tests/e2e/ServidorReal.h"

#include <chrono>
#include <future>
#include <mutex>
#include <set>
#include <vector>

#include <rapidjson/document.h>

#include "account/PantallaMenu.h"
#include "app/Options.h"
#include "app/Runner.h"
#include "app/Settings.h"
#include "core/BDLocal.h"
#include "core/JugadaGuardada.h"
#include "core/Pantallas.h"
#include "lobby/PantallaNuevaPartida.h"
#include "lobby/PantallaPrincipal.h"
#include "engine/base/Log.h"
#include "engine/net/CurlTransport.h"
#include "tests/e2e/ClienteReal.h"
#include "tests/support/TestEnvironment.h"

namespace test {

// libcurl's transport, waited on: `start` returns once the transfer has ended, so the reply is posted before
// the frame that sent the request is over. The read time-out is cut to a second (the time-outs are the game's
// business, not the test's length). Nothing goes past the local server: any other address fails at once.
class ServidorReal::RedEsperada : public eng::HttpTransport {
public:
    static constexpr int kLecturaMaxima = 1;

    explicit RedEsperada(std::string base) : base_(std::move(base)) {}

    void start(const eng::RefPtr<eng::HttpRequest>& request, std::function<void(eng::HttpResult)> done) override {
        // rfind with position 0 is a plain prefix test. A request that fails it is answered on the
        // spot and leaves no entry in acciones_ or rechazos_, so the counters cover only what was
        // meant for the local server.
        if (request->url().rfind(base_, 0) != 0) {
            done({false, 0, "", "not the local server"});
            return;
        }
        {
            // The action is noted before the transfer, so a request that later fails or times out
            // still counts as sent. A body that isn't a JSON object, or has no string "accion", is
            // kept as an empty string. The block ends the lock before the long wait below, leaving
            // the getters free meanwhile.
            rapidjson::Document cuerpo;
            cuerpo.Parse(request->requestData().c_str());
            const bool conAccion = cuerpo.IsObject() && cuerpo.HasMember("accion") && cuerpo["accion"].IsString();
            std::lock_guard lock(mutex_);
            acciones_.push_back(conAccion ? cuerpo["accion"].GetString() : "");
        }
        // The time-out is changed on a copy, so the request the game holds keeps its own values.
        auto copia = eng::RefPtr<eng::HttpRequest>::adopt(new eng::HttpRequest());
        copia->setUrl(request->url());
        copia->setRequestType(request->requestType());
        copia->setRequestData(request->requestData().data(), request->requestData().size());
        // A cap, not a fixed value: a read time-out of 30 becomes 1, while a shorter one stays as
        // it is.
        copia->setTimeouts(request->connectTimeout(), std::min(request->readTimeout(), kLecturaMaxima));
        std::promise<eng::HttpResult> fin;
        std::future<eng::HttpResult> resultado = fin.get_future();
        // The callback holds fin by reference. That works because resultado.get() keeps this
        // function, and so fin, alive until the result has been set; the transport must therefore
        // call back on failure too, or the wait would not end.
        curl_.start(copia, [&fin](eng::HttpResult r) { fin.set_value(std::move(r)); });
        eng::HttpResult r = resultado.get();
        // Noted before done() runs, for two reasons: r is moved away on the next line, and a test
        // that sees the reply handled must already find its refusal or token here.
        anotarRespuesta(r.body);
        done(std::move(r));
    }

    std::vector<std::string> acciones() const {
        std::lock_guard lock(mutex_);
        return acciones_;
    }
    std::vector<std::string> rechazos() const {
        std::lock_guard lock(mutex_);
        return rechazos_;
    }
    std::string ultimoToken() const {
        std::lock_guard lock(mutex_);
        return ultimoToken_;
    }

private:
    // A refusal's message, and a token the reply gives: a sign-in's "token" or a renewal's "newToken".
    void anotarRespuesta(const std::string& cuerpo) {
        rapidjson::Document d;
        d.Parse(cuerpo.c_str());
        // An empty or non-JSON body, as after a failed transfer, changes nothing: it is not
        // counted as a refusal and the last token stays.
        if (!d.IsObject()) return;
        // Gives an empty string for a member that is missing or not a string, so the lines below
        // need no checks of their own.
        const auto texto = [&](const char* nombre) {
            auto it = d.FindMember(nombre);
            return it != d.MemberEnd() && it->value.IsString() ? std::string(it->value.GetString()) : "";
        };
        std::lock_guard lock(mutex_);
        // Only the string "true" counts as accepted. A reply without "correcto", or with a JSON
        // boolean there, is stored as a refusal, with an empty text if it has no "mensaje".
        if (texto("correcto") != "true") rechazos_.push_back(texto("mensaje"));
        // A renewal wins over a sign-in when a reply carries both. Replies with neither leave
        // ultimoToken_ as it was.
        const std::string token = texto("newToken").empty() ? texto("token") : texto("newToken");
        if (!token.empty()) ultimoToken_ = token;
    }

    const std::string base_;
    // Guards the two lists and the token below. It is mutable so that the const getters can lock
    // it; they return copies, which stay valid after the lock is released.
    mutable std::mutex mutex_;
    std::vector<std::string> acciones_;
    std::vector<std::string> rechazos_;
    std::string ultimoToken_;
    eng::CurlTransport curl_;
};

ServidorReal::ServidorReal() = default;
ServidorReal::~ServidorReal() = default;

// Counts exact matches by adding each comparison as 0 or 1. An empty argument counts the requests
// whose body had no readable action. Needs red_, so it works only between SetUp and TearDown.
int ServidorReal::enviadas(const std::string& accion) const {
    int n = 0;
    for (const std::string& a : red_->acciones()) n += a == accion;
    return n;
}

// The whole message must match, not a part of it. An empty argument counts refusals that came
// without a text.
int ServidorReal::rechazadasCon(const std::string& mensaje) const {
    int n = 0;
    for (const std::string& m : red_->rechazos()) n += m == mensaje;
    return n;
}

std::string ServidorReal::ultimoToken() const {
    return red_->ultimoToken();
}

void ServidorReal::SetUp() {
    PantallaTest::SetUp();
    srv::ServerConfig config;
    // Port 0 lets the system pick a free port, so the addresses below can be asked for only after
    // start().
    config.port = 0;
    config.dataDir = writableFolder() + "/servidor";
    config.quiet = true;
    // Few hashing rounds keep sign-ins quick, and with no robot delay a single tick in moverRobots
    // is enough for a robot to act.
    config.game.passwordIterations = 2;
    config.game.robotDelayMs = 0;
    servidor = std::make_unique<srv::GameServer>(config);
    servidor->start();

    app::Options opciones;
    opciones.assets = GAME_ASSETS_DIR;
    opciones.settings = {{app::Settings::kServer, servidor->url("/peticion.php")},
                         {app::Settings::kCompanionServer, servidor->url("/aviso_tarun.php")},
                         {app::Settings::kCaBundle, servidor->certificate().caBundle},
                         {app::Settings::kDataDir, writableFolder()}};
    std::string error;
    // On failure this leaves SetUp with red_ still null. googletest then skips the test body but
    // still runs TearDown, which needs only servidor.
    ASSERT_TRUE(app::configure(opciones, error)) << error;
    // Both addresses configured above come from the same server and begin with this base, so they
    // pass the prefix test in RedEsperada::start.
    red_ = std::make_shared<RedEsperada>(servidor->url("/"));
    eng::HttpClient::shared().setTransport(red_);
}

void ServidorReal::TearDown() {
    // Read first, while the server still exists; it is destroyed at the end of this method.
    EXPECT_EQ(servidor->unknownMembers(), (std::map<std::string, int>{})) << "the game sent only members it should";
    // The transport goes first: its open connections would hold the server's stop for their keep-alive.
    eng::HttpClient::destroyShared();
    // The shared client held the transport as well, so both owners have to let go before its
    // connections close.
    red_.reset();
    servidor.reset();
}

bool ServidorReal::registrado(const std::string& linea) {
    return eng::LogSink::instance().contains(linea);
}

bool ServidorReal::entrarComoInvitado() {
    if (!abrirEscena(Pantallas::entrada())) return false;
    h.tap(eng::Vec2(240, 450));  // the guest row
    // The wait comes first: the guest flag and the user id are read from the local store only once
    // the main screen has its lists, when the sign-in is done.
    return principalConListas() && BDLocal::getBoolForKey(BDLocal::BD_LOCAL_SOY_INVITADO) && idUsuario() > 0;
}

// Looks the screen up again on every poll, since a screen change would leave an older pointer
// stale. Gives null if the lists are not loaded and tappable within the limit, so callers must
// check.
PantallaPrincipal* ServidorReal::principalConListas() {
    PantallaPrincipal* p = nullptr;
    const bool cargada = hastaQue(
                             [&] {
                                 p = pantalla<PantallaPrincipal>();
                                 // Taps stay off for a second after a full-screen ad.
                                 return p && p->partidas && !p->hayCargando && p->dejamosPulsarPartida;
                             },
                             5)
                             .has_value();
    return cargada ? p : nullptr;
}

// Finds a row by the match data attached to it. Items without such data, such as anything else in
// the list, are skipped by the dynamic_cast; the static_cast relies on every item that does carry
// it being a button.
eng::Button* ServidorReal::filaDe(const eng::ListView* lista, const std::string& idPartida) {
    if (!lista) return nullptr;
    for (eng::Node* n : lista->getItems()) {
        auto* datos = dynamic_cast<DatosPartida*>(n->getUserObject());
        if (datos && datos->idPartida == idPartida) return static_cast<eng::Button*>(n);
    }
    return nullptr;
}

void ServidorReal::tocarFila(eng::ListView* lista, eng::Button* fila) {
    ASSERT_NE(fila, nullptr) << "no such row";
    // Scrolls the row's top edge to the top of the view: in a container 1000 high, a row whose
    // maxY is 700 needs an offset of 300. The step lets the new offset take effect before the
    // row's place on screen is worked out for the tap.
    lista->setScrollOffset(lista->getInnerContainerSize().height - fila->getBoundingBox().maxY());
    h.step();
    h.tap(fila->convertToWorldSpace({60, fila->getContentSize().height / 2}));
}

PantallaTerminadas* ServidorReal::terminadasCon(const std::string& idPartida) {
    PantallaPrincipal* principal = principalConListas();
    if (!principal) return nullptr;
    h.tap(principal->btOpciones);
    if (!hastaQue([&] { return pantalla<PantallaMenu>() != nullptr; }, 2)) {
        ADD_FAILURE() << "no options menu";
        return nullptr;
    }
    captura("e2e_menu");
    h.tap(eng::Vec2(240, 350));  // its finished-matches row
    PantallaTerminadas* terminadas = nullptr;
    const bool vino = hastaQue(
                          [&] {
                              terminadas = pantalla<PantallaTerminadas>();
                              // Waits for the wanted row as well as for the screen, so a non-null
                              // result means filaDe will find the match.
                              return terminadas && !terminadas->hayCargando &&
                                     filaDe(terminadas->listaPartidas, idPartida);
                          },
                          5)
                          .has_value();
    if (!vino) return nullptr;
    captura("e2e_terminadas");
    return terminadas;
}

// Reads only the matches waiting for the player. A null screen or one without lists gives an empty
// set through the loop's own condition.
std::set<std::string> ServidorReal::idsMiTurno(const PantallaPrincipal* p) {
    std::set<std::string> ids;
    for (int i = 0; p && p->partidas && i < p->partidas->countListaJugadasMias(); ++i) {
        auto datos = eng::RefPtr<DatosPartida>::adopt(
            Partidas::getDatosListas(p->partidas->elementoLista("listaJugadasMias", i)));
        ids.insert(datos->idPartida);
    }
    return ids;
}

std::string ServidorReal::partidaAleatoria() {
    if (!pantalla<PantallaPrincipal>() && !abrirEscena(Pantallas::principal())) return "";
    PantallaPrincipal* p = principalConListas();
    if (!p) return "";
    // Taken before anything is tapped, because the new match is recognised by comparison: with "7"
    // and "9" here and "7", "9" and "12" after the refresh, the result is "12".
    const std::set<std::string> antes = idsMiTurno(p);
    // The new-match menu, and its random-opponent row.
    h.tap(p->btNuevaPartida);
    PantallaNuevaPartida* menu = nullptr;
    if (!hastaQue([&] { return (menu = pantalla<PantallaNuevaPartida>()) != nullptr; }, 2)) {
        ADD_FAILURE() << "the new-match menu never opened";
        return "";
    }
    captura("e2e_nueva_partida");
    h.tap(h.findByImage(menu, "bt_aleatorio.png"));
    if (!hastaQue([&] { return pantalla<PantallaPrincipal>() != nullptr; }, 5)) {
        ADD_FAILURE() << "the random opponent's reply never led back to the main screen";
        return "";
    }
    // A robot takes the match; the refresh button shows it on the player's turn.
    moverRobots();
    p = principalConListas();
    if (!p) return "";
    h.tap(p->btRefrescar);
    p = principalConListas();
    for (const std::string& id : idsMiTurno(p))
        if (!antes.count(id)) return id;
    ADD_FAILURE() << "no new match on the player's turn";
    return "";
}

// Asks the server directly, without a screen. A refused request gives a null pointer, which
// callers have to check.
eng::RefPtr<DatosPartida> ServidorReal::leerPartida(const std::string& idPartida) {
    auto info = enviar<Partidas>(pedirPartida(idPartida));
    if (info->error) return {};
    return eng::RefPtr<DatosPartida>::adopt(Partidas::getDatosListas(info->respuesta->documento()));
}

srv::Match ServidorReal::enServidor(const std::string& idPartida) {
    srv::Match m;
    servidor->withGame([&](srv::Game& g) {
        // The match is copied out inside the callback, so the result can be used once access to
        // the game has ended. An unknown id leaves a default Match; an id that isn't a number
        // makes stoll throw.
        if (auto cargada = g.loadMatch(std::stoll(idPartida))) m = *cargada;
    });
    return m;
}

void ServidorReal::moverRobots() {
    servidor->withGame([](srv::Game& g) { g.tick(); });
}

// The keys are indexed from a to z, so "C" becomes "c" and taps teclas[2]. Any other byte, such as
// those of an accented letter, is skipped.
void ServidorReal::teclear(MiniJuego_0_BASE* r, const std::string& palabra) {
    for (char c : palabra) {
        const char l = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (l >= 'a' && l <= 'z') h.tap(r->teclas[static_cast<size_t>(l - 'a')]);
    }
}

MiniJuego_0_BASE* ServidorReal::abrirMinijuego(DatosPartida* datos) {
    // Rounds count from 1 and the list from 0, so round 3 reads entry 2. at() throws if the round
    // has no minigame; jugarHasta calls this only for rounds up to 4.
    const int tipo = std::stoi(datos->minijuegos.at(static_cast<size_t>(datos->ronda - 1)));
    if (!abrirEscena(Pantallas::minijuego(tipo, datos))) return nullptr;
    auto* r = pantalla<MiniJuego_0_BASE>();
    if (!r || !hastaQue([&] { return r->juegoActivo; }, 10)) {
        ADD_FAILURE() << "minigame " << tipo << " never started";
        return nullptr;
    }
    captura("e2e_minijuego_" + std::to_string(tipo));
    return r;
}

void ServidorReal::jugar(MiniJuego_0_BASE* r) {
    // Only minigame 1 is really played, with one correct word worth 2 points. The others are left
    // to run out, and terminarMinijuego then checks whatever puntos they ended with.
    if (r->numJuego != 1) return;
    teclear(r, r->palabraCorrecta);
    EXPECT_EQ(r->puntos, 2);
}

// Everything about r is checked before the green button is tapped, since that tap brings the match
// screen in its place. Callers must not use r afterwards. A failed ASSERT only leaves this helper,
// so they also have to look at HasFatalFailure.
void ServidorReal::terminarMinijuego(MiniJuego_0_BASE* r, const std::string& idPartida, int ronda) {
    ASSERT_TRUE(hastaQue([&] { return r->hayPopup && r->ventanaAlerta; }, 100)) << "no end of round";
    asentarPopup(r);
    ASSERT_NE(h.findByText(r->ventanaAlerta, "Mini juego acabado, has conseguido ¡" + std::to_string(r->puntos) +
                                                 " segundos!"),
              nullptr);
    captura("e2e_minijuego_" + std::to_string(r->numJuego) + "_fin");
    // Index 0 holds this player's results, and ronda counts from 1.
    EXPECT_EQ(enServidor(idPartida).seconds[0][ronda - 1], r->puntos) << "the server has the round's seconds";
    EXPECT_EQ(JugadaGuardada::leer(idPartida), "") << "the saved play is done";
    h.tap(h.findByImage(r->ventanaAlerta, "bt_verde.png"));
    EXPECT_TRUE(hastaQue([&] { return pantalla<PantallaPartida>() != nullptr; }, 2)) << "no match screen";
}

PantallaTablero* ServidorReal::abrirRosco(DatosPartida* datos) {
    if (!abrirEscena(Pantallas::tablero(datos, false))) return nullptr;
    auto* t = pantalla<PantallaTablero>();
    if (!t || !hastaQue([&] { return t->juegoActivo; }, 10)) {
        ADD_FAILURE() << "the rosco never started";
        return nullptr;
    }
    captura("e2e_rosco");
    // One right answer is enough to have a hit to compare with the server in terminarRosco; the
    // rest of the rosco is left to end by itself.
    teclear(t, t->palabraActual);
    h.tap(t->btValidar);
    EXPECT_TRUE(hastaQue([&] { return t->aciertos == 1; }, 5));
    return t;
}

void ServidorReal::terminarRosco(PantallaTablero* t, const std::string& idPartida) {
    ASSERT_TRUE(hastaQue([&] { return t->roscoTerminado; }, 400)) << "the rosco never ended";
    EXPECT_NE(h.findByText(t, "RESULTADOS"), nullptr);
    captura("e2e_rosco_fin");
    const srv::Match m = enServidor(idPartida);
    EXPECT_EQ(m.hits[0], t->aciertos);
    EXPECT_EQ(m.misses[0], t->fallos);
    EXPECT_EQ(JugadaGuardada::leer(idPartida), "");
}

PantallaPartida* ServidorReal::partidaConDatos() {
    PantallaPartida* pp = nullptr;
    const bool lista = hastaQue(
                           [&] {
                               pp = pantalla<PantallaPartida>();
                               return pp && pp->datosPartida && !pp->hayCargando && pp->dejamosPulsarPartida &&
                                      pp->btVolver;
                           },
                           5)
                           .has_value();
    return lista ? pp : nullptr;
}

// The match screen also turns up in a search for this base type, so it has to be left out. A rosco
// does pass, which lets jugarDesdePartida use this for all rounds.
MiniJuego_0_BASE* ServidorReal::rondaEnCurso() const {
    for (MiniJuego_0_BASE* r : h.findAllOfType<MiniJuego_0_BASE>())
        if (!dynamic_cast<PantallaPartida*>(r)) return r;
    return nullptr;
}

PantallaPartida* ServidorReal::jugarDesdePartida() {
    PantallaPartida* pp = partidaConDatos();
    // Each pass plays one round or waits for the robot, and 30 passes stop a match that makes no
    // progress. A null pp also ends the loop and reaches the failure below.
    for (int paso = 0; pp && paso < 30 && !::testing::Test::HasFatalFailure(); ++paso) {
        // Holds its own reference, because the screen that owns the data goes away when the round
        // opens.
        const eng::RefPtr<DatosPartida> datos = pp->datosPartida;
        const std::string id = datos->idPartida;
        if (datos->ganador != -1) return pp;
        if (datos->tuturno != 1) {
            moverRobots();
            h.tap(pp->btRefrescar);
            pp = partidaConDatos();
            continue;
        }
        const int ronda = datos->ronda;
        captura("e2e_partida_ronda_" + std::to_string(ronda));
        h.tap(pp->btJugar);
        MiniJuego_0_BASE* r = nullptr;
        // Each minigame's tutorial the first time, the rosco's every time: closing it opens the round.
        const bool abierta = hastaQue(
                                 [&] {
                                     // Closing the tutorial and looking for the round share one
                                     // poll, as the tutorial may not appear. Clearing pp after the
                                     // tap keeps this branch from running again on a screen that
                                     // is being replaced.
                                     if (pp && pp->hayPopup && pp->ventanaAlerta) {
                                         asentarPopup(pp);
                                         captura("e2e_tutorial_ronda_" + std::to_string(ronda));
                                         h.tap(h.findByImage(pp->ventanaAlerta, "bt_verde.png"));
                                         pp = nullptr;  // the round replaces it
                                     }
                                     r = rondaEnCurso();
                                     return r && r->juegoActivo;
                                 },
                                 10)
                                 .has_value();
        if (!abierta) {
            ADD_FAILURE() << "round " << ronda << " never started";
            return nullptr;
        }
        if (ronda <= 4) {
            captura("e2e_minijuego_" + std::to_string(r->numJuego));
            jugar(r);
            terminarMinijuego(r, id, ronda);
        } else {
            // The cast rests on the round number: rounds 1 to 4 are minigames and the one after
            // them is the rosco.
            auto* t = static_cast<PantallaTablero*>(r);
            captura("e2e_rosco");
            teclear(t, t->palabraActual);
            h.tap(t->btValidar);
            EXPECT_TRUE(hastaQue([&] { return t->aciertos == 1; }, 5));
            terminarRosco(t, id);
            h.tap(h.findByImage(t, "bt_naranja.png"));  // back to the match screen, after the rosco
        }
        pp = partidaConDatos();
    }
    ADD_FAILURE() << "the match never got its result";
    return nullptr;
}

// Opens each round's scene from data read off the server instead of going through the match
// screen. Asked for round 3 of a new match, it plays rounds 1 and 2, with robot moves between, and
// returns the data.
eng::RefPtr<DatosPartida> ServidorReal::jugarHasta(const std::string& idPartida, int ronda) {
    for (int paso = 0; paso < 20; ++paso) {
        moverRobots();
        auto datos = leerPartida(idPartida);
        // Three outcomes share this return: a refused read (null), a match already decided, and
        // the wanted round or a later one on the player's turn. Callers must tell them apart.
        if (!datos || datos->ganador != -1 || (datos->tuturno == 1 && datos->ronda >= ronda)) return datos;
        // Still the robot's turn: the next pass ticks the game and reads the match again.
        if (datos->tuturno != 1) continue;
        if (datos->ronda <= 4) {
            MiniJuego_0_BASE* r = abrirMinijuego(datos.get());
            if (!r) return {};
            jugar(r);
            terminarMinijuego(r, idPartida, datos->ronda);
        } else {
            PantallaTablero* t = abrirRosco(datos.get());
            if (!t) return {};
            terminarRosco(t, idPartida);
        }
        if (::testing::Test::HasFatalFailure()) return {};
    }
    ADD_FAILURE() << "the match never reached round " << ronda;
    return {};
}

}  // namespace test
