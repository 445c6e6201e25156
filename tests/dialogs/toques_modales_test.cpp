// The touch rule of popups, the report popup, the chat and the loading overlay, over every screen that raises
// one, by class name: a quick tap and a half-second press on each button of the popup and on its body (over
// places where the screen beneath acts on a tap), and a press begun on a row before the popup opened and released
// under it. Only what the popup's own button does happens: no request, bridge message, sound, link or new scene
// comes from the screen beneath.
#include <fmt/format.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "account/PantallaAjustesUsuario.h"
#include "core/BDLocal.h"
#include "core/Constantes.h"
#include "core/DatosPartida.h"
#include "core/Pantallas.h"
#include "core/Pregunta.h"
#include "lobby/PantallaNuevaPartidaAmigosFB.h"
#include "lobby/PantallaNuevaPartidaBuscarUsu.h"
#include "lobby/PantallaPrincipal.h"
#include "match/MiniJuego_0_BASE.h"
#include "tests/support/PantallaTest.h"
#include "tests/support/TestEnvironment.h"

namespace {

using test::Harness;

// What a touch at a place does of its own, besides closing its popup: the requests (by "accion") and bridge
// messages it sends, whether it opens a link, and the screen it leads to (whose opening sends what it sends).
struct Propio {
    std::set<std::string> acciones;
    std::set<std::string> mensajes;
    bool enlace = false;
    const char* destino = nullptr;
};

// A place to touch: a popup's button, a place of its body, or a place where the screen beneath acts.
struct Sitio {
    std::string nombre;
    eng::Vec2 punto;
    Propio propio;
};

class ToquesModales;

// A popup as a screen raises it: up and settled, it hands back its buttons. `durante` runs halfway through a
// press on it (the overlay's reply comes and takes it away).
struct Popup {
    const char* nombre;
    std::function<std::vector<Sitio>(ToquesModales&, Alertas*)> abrir;
    std::function<void(Alertas*)> durante = nullptr;
};

// A screen that Pantallas opens: `abrir` opens it through its road with its content in and taking taps; `bajo`
// names the places where it acts on a tap, the rows of a list first (`filas` of them), which act on the release.
struct Pantalla {
    const char* clase;
    std::function<Alertas*(ToquesModales&)> abrir;
    std::function<std::vector<Sitio>(ToquesModales&, Alertas*)> bajo;
    size_t filas;
    std::vector<Popup> popups;
};

std::string partidaJson(const std::string& id, int ganador = -1) {
    return fmt::format(
        R"({{"idPartida":"{}","estado":"1","ganador":"{}","tuturno":1,"ronda":"2","idContrincante":"42",)"
        R"("nombreContrincante":"rival {}","jugador2":{{}},"dias":0,"horas":0,"minutos":5,"tipoPendiente":"-1",)"
        R"("chat":"0","fbContrincante":"","segundos1":["10","0","0","0"],"segundos2":["20","0","0","0"]}})",
        id, ganador, id);
}

std::string usuarios(const char* lista) {
    std::string json = std::string(R"({"correcto":"true",")") + lista + R"(":[)";
    for (int i = 1; i <= 6; ++i)
        json += fmt::format(R"({}{{"idUsuario":"{}","nombre":"Usuario {}"}})", i > 1 ? "," : "", 10 + i, i);
    return json + "]}";
}

void preguntas(eng::RefVector<Pregunta>& lista, const std::vector<std::string>& palabras) {
    for (size_t k = 0; k < palabras.size(); ++k)
        lista.pushBack(
            eng::RefPtr<Pregunta>::adopt(new Pregunta(static_cast<int>(k), std::string(1, palabras[k][0]),
                                                      "Definicion " + std::to_string(k), palabras[k], 1))
                .get());
}

// A started match on my turn in round 2, with the words of every round and of the rosco.
eng::RefPtr<DatosPartida> partidaCompleta() {
    auto d = eng::RefPtr<DatosPartida>::adopt(new DatosPartida());
    d->idPartida = "p-7";
    d->estado = 1;
    d->tuturno = 1;
    d->ronda = 2;
    d->idContrincante = 977;
    d->nombreContrincante = "Begoña";
    d->segundos1 = {"12", "7", "0", "0"};
    d->segundos2 = {"9", "15", "20", "0"};
    d->minijuegos = {"5", "3", "1", "6"};
    const std::vector<std::string> diez = {"gato",  "perro", "sol",   "ventana", "mesa",
                                           "libro", "casa",  "arbol", "nube",    "silla"};
    d->temaJuego1 = d->temaJuego3 = "Cosas";
    d->palabrasJuego1 = diez;
    d->palabrasJuego3 = diez;
    preguntas(d->juego4, diez);
    preguntas(d->juego6, {"sol", "mar", "pan", "luz", "ola", "rio", "mesa", "casa", "gato"});
    for (int k = 1; k <= 12; ++k) {
        d->palabrasJuego5.push_back("palabra " + std::to_string(k));
        d->sinonimosJuego5.push_back("sinonimo " + std::to_string(k));
    }
    std::vector<std::string> rosco;
    for (char c = 'a'; c < 'a' + 24; ++c) rosco.push_back(std::string(1, c) + "xyz");
    preguntas(d->rosco, rosco);
    return d;
}

class ToquesModales : public test::PantallaTest, public ::testing::WithParamInterface<Pantalla> {
public:
    using PantallaTest::asentarPopup;
    using PantallaTest::aterrizar;
    using PantallaTest::h;
    using PantallaTest::hastaQue;

    // The match a screen of this table was opened on.
    eng::RefPtr<DatosPartida> datos;

    void SetUp() override {
        PantallaTest::SetUp();
        iniciarSesion();
        BDLocal::setStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO, "Ana");
        BDLocal::setStringForKey(BDLocal::BD_LOCAL_ID_FB, "fb-1001");
        BDLocal::setTrueForKey("TUTORIAL_3");
        java->answer(
            "amigosFB", PantallaNuevaPartidaAmigosFB::RESPUESTA_AMIGOS,
            eng::ValueMap{{"amigos", eng::ValueVector{eng::ValueMap{{"id", "fb-11"}, {"name", "Eva"}},
                                                      eng::ValueMap{{"id", "fb-22"}, {"name", "Luis"}},
                                                      eng::ValueMap{{"id", "fb-33"}, {"name", "Sara"}}}}});
    }

    // The screen of that road, opened anew: what an earlier one left on its way ends first (as failed
    // transfers), and no prompt, ad or update offer comes in between.
    template <class P = Alertas>
    P* abrirPantalla(const std::function<eng::Scene*()>& camino) {
        soltarPendientes();
        BDLocal::setIntForKey("PUNTUAR_APP", -1);
        BDLocal::setIntForKey("ACTUALIZAR_APP", 100);
        BDLocal::setIntForKey(BDLocal::BD_LOCAL_MOSTRAR_PUBLICIDAD, -1000000);
        eng::Scene* abierta = abrirEscena(camino());
        return abierta ? Harness::findType<P>(abierta) : nullptr;
    }
    void soltarPendientes() {
        while (const auto r = http->firstPending()) {
            http->fail(r->index);
            aterrizar();
        }
    }
    // Answers the oldest game-server request still held and lets the reply land.
    void responder(const std::string& cuerpo) {
        for (const test::ScriptedHttp::Request& r : http->requests())
            if (r.state == test::ScriptedHttp::State::Pending && r.url == Constantes::SERVER()) {
                http->answer(r.index, cuerpo);
                aterrizar();
                return;
            }
        ADD_FAILURE() << "no request is waiting for a reply";
    }

    // The centre of a node as a place to touch.
    static Sitio en(const std::string& nombre, const eng::Node* nodo, Propio propio = {}) {
        if (!nodo) ADD_FAILURE() << "no node for " << nombre;
        return {nombre, nodo ? Harness::centreOf(nodo) : eng::Vec2(-100, -100), std::move(propio)};
    }
    // The rows of the screen's list, away from their buttons.
    std::vector<Sitio> filas(Alertas* p, size_t cuantas = 2) const {
        std::vector<Sitio> sitios;
        auto* lista = Harness::findType<eng::ListView>(p);
        if (!lista) return sitios;
        for (eng::Node* item : lista->getItems()) {
            if (sitios.size() == cuantas) break;
            // A row of a user or a match; not the new-match item, a header or a footer.
            if (!item->getUserObject() && !Harness::findType<eng::Label>(item)) continue;
            const eng::Vec2 centro = item->convertToWorldSpace({150, item->getContentSize().height / 2});
            if (centro.y > 90 && centro.y < 600)
                sitios.push_back({"fila " + std::to_string(sitios.size()), centro, {}});
        }
        EXPECT_EQ(sitios.size(), cuantas) << "rows of the list";
        return sitios;
    }

    // What the screen beneath could have done: requests, bridge messages, sounds, links, the running scene.
    struct Foto {
        size_t peticiones, mensajes, sonidos, enlaces;
        eng::Scene* escena;
    };
    Foto foto() const {
        return {http->count(), java->messages().size(), audio->played.size(), test::openedUrls().size(),
                h.scene()};
    }
    // Since the photo only what `propio` allows happened, and the screen is still the one running.
    void comprobar(const Foto& antes, const Propio& propio, const Alertas* p) {
        if (propio.destino) {
            EXPECT_TRUE(abierta(propio.destino)) << "the road to " << propio.destino;
            return;
        }
        for (size_t i = antes.peticiones; i < http->count(); ++i) {
            const test::ScriptedHttp::Request r = http->at(i);
            if (!r.isPost()) continue;  // a picture
            EXPECT_TRUE(propio.acciones.count(r.text("accion"))) << "request " << r.text("accion");
        }
        for (size_t i = antes.mensajes; i < java->messages().size(); ++i)
            EXPECT_TRUE(propio.mensajes.count(java->messages()[i].name))
                << "bridge message " << java->messages()[i].name;
        EXPECT_EQ(audio->played.size(), antes.sonidos) << "a sound";
        if (!propio.enlace) {
            EXPECT_EQ(test::openedUrls().size(), antes.enlaces) << "a link";
        }
        EXPECT_EQ(h.scene(), antes.escena) << "the scene changed";
        EXPECT_EQ(h.director().getPendingScene(), nullptr) << "a scene is on its way";
        EXPECT_TRUE(p->isRunning()) << "the screen is gone";
    }

    enum class Gesto { Toque, Pulsacion };
    void tocar(Gesto gesto, eng::Vec2 punto, const std::function<void()>& durante) {
        if (gesto == Gesto::Toque) {
            h.tap(punto);
            return;
        }
        h.touchDown(punto);
        h.advance(0.25);
        if (durante) durante();
        h.advance(0.25);
        h.touchUp(punto);
    }
    // Lets what the touch started run out: a popup's close, the replies of its own requests.
    void reposar() {
        h.advance(0.6);
        aterrizar();
    }
};

// ---- the popups

std::vector<Sitio> botonesDe(eng::Node* capa, const std::vector<std::pair<const char*, Propio>>& botones) {
    std::vector<Sitio> sitios;
    for (const auto& [imagen, propio] : botones)
        sitios.push_back(ToquesModales::en(imagen, Harness::findByImage(capa, imagen), propio));
    return sitios;
}

const Propio ANALITICA{{}, {"trackGoogleAnalytics"}};
const Propio ANALITICA_Y_TIENDA{{}, {"trackGoogleAnalytics"}, true};

const Popup ALERTA{"alerta", [](ToquesModales& t, Alertas* p) {
                       p->mostrarAlerta("ERROR_CONEXION", "");
                       t.asentarPopup(p);
                       return std::vector<Sitio>{ToquesModales::en("aceptar", p->btCerrar)};
                   }};

Popup confirmacion(Propio alConfirmar = {}) {
    return {"confirmacion", [alConfirmar](ToquesModales& t, Alertas* p) {
                p->mostrarAlertaConfirmacion("desea_eliminar_partida", "alerta_borrar_partida.png", "", "");
                t.asentarPopup(p);
                return std::vector<Sitio>{ToquesModales::en("aceptar", p->btConfirmar, alConfirmar),
                                          ToquesModales::en("cancelar", p->btCerrar)};
            }};
}

const Popup CARGANDO{"cargando",
                     [](ToquesModales&, Alertas* p) {
                         p->mostrarCargando();
                         return std::vector<Sitio>{};
                     },
                     [](Alertas* p) { p->ocultarCargando(); }};

void abrirChat(ToquesModales& t, Alertas* p) {
    p->mostrarChat(12);
    t.responder(R"({"correcto":"true","listaComentarios":[]})");
}

const Popup CHAT{"chat", [](ToquesModales& t, Alertas* p) {
                     abrirChat(t, p);
                     return std::vector<Sitio>{ToquesModales::en("volver", p->btVolverChat),
                                               ToquesModales::en("molestar", p->btMolestar)};
                 }};

const Popup ME_MOLESTA{
    "me_molesta", [](ToquesModales& t, Alertas* p) {
        abrirChat(t, p);
        t.h.tap(p->btMolestar);
        EXPECT_TRUE(p->hayPopupMeMolesta);
        return botonesDe(p->getChildren().back(), {{"bt_verde.png", {{"me_molesta"}, {}}}, {"bt_rojo.png", {}}});
    }};

const Popup TUTORIAL{"tutorial", [](ToquesModales& t, Alertas* p) {
                         p->mostrarAlertaTutorial(3, 0);
                         t.asentarPopup(p);
                         return botonesDe(p->ventanaAlerta, {{"bt_verde.png", {}}});
                     }};

const Popup ROSCO_COMPLETO{"rosco_completo", [](ToquesModales& t, Alertas* p) {
                               p->mostrarAlertaRoscoCompletoEsperaOpo(18, 6);
                               t.asentarPopup(p);
                               return botonesDe(p->ventanaAlerta, {{"bt_verde.png", {}}});
                           }};

const Popup PUNTUAR{"puntuar", [](ToquesModales&, Alertas* p) {
                        p->mostrarAlertaPuntuar();
                        return botonesDe(p->ventanaAlerta, {{"bt_verde.png", ANALITICA_Y_TIENDA},
                                                            {"bt_rojo.png", ANALITICA},
                                                            {"bt_naranja.png", ANALITICA}});
                    }};

const Popup ACTUALIZAR{
    "actualizar", [](ToquesModales&, Alertas* p) {
        BDLocal::setIntForKey("ACTUALIZAR_APP", 0);
        p->mostrarAlertaActualizar(9);
        return botonesDe(p->ventanaAlerta, {{"bt_verde.png", ANALITICA_Y_TIENDA}, {"bt_rojo.png", ANALITICA}});
    }};

const Popup JUEGO_NUEVO{"juego_nuevo", [](ToquesModales&, Alertas* p) {
                            static_cast<PantallaPrincipal*>(p)->mostrarVentanaJuegoNuevo(0);
                            const Propio banner{{}, {"ponerPublicidad"}};
                            return botonesDe(p->ventanaAlerta, {{"bt_verde.png", {{}, {"ponerPublicidad"}, true}},
                                                                {"bt_rojo.png", banner}});
                        }};

const Popup TRAMPAS{"trampas", [](ToquesModales& t, Alertas* p) {
                        p->mostrarAlertaTrampas();
                        t.asentarPopup(p);
                        return std::vector<Sitio>{ToquesModales::en("aceptar", p->btCerrar)};
                    }};

const Popup FIN_DE_RONDA{
    "fin_de_ronda", [](ToquesModales& t, Alertas* p) {
        static_cast<MiniJuego_0_BASE*>(p)->mostrarAlertaMiniJuegoTerminado();
        t.asentarPopup(p);
        // Its button takes the road back to the match screen.
        return botonesDe(p->ventanaAlerta, {{"bt_verde.png", {{}, {}, false, "PantallaPartida"}}});
    }};

const Popup ERROR_AJUSTES{"error_ajustes", [](ToquesModales&, Alertas* p) {
                              auto* ajustes = static_cast<PantallaAjustesUsuario*>(p);
                              ajustes->mostrarAlertaAjustesError("ERROR_CONEXION", false);
                              return botonesDe(ajustes->capaAjustesError, {{"bt_naranja.png", {}}});
                          }};

// ---- the screens

using Camino = std::function<eng::Scene*()>;
using Abrir = std::function<Alertas*(ToquesModales&)>;
using Bajo = std::function<std::vector<Sitio>(ToquesModales&, Alertas*)>;

// The screen of that road, its first request answered with `respuesta` when one is given, and what the Java
// layer answers at once in.
Abrir por(Camino camino, std::string respuesta = "") {
    return [camino = std::move(camino), respuesta = std::move(respuesta)](ToquesModales& t) {
        Alertas* p = t.abrirPantalla(camino);
        if (!respuesta.empty()) t.responder(respuesta);
        t.aterrizar();
        return p;
    };
}

// The first `filas` rows of the screen's list, then its nodes of these pictures (the one of that rank), then
// these places.
Bajo sitiosDe(size_t filas, std::vector<std::pair<const char*, size_t>> imagenes,
              std::vector<Sitio> lugares = {}) {
    return [=](ToquesModales& t, Alertas* p) {
        std::vector<Sitio> sitios = filas ? t.filas(p, filas) : std::vector<Sitio>{};
        for (const auto& [imagen, rango] : imagenes) {
            const std::vector<eng::Sprite*> todos = Harness::findAllByImage(p, imagen);
            sitios.push_back(ToquesModales::en(imagen, rango < todos.size() ? todos[rango] : nullptr));
        }
        sitios.insert(sitios.end(), lugares.begin(), lugares.end());
        return sitios;
    };
}
const Bajo ATRAS = sitiosDe(0, {{"ico_volver.png", 0}});

Alertas* abrirRonda(ToquesModales& t, const Camino& camino) {
    auto* r = t.abrirPantalla<MiniJuego_0_BASE>(camino);
    if (r) {
        EXPECT_TRUE(t.hastaQue([r] { return r->juegoActivo; }, 5));
    }
    return r;
}

// The keys of a round's keyboard, or its middle when it has none.
std::vector<Sitio> deLaRonda(ToquesModales&, Alertas* p) {
    auto* r = static_cast<MiniJuego_0_BASE*>(p);
    if (r->teclas[25])
        return {ToquesModales::en("tecla z", r->teclas[25]), ToquesModales::en("tecla a", r->teclas[0])};
    return {{"centro", {240, 400}, {}}, {"abajo", {240, 250}, {}}};
}

// A round (`tipo` 1 to 6) or, for 0, the rosco board, on a match with the words of all of them.
Pantalla ronda(const char* clase, int tipo) {
    std::vector<Popup> popups = {ALERTA, CARGANDO, TRAMPAS};
    if (tipo) popups.push_back(FIN_DE_RONDA);
    return {clase,
            [tipo](ToquesModales& t) {
                t.datos = partidaCompleta();
                return abrirRonda(t, [&] {
                    return tipo ? Pantallas::minijuego(tipo, t.datos.get())
                                : Pantallas::tablero(t.datos.get(), false);
                });
            },
            deLaRonda, 0, popups};
}

std::string listaPrincipal() {
    std::string mias;
    for (int i = 1; i <= 5; ++i) mias += (i > 1 ? "," : "") + partidaJson("m" + std::to_string(i));
    return R"({"correcto":"true","listaJugadasMias":[)" + mias +
           R"(],"listaJugadasPendientes":[],"listaJugadasOtro":[],"listaJugadasTerminadas":[],)"
           R"("otrosJuegos":[{"nombre":"Juego","icono":"https://img.test/i.png",)"
           R"("imagen":"https://img.test/g.png",)"
           R"("urlAndroid":"market://details?id=juego","texto_es":"es","texto_en":"en","texto_de":"de",)"
           R"("texto_fr":"fr","key":3,"popUP":0}],"ordenPublicidad":"o-1","actualAnd":"0"})";
}

std::string listaTerminadas() {
    std::string lista;
    for (int i = 1; i <= 5; ++i)
        lista += (i > 1 ? "," : "") + partidaJson("t" + std::to_string(i), test::ID_JUGADOR);
    return R"({"correcto":"true","listaJugadasTerminadas":[)" + lista + "]}";
}

// The user search, a search made and answered.
Alertas* abrirBusqueda(ToquesModales& t) {
    auto* p =
        t.abrirPantalla<PantallaNuevaPartidaBuscarUsu>([] { return Pantallas::buscarUsuario(true, true, 0); });
    t.h.typeInto(p->editBoxBuscar, "Usu");
    t.h.tap(Harness::findByImage(p, "ico_buscar.png"));
    t.responder(usuarios("listaUsuariosEncontrados"));
    return p;
}

Alertas* abrirPartida(ToquesModales& t) {
    t.datos = partidaCompleta();
    return t.abrirPantalla([&] { return Pantallas::partida(t.datos.get(), false); });
}

const std::vector<Pantalla> PANTALLAS = {
    {"PantallaEntrada",
     por(Pantallas::entrada),
     sitiosDe(0, {}, {{"fila invitado", {240, 450}, {}}, {"fila facebook", {240, 650}, {}}}),
     0,
     {ALERTA, CARGANDO}},
    {"PantallaLogin", por(Pantallas::login), ATRAS, 0, {ALERTA, CARGANDO}},
    {"PantallaNuevoUsuario", por(Pantallas::nuevoUsuario), ATRAS, 0, {ALERTA, CARGANDO}},
    {"PantallaRecuperarClave", por(Pantallas::recuperarClave), ATRAS, 0, {ALERTA, CARGANDO}},
    {"PantallaPartida",
     abrirPartida,
     sitiosDe(0, {{"ico_volver.png", 0}, {"bt_jugar.png", 0}}),
     0,
     {ALERTA, confirmacion(), CARGANDO, CHAT, ME_MOLESTA, TUTORIAL, ROSCO_COMPLETO}},
    ronda("MiniJuego_1_ahorcado", 1),
    ronda("MiniJuego_2_palabrasDeslizando", 2),
    ronda("MiniJuego_3_unir", 3),
    ronda("MiniJuego_4_recolocar_palabra", 4),
    ronda("MiniJuego_5_sinonimos", 5),
    ronda("MiniJuego_6_descubre", 6),
    ronda("PantallaTablero", 0),
    {"PantallaPrincipal",
     por([] { return Pantallas::principal(); }, listaPrincipal()),
     sitiosDe(2, {{"ico_refresh.png", 0}, {"bt_opciones.png", 0}}),
     2,
     {ALERTA, confirmacion(), CARGANDO, CHAT, ME_MOLESTA, PUNTUAR, ACTUALIZAR, JUEGO_NUEVO}},
    {"PantallaNuevaPartida",
     por(Pantallas::nuevaPartida),
     sitiosDe(0, {{"ico_volver.png", 0}}, {{"aleatorio", {240, 420}, {}}, {"amigos", {240, 660}, {}}}),
     0,
     {ALERTA, confirmacion({{}, {"mostrarVideo"}}), CARGANDO}},
    {"PantallaNuevaPartidaAmigos",
     por([] { return Pantallas::nuevaPartidaAmigos(true, 0); }, usuarios("listaAmigosEncontrados")),
     sitiosDe(2, {{"ico_volver.png", 0}, {"sec.png", 0}, {"bt_cancel.png", 2}}),
     2,
     {ALERTA, CARGANDO, CHAT, ME_MOLESTA}},
    {"PantallaNuevaPartidaAmigosFB",
     por([] { return Pantallas::nuevaPartidaAmigosFB(); }),
     sitiosDe(2, {{"ico_volver.png", 0}}),
     2,
     {ALERTA, CARGANDO}},
    {"PantallaNuevaPartidaAmigosZuberanto",
     por(Pantallas::nuevaPartidaAmigosZuberanto, usuarios("listaAmigosEncontrados")),
     sitiosDe(2, {{"ico_volver.png", 0}}),
     2,
     {ALERTA, CARGANDO}},
    {"PantallaNuevaPartidaBuscarUsu",
     abrirBusqueda,
     sitiosDe(2, {{"ico_volver.png", 0}, {"ico_buscar.png", 0}}),
     2,
     {ALERTA, CARGANDO}},
    {"PantallaTerminadas",
     por([] { return Pantallas::terminadas(false); }, listaTerminadas()),
     sitiosDe(2, {{"ico_volver.png", 0}, {"ico_basura.png", 0}, {"bt_cancel.png", 1}}),
     2,
     {ALERTA, confirmacion(), CARGANDO}},
    {"PantallaAjustesUsuario", por(Pantallas::ajustesUsuario), ATRAS, 0, {ERROR_AJUSTES, CARGANDO}},
    {"PantallaAjustesEstadisticas",
     por([] { return Pantallas::estadisticas(test::ID_JUGADOR); },
         R"({"correcto":"true","partidasGanadas":1,"partidasPerdidas":"2"})"),
     sitiosDe(0, {{"ico_volver.png", 0}, {"ico_fb.png", 0}}),
     0,
     {ALERTA, CARGANDO}},
    {"PantallaRanking",
     por([] { return Pantallas::ranking(1); },
         R"({"correcto":"true","posicionUsuario":"12","totalUsu":1500,"listaNombres":["ana"],)"
         R"("listaNumPartidasGanadas":["12"]})"),
     sitiosDe(0, {{"ico_volver.png", 0}, {"ico_fb.png", 0}}),
     0,
     {ALERTA, CARGANDO}},
};

// Whether the point lies on one of the popup's buttons.
bool sobreBoton(eng::Vec2 punto, const std::vector<Sitio>& botones) {
    for (const Sitio& b : botones)
        if (b.punto.distance(punto) < 40) return true;
    return false;
}

TEST_P(ToquesModales, NothingBeneathAPopupActsOnATapOrAPressOnItsButtonsOrItsBody) {
    const Pantalla& pantalla = GetParam();
    for (const Popup& popup : pantalla.popups) {
        // The popup's buttons and the places of its body over what acts beneath; found once on a first opening.
        std::vector<Sitio> sitios;
        {
            Alertas* p = pantalla.abrir(*this);
            ASSERT_NE(p, nullptr) << pantalla.clase;
            const std::vector<Sitio> bajo = pantalla.bajo(*this, p);
            sitios = popup.abrir(*this, p);
            captura(fmt::format("modal_{}_{}", pantalla.clase, popup.nombre));
            const size_t botones = sitios.size();
            for (const Sitio& b : bajo)
                if (!sobreBoton(b.punto, std::vector<Sitio>(sitios.begin(), sitios.begin() + botones)))
                    sitios.push_back({"cuerpo sobre " + b.nombre, b.punto, {}});
        }
        for (const Sitio& sitio : sitios) {
            for (const Gesto gesto : {Gesto::Toque, Gesto::Pulsacion}) {
                SCOPED_TRACE(fmt::format("{} / {} / {} / {}", pantalla.clase, popup.nombre, sitio.nombre,
                                         gesto == Gesto::Toque ? "tap" : "0.5 s press"));
                Alertas* p = pantalla.abrir(*this);
                ASSERT_NE(p, nullptr);
                const eng::RefPtr<Alertas> retenida(p);  // looked at after its scene may have gone
                popup.abrir(*this, p);
                const Foto antes = foto();
                tocar(gesto, sitio.punto, popup.durante ? [&] { popup.durante(p); } : std::function<void()>());
                reposar();
                comprobar(antes, sitio.propio, p);
            }
        }
    }
}

TEST_P(ToquesModales, APressBegunOnARowBeforeAPopupOpenedDoesNothingOnItsRelease) {
    const Pantalla& pantalla = GetParam();
    if (pantalla.filas == 0) GTEST_SKIP() << "no list rows beneath";
    for (const Popup& popup : pantalla.popups) {
        for (size_t fila = 0; fila < pantalla.filas; ++fila) {
            SCOPED_TRACE(fmt::format("{} / {} / row {}", pantalla.clase, popup.nombre, fila));
            Alertas* p = pantalla.abrir(*this);
            ASSERT_NE(p, nullptr);
            const eng::RefPtr<Alertas> retenida(p);
            const eng::Vec2 punto = pantalla.bajo(*this, p).at(fila).punto;
            // A second finger: the popup's own opening may tap with the first.
            h.touchDown(punto, 1);
            popup.abrir(*this, p);
            const Foto antes = foto();
            h.touchUp(punto, 1);
            reposar();
            comprobar(antes, {}, p);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Pantallas, ToquesModales, ::testing::ValuesIn(PANTALLAS),
                         [](const ::testing::TestParamInfo<Pantalla>& caso) { return caso.param.clase; });

}  // namespace
