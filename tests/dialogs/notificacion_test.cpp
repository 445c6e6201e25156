// The pending-notification check of a screen on coming back: the bridge message, its reply group, and what the
// reply opens (nothing for a value that is not a map, the main screen without "ID_PARTIDA", the match it names).
#include "core/Aplicacion.h"
#include "core/PuentePlataforma.h"
#include "lobby/PantallaPrincipal.h"
#include "tests/support/PartidaAbierta.h"
#include "tests/dialogs/DialogosPrueba.h"

namespace {

// Scripts a bridge reply, has the screen ask for a pending notification through
// PantallaBase::atenderRegreso, then lets the reply land with aterrizar and checks which scene
// runs. The reply handler is registered on asking and gone after landing, so both sides of that
// step are checked. The log sink is a shared singleton, so tests that look for the absence of a
// line clear it before the part they judge.
class NotificacionPendienteTest : public test::DialogosTest {
protected:
    void SetUp() override {
        DialogosTest::SetUp();
        abrirPantalla();
    }
    // The road to the match screen was taken: the match screen is running (after the frame that opens it).
    bool caminoPartida() {
        // This advances a frame, so calling caminoPartida changes state: a scene still on its way
        // becomes the running one.
        h.step();
        return test::partidaAbierta() != nullptr;
    }
};

TEST_F(NotificacionPendienteTest, TheReplyOpensWhatItNames) {
    struct Caso {
        const char* nombre;
        eng::Value valor;
        const char* pantalla;  // the road taken, null for none
        const char* id;        // the match id logged
    };
    // In the last column null and "" differ: null expects no PARAM_ID_PARTIDA line at all, while
    // "" expects the line, as a map without a usable id still goes to the main screen.
    const Caso casos[] = {
        {"null", eng::Value(), nullptr, nullptr},
        {"text", eng::Value("ID_PARTIDA"), nullptr, nullptr},
        {"vector", eng::Value(eng::ValueVector{eng::Value("77")}), nullptr, nullptr},
        {"map without the id", eng::Value(eng::ValueMap{{"otro", eng::Value("1")}}), "PantallaPrincipal", ""},
        {"map with a null id", eng::Value(eng::ValueMap{{"ID_PARTIDA", eng::Value()}}), "PantallaPrincipal", ""},
        {"map with the id", eng::Value(eng::ValueMap{{"ID_PARTIDA", eng::Value("77")}}), "PantallaPartida", "77"},
        {"map with a numeric id", eng::Value(eng::ValueMap{{"ID_PARTIDA", eng::Value(123)}}), "PantallaPartida",
         "123"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The previous row may have left another scene running, so each row starts on a newly
        // opened screen.
        abrirPantalla();
        // Drops what earlier rows and the opening sent, so that the count of exactly 1 below
        // belongs to this row.
        java->clearMessages();
        java->answer("mirarNotificacion", "recibirNotificacion", c.valor);
        eng::LogSink::instance().clear();

        EXPECT_TRUE(PantallaBase::atenderRegreso(pantalla, h.scene()));
        EXPECT_TRUE(eng::LogSink::instance().contains("mira notificacion"));
        EXPECT_TRUE(eng::LogSink::instance().contains("PantallaBase::mirarNotificacion"));
        ASSERT_EQ(java->count("mirarNotificacion"), 1u);
        EXPECT_TRUE(java->last("mirarNotificacion")->params.isNull());
        EXPECT_TRUE(PuentePlataforma::estaRegistrado(PantallaBase::GRUPO_SELECTORES, "recibirNotificacion"));
        // Taken before the reply lands and used just for comparing pointers, since the scene may
        // be gone afterwards.
        eng::Scene* antes = h.scene();
        aterrizar();
        EXPECT_TRUE(eng::LogSink::instance().contains("PantallaBase::recibirNotificacion"));
        EXPECT_FALSE(PuentePlataforma::estaRegistrado(PantallaBase::GRUPO_SELECTORES, "recibirNotificacion"));
        const bool principal = c.pantalla && std::string(c.pantalla) == "PantallaPrincipal";
        const bool aPartida = c.pantalla && std::string(c.pantalla) == "PantallaPartida";
        if (c.id) {
            EXPECT_TRUE(eng::LogSink::instance().contains(std::string("PARAM_ID_PARTIDA ") + c.id));
        }
        // Checks both directions: the rows with a null id also fail if the line is logged.
        EXPECT_EQ(eng::LogSink::instance().contains("PARAM_ID_PARTIDA"), c.id != nullptr);
        if (principal) {
            h.step();
            ASSERT_NE(h.scene(), antes);
            EXPECT_NE(h.find([](eng::Node* n) { return eng::nodeCast<PantallaPrincipal>(n) != nullptr; }),
                      nullptr);
        } else if (aPartida) {
            EXPECT_TRUE(caminoPartida());
            // The id is looked up as text, so the numeric 123 has to arrive as "123".
            EXPECT_NE(test::partidaAbierta(c.id), nullptr);
        } else {
            // The order matters: caminoPartida runs a frame first, and only then is the scene
            // compared, so a scene change that was merely pending would be caught.
            EXPECT_TRUE(!caminoPartida() && h.scene() == antes);
        }
    }
}

TEST_F(NotificacionPendienteTest, OnlyAScreenLayerIsAsked) {
    eng::Node* otra = eng::Layer::create();
    EXPECT_FALSE(PantallaBase::atenderRegreso(otra, h.scene()));
    EXPECT_FALSE(PantallaBase::atenderRegreso(nullptr, h.scene()));
    EXPECT_EQ(java->count("mirarNotificacion"), 0u);
}

TEST_F(NotificacionPendienteTest, AReplyAfterTheScreenWasReplacedReachesNothing) {
    PantallaBase::atenderRegreso(pantalla, h.scene());
    // Replaced between the question and the reply, so the reply sent by hand on the next line
    // finds no screen waiting for it.
    abrirEscena(eng::Scene::create());  // the screen is gone
    java->send("recibirNotificacion", eng::Value(eng::ValueMap{{"ID_PARTIDA", eng::Value("9")}}));
    eng::LogSink::instance().clear();
    aterrizar();
    EXPECT_FALSE(eng::LogSink::instance().contains("PARAM_ID_PARTIDA"));
    EXPECT_FALSE(caminoPartida());
}

TEST_F(NotificacionPendienteTest, ComingBackToTheForegroundAsksTheRunningScreen) {
    BDLocal::setIntForKey(BDLocal::BD_LOCAL_ID_USUARIO, 7);
    java->answer("mirarNotificacion", "recibirNotificacion",
                 eng::Value(eng::ValueMap{{"ID_PARTIDA", eng::Value("5")}}));
    Aplicacion* app = crearAplicacion();
    app->applicationDidEnterBackground();
    app->applicationWillEnterForeground();
    // Leaving and coming back together send one message; a question asked on both transitions
    // would give 2.
    EXPECT_EQ(java->count("mirarNotificacion"), 1u);
    aterrizar();
    EXPECT_TRUE(eng::LogSink::instance().contains("PARAM_ID_PARTIDA 5"));
    EXPECT_TRUE(caminoPartida());
}

}  // namespace
