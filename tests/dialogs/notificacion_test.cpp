// The pending-notification check of a screen on coming back: the bridge message, its reply group, and what the
// reply opens (nothing for a value that is not a map, the main screen without "ID_PARTIDA", the match it names).
#include "core/Aplicacion.h"
#include "core/PuentePlataforma.h"
#include "tests/dialogs/DialogosPrueba.h"

namespace {

class NotificacionPendienteTest : public test::DialogosTest {
protected:
    void SetUp() override {
        DialogosTest::SetUp();
        Utilidades::setEscenasNotificacion({
            [this](const std::string& id) {
                partidas.push_back(id);
                return eng::Scene::create();
            },
            [this] {
                ++principales;
                return eng::Scene::create();
            },
        });
        abrirPantalla();
    }
    std::vector<std::string> partidas;
    int principales = 0;
};

TEST_F(NotificacionPendienteTest, TheReplyOpensWhatItNames) {
    struct Caso {
        const char* nombre;
        eng::Value valor;
        int principales;
        std::vector<std::string> partidas;
    };
    const Caso casos[] = {
        {"null", eng::Value(), 0, {}},
        {"text", eng::Value("ID_PARTIDA"), 0, {}},
        {"vector", eng::Value(eng::ValueVector{eng::Value("77")}), 0, {}},
        {"map without the id", eng::Value(eng::ValueMap{{"otro", eng::Value("1")}}), 1, {}},
        {"map with a null id", eng::Value(eng::ValueMap{{"ID_PARTIDA", eng::Value()}}), 1, {}},
        {"map with the id", eng::Value(eng::ValueMap{{"ID_PARTIDA", eng::Value("77")}}), 0, {"77"}},
        {"map with a numeric id", eng::Value(eng::ValueMap{{"ID_PARTIDA", eng::Value(123)}}), 0, {"123"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        partidas.clear();
        principales = 0;
        abrirPantalla();
        java->clearMessages();
        java->answer("mirarNotificacion", "recibirNotificacion", c.valor);
        eng::LogSink::instance().clear();

        EXPECT_TRUE(PantallaBase::atenderRegreso(pantalla, h.scene()));
        EXPECT_TRUE(eng::LogSink::instance().contains("mira notificacion"));
        EXPECT_TRUE(eng::LogSink::instance().contains("PantallaBase::mirarNotificacion"));
        ASSERT_EQ(java->count("mirarNotificacion"), 1u);
        EXPECT_TRUE(java->last("mirarNotificacion")->params.isNull());
        EXPECT_TRUE(PuentePlataforma::estaRegistrado(PantallaBase::GRUPO_SELECTORES, "recibirNotificacion"));
        eng::Scene* antes = h.scene();
        aterrizar();
        EXPECT_TRUE(eng::LogSink::instance().contains("PantallaBase::recibirNotificacion"));
        EXPECT_FALSE(PuentePlataforma::estaRegistrado(PantallaBase::GRUPO_SELECTORES, "recibirNotificacion"));
        EXPECT_EQ(principales, c.principales);
        EXPECT_EQ(partidas, c.partidas);
        EXPECT_EQ(h.scene() != antes, c.principales + c.partidas.size() > 0);
        EXPECT_EQ(eng::LogSink::instance().contains("PARAM_ID_PARTIDA"), c.principales + c.partidas.size() > 0);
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
    abrirEscena(eng::Scene::create());  // the screen is gone
    java->send("recibirNotificacion", eng::Value(eng::ValueMap{{"ID_PARTIDA", eng::Value("9")}}));
    aterrizar();
    EXPECT_TRUE(partidas.empty());
}

TEST_F(NotificacionPendienteTest, ComingBackToTheForegroundAsksTheRunningScreen) {
    BDLocal::setIntForKey(BDLocal::BD_LOCAL_ID_USUARIO, 7);
    java->answer("mirarNotificacion", "recibirNotificacion",
                 eng::Value(eng::ValueMap{{"ID_PARTIDA", eng::Value("5")}}));
    Aplicacion* app = crearAplicacion();
    app->applicationDidEnterBackground();
    app->applicationWillEnterForeground();
    EXPECT_EQ(java->count("mirarNotificacion"), 1u);
    aterrizar();
    EXPECT_EQ(partidas, std::vector<std::string>{"5"});
}

}  // namespace
