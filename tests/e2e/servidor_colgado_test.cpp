// Every screen that waits on the server under the loading overlay, with the local server holding that request
// (its "delay" switch) far longer than the test lasts: below 15 s of game time the back key does nothing (the
// entry screen's ends the application at any time), from the 15th second the back key (and the screen's back
// button, where it has one) leaves by the screen's own way back.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "account/PantallaAjustesUsuario.h"
#include "account/PantallaLogin.h"
#include "account/PantallaNuevoUsuario.h"
#include "account/PantallaRecuperarClave.h"
#include "core/Pantallas.h"
#include "lobby/PantallaNuevaPartidaBuscarUsu.h"
#include "tests/e2e/ClienteReal.h"
#include "tests/e2e/ServidorReal.h"

namespace {

// Declared ahead because the callbacks in Fila take the fixture, while the fixture takes Fila as
// its test parameter.
class ServidorColgadoTest;

// One row is one test. A screen with both ways out has two rows, _tecla and _boton, that share an
// opener and differ in conBoton. The accion given here must be the one the opener passes to
// colgar, because the test counts sent requests by this field.
struct Fila {
    const char* nombre;
    const char* accion;  // the request the server holds
    bool conBoton;       // leave by the screen's back button (else the back key)
    bool conSesion;      // a guest is signed in first
    // True only for the entry screen's row. It skips the early press, which would already leave
    // and end the test's wait too soon.
    bool libreAntes;     // that way back is open under the overlay from the start
    // Gets to the screen and sends the held request (the switch is on by then); the screen.
    std::function<Alertas*(ServidorColgadoTest&)> abrir;
    // Where the way back led.
    std::function<bool(ServidorColgadoTest&)> fuera;
};

// googletest finds this by its name and prints the row's name in failure messages instead of the
// raw bytes of the struct.
void PrintTo(const Fila& fila, std::ostream* os) {
    *os << fila.nombre;
}

class ServidorColgadoTest : public test::ServidorReal, public ::testing::WithParamInterface<Fila> {
public:
    // Static and public because the instantiation macro calls it from outside the class with no
    // fixture at hand. As a member, its lambdas may use the fixture's protected helpers on the T&
    // they are given.
    static std::vector<Fila> filas();

protected:
    // The server holds every request of `accion` for two minutes; nothing is waited on from now on.
    void colgar(const char* accion) {
        // The fault is tied to one action, so requests of other actions are still answered. An
        // opener therefore does everything that needs an answer, such as creating or reading a
        // match, before it calls this.
        servidor->setFault({srv::FaultKind::Delay, 120000, "", -1, accion});
        sinEsperarRespuestas();
    }
    // Gives null when the scene does not open or the current screen is not a P. An opener that
    // returns this result directly lets the test's null check report it.
    template <class P>
    P* abrirPantalla(eng::Scene* escena) {
        return abrirEscena(escena) ? pantalla<P>() : nullptr;
    }
    // The screen's button of this picture tapped.
    void tocar(Alertas* p, const char* imagen) { h.tap(h.findByImage(p, imagen)); }
    bool en(const char* pantalla) const { return abierta(pantalla); }
};

// The openers follow two orders. Where opening the screen sends the request by itself, colgar
// comes before abrirPantalla; where a tap or the end of a game sends it, the screen is opened and
// filled in first and colgar comes just before that step. A new opener has to pick the right
// order, or the request is answered before the hold begins.
std::vector<Fila> ServidorColgadoTest::filas() {
    using T = ServidorColgadoTest;
    const auto invitado = [](T& t) -> Alertas* {
        auto* p = t.abrirPantalla<Alertas>(Pantallas::entrada());
        t.colgar("crear_invitado");
        t.h.tap(eng::Vec2(240, 450));  // the guest row
        return p;
    };
    // The account need not exist: the held request gets no verdict on the name and password while
    // the test runs.
    const auto login = [](T& t) -> Alertas* {
        auto* p = t.abrirPantalla<PantallaLogin>(Pantallas::login());
        t.h.typeInto(p->editBoxUsuario, "nadie");
        t.h.typeInto(p->editBoxClave, "clave");
        t.colgar("login");
        t.tocar(p, "bt_verde.png");
        return p;
    };
    // Only the name and the password are filled in, the password twice alike, which matches the
    // held action for an account without mail.
    const auto nuevo = [](T& t) -> Alertas* {
        auto* p = t.abrirPantalla<PantallaNuevoUsuario>(Pantallas::nuevoUsuario());
        t.h.typeInto(p->editBoxUsuario, "alguien");
        t.h.typeInto(p->editBoxClave, "clave");
        t.h.typeInto(p->editBoxClaveRepetir, "clave");
        t.colgar("crear_usuario_sin_correo");
        t.tocar(p, "bt_verde.png");
        return p;
    };
    const auto recuperar = [](T& t) -> Alertas* {
        auto* p = t.abrirPantalla<PantallaRecuperarClave>(Pantallas::recuperarClave());
        t.h.typeInto(p->editBoxUsuario, "alguien");
        t.h.typeInto(p->editBoxCorreo, "alguien@x.es");
        t.colgar("recuperar_contrasena_con_correo");
        t.tocar(p, "bt_verde.png");
        return p;
    };
    // The hold goes on after the guest's sign-in, which the test runs before any opener, and
    // before the scene whose opening asks for the lists.
    const auto principal = [](T& t) -> Alertas* {
        t.colgar("datos_principal");
        return t.abrirPantalla<PantallaPrincipal>(Pantallas::principal());
    };
    // The screen gets only the id, so it has to ask the server for the match; the match itself is
    // created before the hold.
    const auto partidaPorId = [](T& t) -> Alertas* {
        const std::string id = t.partidaAleatoria();
        t.colgar("info_partida");
        return t.abrirPantalla<PantallaPartida>(Pantallas::partida(id));
    };
    // Unlike the opener by id, this one hands over a match already read, so the screen comes up
    // with its data and the held info_partida is the one its refresh button sends.
    const auto refrescoPartida = [](T& t) -> Alertas* {
        auto datos = t.leerPartida(t.partidaAleatoria());
        if (!datos || !t.abrirEscena(Pantallas::partida(datos.get(), false))) return nullptr;
        PantallaPartida* p = t.partidaConDatos();
        if (!p) return nullptr;
        t.colgar("info_partida");
        t.h.tap(p->btRefrescar);
        return p;
    };
    // The held request is the report of the round's play, so the round is really played first. If
    // the overlay never comes within 100 s the screen is returned all the same, and the test's own
    // wait then fails with the action's name.
    const auto minijuego = [](T& t) -> Alertas* {
        auto datos = t.leerPartida(t.partidaAleatoria());
        MiniJuego_0_BASE* r = datos ? t.abrirMinijuego(datos.get()) : nullptr;
        if (!r) return nullptr;
        t.colgar("toma_jugada");
        t.jugar(r);
        t.hastaQue([&] { return r->hayCargando; }, 100);  // the report, at the latest after time-up
        return r;
    };
    // The earlier rounds are played with the server answering, and only the rosco's report is
    // held. Nothing is typed into the rosco: it is left to run until its loading overlay shows,
    // for at most 400 s of game time.
    const auto rosco = [](T& t) -> Alertas* {
        const std::string id = t.partidaAleatoria();
        auto datos = t.jugarHasta(id, 5);
        PantallaTablero* tablero = datos ? t.abrirRosco(datos.get()) : nullptr;
        if (!tablero) return nullptr;
        t.colgar("toma_rosco");
        t.hastaQue([&] { return tablero->hayCargando; }, 400);
        return tablero;
    };
    const auto aleatoria = [](T& t) -> Alertas* {
        auto* p = t.abrirPantalla<Alertas>(Pantallas::nuevaPartida());
        t.colgar("partida_aleatoria");
        t.tocar(p, "bt_aleatorio.png");
        return p;
    };
    const auto amigos = [](T& t) -> Alertas* {
        t.colgar("listar_amigos");
        return t.abrirPantalla<Alertas>(Pantallas::nuevaPartidaAmigos(true, 0));
    };
    const auto zuberanto = [](T& t) -> Alertas* {
        t.colgar("listar_amigos_zuberanto");
        return t.abrirPantalla<Alertas>(Pantallas::nuevaPartidaAmigosZuberanto());
    };
    // The text is typed before the hold, and the tap on the search picture sends the request.
    const auto buscar = [](T& t) -> Alertas* {
        auto* p = t.abrirPantalla<PantallaNuevaPartidaBuscarUsu>(Pantallas::buscarUsuario(true, true, 0));
        t.h.typeInto(p->editBoxBuscar, "robot");
        t.colgar("buscar_posibles_amigos");
        t.tocar(p, "ico_buscar.png");
        return p;
    };
    const auto terminadas = [](T& t) -> Alertas* {
        t.colgar("listado_partidas_terminadas_unico");
        return t.abrirPantalla<Alertas>(Pantallas::terminadas(false));
    };
    // A new name goes in together with a password typed twice alike, the case whose action changes
    // the name with a password.
    const auto ajustesUsuario = [](T& t) -> Alertas* {
        auto* p = t.abrirPantalla<PantallaAjustesUsuario>(Pantallas::ajustesUsuario());
        t.h.typeInto(p->editBoxUsuario, "nuevo_nombre");
        t.h.typeInto(p->editBoxClaveNueva, "clave");
        t.h.typeInto(p->editBoxClaveRepetir, "clave");
        t.colgar("modificar_nombreusuario_con_clave");
        t.tocar(p, "bt_naranja.png");
        return p;
    };
    // The user id is read when the opener runs, not when the table is built, so it is that of the
    // guest the test has just signed in. The row needs conSesion for this.
    const auto estadisticas = [](T& t) -> Alertas* {
        t.colgar("obtener_estadis_totales");
        return t.abrirPantalla<Alertas>(Pantallas::estadisticas(test::idUsuario()));
    };
    const auto ranking = [](T& t) -> Alertas* {
        t.colgar("obtener_estadis_top_ganadas");
        return t.abrirPantalla<Alertas>(Pantallas::ranking(1));
    };

    // For the entry and main screens the way back leaves the application, so they check the
    // director and not a screen name.
    const auto fin = [](T& t) { return t.h.director().hasEnded(); };
    // Builds the check for one destination. It keeps only the pointer to the name, which is sound
    // for the string literals used below since they last for the whole program.
    const auto a = [](const char* pantalla) { return [pantalla](T& t) { return t.en(pantalla); }; };
    // The key and the button of a screen lead to the same place except in password recovery, where
    // the key goes to PantallaEntrada and the button to PantallaLogin.
    return {
        {"entrada_invitado", "crear_invitado", false, false, true, invitado, fin},
        {"login_tecla", "login", false, false, false, login, a("PantallaEntrada")},
        {"login_boton", "login", true, false, false, login, a("PantallaEntrada")},
        {"nuevo_usuario_tecla", "crear_usuario_sin_correo", false, false, false, nuevo, a("PantallaEntrada")},
        {"nuevo_usuario_boton", "crear_usuario_sin_correo", true, false, false, nuevo, a("PantallaEntrada")},
        {"recuperar_tecla", "recuperar_contrasena_con_correo", false, false, false, recuperar, a("PantallaEntrada")},
        {"recuperar_boton", "recuperar_contrasena_con_correo", true, false, false, recuperar, a("PantallaLogin")},
        {"principal", "datos_principal", false, true, false, principal, fin},
        {"partida_por_id", "info_partida", false, true, false, partidaPorId, a("PantallaPrincipal")},
        {"partida_refresco_tecla", "info_partida", false, true, false, refrescoPartida, a("PantallaPrincipal")},
        {"partida_refresco_boton", "info_partida", true, true, false, refrescoPartida, a("PantallaPrincipal")},
        {"minijuego", "toma_jugada", false, true, false, minijuego, a("PantallaPartida")},
        {"rosco", "toma_rosco", false, true, false, rosco, a("PantallaPartida")},
        {"nueva_partida_tecla", "partida_aleatoria", false, true, false, aleatoria, a("PantallaPrincipal")},
        {"nueva_partida_boton", "partida_aleatoria", true, true, false, aleatoria, a("PantallaPrincipal")},
        {"amigos_tecla", "listar_amigos", false, true, false, amigos, a("PantallaNuevaPartida")},
        {"amigos_boton", "listar_amigos", true, true, false, amigos, a("PantallaNuevaPartida")},
        {"zuberanto_tecla", "listar_amigos_zuberanto", false, true, false, zuberanto, a("PantallaNuevaPartida")},
        {"zuberanto_boton", "listar_amigos_zuberanto", true, true, false, zuberanto, a("PantallaNuevaPartida")},
        {"buscar_tecla", "buscar_posibles_amigos", false, true, false, buscar, a("PantallaNuevaPartida")},
        {"buscar_boton", "buscar_posibles_amigos", true, true, false, buscar, a("PantallaNuevaPartida")},
        {"terminadas_tecla", "listado_partidas_terminadas_unico", false, true, false, terminadas, a("PantallaMenu")},
        {"terminadas_boton", "listado_partidas_terminadas_unico", true, true, false, terminadas, a("PantallaMenu")},
        {"ajustes_usuario_tecla", "modificar_nombreusuario_con_clave", false, true, false, ajustesUsuario,
         a("PantallaAjustes")},
        {"ajustes_usuario_boton", "modificar_nombreusuario_con_clave", true, true, false, ajustesUsuario,
         a("PantallaAjustes")},
        {"estadisticas_tecla", "obtener_estadis_totales", false, true, false, estadisticas, a("PantallaMenu")},
        {"estadisticas_boton", "obtener_estadis_totales", true, true, false, estadisticas, a("PantallaMenu")},
        {"ranking", "obtener_estadis_top_ganadas", false, true, false, ranking, a("PantallaMenuRanking")},
    };
}

// Presses the way back twice, once about a second before the limit, when nothing may happen, and
// once as soon as the screen reports it free, when it must leave. Times are read from the game
// clock.
TEST_P(ServidorColgadoTest, TheWayBackOpensThroughTheOverlayAtFifteenSecondsOfAHangingServer) {
    const Fila& fila = GetParam();
    // Runs before the opener turns the hold on, so the sign-in gets its answers.
    if (fila.conSesion) {
        ASSERT_TRUE(entrarComoInvitado());
    }
    Alertas* p = fila.abrir(*this);
    ASSERT_NE(p, nullptr);
    // Both halves matter: the count shows that the action was sent, and the overlay shows that
    // this screen is the one waiting.
    ASSERT_TRUE(hastaQue([&] { return enviadas(fila.accion) > 0 && p->hayCargando; }, 2))
        << "the screen does not wait on " << fila.accion;
    // Taken once the overlay is seen, so the limits below count from when it came up, not from
    // when the screen opened.
    const double arriba = ahora();
    const auto atras = [&] {
        if (fila.conBoton)
            h.tap(h.findByImage(p, "ico_volver.png"));
        else
            h.pressBack();
    };

    // Held below 15 s: the overlay stays, the screen too.
    h.advance(Alertas::ESPERA_MAXIMA_CARGANDO - 1);
    captura(std::string("e2e_colgado_") + fila.nombre);
    // With a limit of 15 s the press comes at about 14 s. The check on fuera is an ASSERT because
    // the lines after it go on using p, which must still be the open screen.
    if (!fila.libreAntes) {
        atras();
        h.step();
        ASSERT_FALSE(fila.fuera(*this));
        EXPECT_TRUE(p->hayCargando);
    }

    // Only lateness is measured here, with two frames of slack at 60 per second: 15 + 2/60, about
    // 15.03 s. Opening too early is what the press above catches.
    const auto libre = hastaQue([&] { return p->atrasLibre(); }, 2);
    ASSERT_TRUE(libre);
    EXPECT_LE(*libre - arriba, Alertas::ESPERA_MAXIMA_CARGANDO + 2.0 / 60);
    atras();
    // From here on p is not used, as the press may have replaced its screen.
    EXPECT_TRUE(hastaQue([&] { return fila.fuera(*this); }, 1)) << "the way back led nowhere";
    // The half second covers the press and the change of screen, so the player is out by 15.5 s.
    EXPECT_LE(ahora() - arriba, Alertas::ESPERA_MAXIMA_CARGANDO + 0.5);
}

// The row's name becomes the end of the test's name, as in login_tecla, so names must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Pantallas, ServidorColgadoTest, ::testing::ValuesIn(ServidorColgadoTest::filas()),
                         [](const ::testing::TestParamInfo<Fila>& prueba) { return std::string(prueba.param.nombre); });

}  // namespace
