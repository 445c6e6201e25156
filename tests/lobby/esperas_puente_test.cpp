// Every wait for the Java layer under the loading overlay is bounded: with the Java layer silent, 10 s later the
// answers' group goes, the overlay goes and the screen says why (a full-screen ad that never answers is one that
// could not be shown: the taps come back, with nothing to say); the screen is usable again.
#include <functional>
#include <string>

#include "account/PantallaEntrada.h"
#include "core/BDLocal.h"
#include "core/Constantes.h"
#include "core/Pantallas.h"
#include "core/PublicidadAdmob.h"
#include "core/PuentePlataforma.h"
#include "lobby/PantallaNuevaPartida.h"
#include "lobby/PantallaNuevaPartidaAmigosFB.h"
#include "lobby/PantallaPrincipal.h"
#include "match/PantallaPartida.h"
#include "tests/lobby/PrincipalPrueba.h"

namespace {

struct Espera {
    const char* nombre;
    const char* mensaje;  // sent to the Java layer, which never answers
    const char* grupo;
    const char* respuesta;  // one of the answers registered in the group
    bool alerta;            // the screen says why
    // Opens the screen and starts the wait; the screen.
    std::function<Alertas*(test::PantallaTest&)> empezar;
};

class EsperasPuenteTest : public test::PantallaTest {
protected:
    void SetUp() override {
        PantallaTest::SetUp();
        iniciarSesion();
        BDLocal::setStringForKey(BDLocal::BD_LOCAL_NOMBRE_USUARIO, test::NOMBRE_JUGADOR);
    }
};

// The confirmation's accept button of the screen, once it has settled.
void confirmar(test::Harness& h, Alertas* p) {
    ASSERT_TRUE(p->hayPopup);
    h.advance(0.4);
    h.tap(p->btConfirmar);
    h.advance(0.3);
}

eng::RefPtr<DatosPartida> partidaEnCurso() {
    auto d = eng::RefPtr<DatosPartida>::adopt(new DatosPartida());
    d->idPartida = "p-8";
    d->estado = 1;
    d->tuturno = 0;
    d->ronda = 2;
    d->idContrincante = 42;
    d->nombreContrincante = "Ana";
    d->segundos1 = {"4", "0", "0", "0"};
    d->segundos2 = {"6", "0", "0", "0"};
    d->minijuegos = {"1", "2", "3", "4"};
    return d;
}

TEST_F(EsperasPuenteTest, ASilentJavaLayerHoldsNoScreenLongerThanTenSeconds) {
    test::Harness& harness = h;
    const Espera esperas[] = {
        {"rewarded video", "mostrarVideo", PantallaNuevaPartida::GRUPO_VIDEO, "videoCerrado", true,
         [&](test::PantallaTest&) -> Alertas* {
             auto* p = abrir<PantallaNuevaPartida>();
             harness.tap(harness.findByImage(p, "ico_zuberanto_menu.png"));
             confirmar(harness, p);
             return p;
         }},
        {"Facebook friends", "amigosFB", PantallaNuevaPartidaAmigosFB::GRUPO_AMIGOS,
         PantallaNuevaPartidaAmigosFB::RESPUESTA_AMIGOS, true,
         [&](test::PantallaTest&) -> Alertas* {
             BDLocal::setStringForKey(BDLocal::BD_LOCAL_ID_FB, "fb-1");
             return abrir<PantallaNuevaPartidaAmigosFB>(false);
         }},
        {"Facebook log-in", "loginFB", PantallaEntrada::GRUPO_SELECTORES, "loginFBCompleto", true,
         [&](test::PantallaTest&) -> Alertas* {
             auto* p = abrir<PantallaEntrada>();
             harness.tap(harness.findByImage(p, "ico_fb.png"));
             return p;
         }},
        {"share", "compartirFBcaptura", Alertas::GRUPO_COMPARTIR, "compartidoCorrecto", true,
         [&](test::PantallaTest&) -> Alertas* {
             BDLocal::setStringForKey(BDLocal::BD_LOCAL_ID_FB, "fb-1");
             BDLocal::setIntForKey(BDLocal::BD_LOCAL_MOSTRAR_PUBLICIDAD, 0);
             auto d = partidaEnCurso();
             auto* p = abrir<PantallaPartida>(d.get(), false);
             harness.tap(p->btCompartir);
             hastaQue([&] { return java->count("compartirFBcaptura") > 0; }, 2);
             return p;
         }},
        {"full-screen ad, match screen", "mostrarPublicidadCompleta", PublicidadAdmob::GRUPO_PUBLI,
         PublicidadAdmob::RESPUESTA_MOSTRADA, false,
         [&](test::PantallaTest&) -> Alertas* {
             BDLocal::setIntForKey(BDLocal::BD_LOCAL_MOSTRAR_PUBLICIDAD, 3);
             auto d = partidaEnCurso();
             auto* p = abrir<PantallaPartida>(d.get(), false);
             hastaQue([&] { return java->count("mostrarPublicidadCompleta") > 0; }, 1);
             return p;
         }},
        {"full-screen ad, main screen", "mostrarPublicidadCompleta", PublicidadAdmob::GRUPO_PUBLI,
         PublicidadAdmob::RESPUESTA_MOSTRADA, false,
         [&](test::PantallaTest&) -> Alertas* {
             BDLocal::setIntForKey(BDLocal::BD_LOCAL_MOSTRAR_PUBLICIDAD, 3);
             abrirEscena(eng::Scene::create());
             // Requests of earlier screens go first (one at a time), then the lists.
             while (const auto r = http->firstPending()) {
                 http->fail(r->index);
                 aterrizar();
             }
             auto* p = abrir<PantallaPrincipal>(0, nullptr);
             http->answer(http->count() - 1, test::Listas{}.json());
             hastaQue([&] { return java->count("mostrarPublicidadCompleta") > 0; }, 1);
             return p;
         }},
    };
    for (const Espera& e : esperas) {
        SCOPED_TRACE(e.nombre);
        java->clearMessages();
        Alertas* p = e.empezar(*this);
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(java->count(e.mensaje), 1u);
        const double enviado = java->last(e.mensaje)->t;
        ASSERT_TRUE(p->hayCargando);
        EXPECT_TRUE(PuentePlataforma::estaRegistrado(e.grupo, e.respuesta));

        const auto libre = hastaQue([&] { return !p->hayCargando; }, Alertas::ESPERA_PUENTE + 1);
        ASSERT_TRUE(libre);
        EXPECT_NEAR(*libre - enviado, Alertas::ESPERA_PUENTE, 1.5 / 60);
        EXPECT_FALSE(PuentePlataforma::estaRegistrado(e.grupo, e.respuesta));
        EXPECT_FALSE(Constantes::LOGANDO_FB);
        EXPECT_EQ(p->hayPopup && h.findByText(p->ventanaAlerta, T("error_plataforma")), e.alerta);
        if (e.alerta) {
            asentarPopup(p);
            if (std::string(e.mensaje) == "mostrarVideo") captura("nueva_partida_video_sin_respuesta");
            h.tap(p->btCerrar);
            esperarCierre(p);
        }
        // Usable again: a late answer changes nothing, and the screen takes taps.
        java->send(e.respuesta, eng::Value());
        aterrizar();
        EXPECT_FALSE(p->hayCargando);
        EXPECT_FALSE(p->hayPopup);
        if (auto* partida = dynamic_cast<PantallaPartida*>(p)) {
            EXPECT_TRUE(hastaQue([&] { return partida->dejamosPulsarPartida; }, 1));
            EXPECT_EQ(partida->cabeceraCompartir, nullptr);
        }
        if (auto* principal = dynamic_cast<PantallaPrincipal*>(p)) {
            EXPECT_TRUE(hastaQue([&] { return principal->dejamosPulsarPartida; }, 1));
        }
        BDLocal::setStringForKey(BDLocal::BD_LOCAL_ID_FB, "");
    }
}

}  // namespace
