// Launch, background and the rule of coming back to the foreground.
#include <gtest/gtest.h>

#include <cstdint>

#include "core/Aplicacion.h"
#include "core/BDLocal.h"
#include "core/Constantes.h"
#include "core/Etiquetas.h"
#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"
#include "tests/support/Harness.h"

namespace {

using Regreso = Aplicacion::Regreso;

TEST(Aplicacion, ResumeVerdicts) {
    constexpr int64_t fuera = 1'000;
    struct Caso {
        int idUsuario;
        bool logandoFb;
        int tag;
        int64_t ahora;
        Regreso esperado;
    } casos[] = {
        {7, false, TAG_ESCENA_JUEGO, fuera + 5, Regreso::RondaSinTrampa},   // exactly 5 s is not leaving
        {7, false, TAG_ESCENA_JUEGO, fuera + 6, Regreso::RondaAbandonada},  // 6 s is
        {7, false, TAG_ESCENA_JUEGO, fuera, Regreso::RondaSinTrampa},
        {0, false, TAG_ESCENA_JUEGO, fuera + 60, Regreso::Nada},  // nobody signed in
        {-1, false, 0, fuera + 60, Regreso::Nada},
        {7, true, TAG_ESCENA_JUEGO, fuera + 60, Regreso::Nada},  // a Facebook log-in runs
        {7, true, -1, fuera + 60, Regreso::Nada},
        {7, false, -1, fuera + 60, Regreso::Notificacion},  // any other screen
        {7, false, 0, fuera, Regreso::Notificacion},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Aplicacion::decidirRegreso(c.idUsuario, c.logandoFb, c.tag, fuera, c.ahora), c.esperado)
            << "user " << c.idUsuario << " fb " << c.logandoFb << " tag " << c.tag << " now " << c.ahora;
}

TEST(Aplicacion, LaunchSetsUpTheViewLookupFoldersDefaultsAndFirstScene) {
    test::Harness h;
    // Settings unlike the launch's own, so that each check below sees what the launch applied.
    eng::Application::setGLContextAttrs({5, 6, 5, 0, 16, 0, 4});
    h.director().setContentScaleFactor(2.0f);
    eng::FileUtils::setSearchPaths({"otra"});
    Aplicacion* app = crearAplicacion();
    EXPECT_EQ(eng::Application::getInstance(), app);
    app->initGLContextAttrs();
    const eng::GLContextAttrs attrs = eng::Application::glContextAttrs();
    EXPECT_EQ(attrs.red, 8);
    EXPECT_EQ(attrs.green, 8);
    EXPECT_EQ(attrs.blue, 8);
    EXPECT_EQ(attrs.alpha, 8);
    EXPECT_EQ(attrs.depth, 24);
    EXPECT_EQ(attrs.stencil, 8);
    EXPECT_EQ(attrs.multisamplingCount, 0);

    ASSERT_TRUE(app->applicationDidFinishLaunching());
    eng::View* view = h.director().getView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->title(), "borvaLuneta");
    EXPECT_EQ(view->designResolutionSize(), eng::Size(480, 800));
    EXPECT_EQ(view->policy(), eng::ResolutionPolicy::ExactFit);
    EXPECT_EQ(h.director().getContentScaleFactor(), 1.0f);
    EXPECT_EQ(eng::FileUtils::searchPaths(),
              (std::vector<std::string>{"img", "img/juego1", "img/juego2", "img/juego3", "img/juego4", "img/juego5",
                                        "img/juego6", "img/letras_tablero", "fonts"}));
    EXPECT_TRUE(BDLocal::getBoolForKey(BDLocal::BD_LOCAL_VALORES_INICIALES));
    EXPECT_NE(h.scene(), nullptr);
}

// A view the platform made before the launch gets the design size and policy too.
TEST(Aplicacion, LaunchSetsTheDesignSurfaceOnAViewThatIsAlreadyThere) {
    test::Harness h;
    eng::View* platform = eng::View::create("platform", eng::Rect(0, 0, 720, 1280));
    platform->setDesignResolutionSize(320, 480, eng::ResolutionPolicy::ShowAll);
    h.director().setView(platform);
    ASSERT_TRUE(crearAplicacion()->applicationDidFinishLaunching());
    EXPECT_EQ(h.director().getView(), platform);
    EXPECT_EQ(platform->designResolutionSize(), eng::Size(480, 800));
    EXPECT_EQ(platform->policy(), eng::ResolutionPolicy::ExactFit);
}

TEST(Aplicacion, ASecondLaunchChangesNoStoredValue) {
    test::Harness h;
    crearAplicacion()->applicationDidFinishLaunching();
    BDLocal::setFalseForKey(BDLocal::BD_LOCAL_SONIDO);  // a setting the player changed
    const int sonido = BDLocal::getBoolForKey(BDLocal::BD_LOCAL_SONIDO);
    crearAplicacion()->applicationDidFinishLaunching();
    EXPECT_EQ(BDLocal::getBoolForKey(BDLocal::BD_LOCAL_SONIDO), sonido);
}

struct Regresos : ::testing::Test {
    test::Harness h;
    Aplicacion* app = crearAplicacion();
    eng::Scene* escena = nullptr;

    // Launches, then runs a scene of that tag holding a screen layer that is no round (the rounds' side of
    // the rule is tested with the rounds).
    void lanzar(int tagEscena) {
        app->applicationDidFinishLaunching();
        escena = eng::Scene::create();
        escena->setTag(tagEscena);
        auto* capa = eng::Layer::create();
        capa->setTag(TAG_PANTALLA);
        escena->addChild(capa);
        h.director().replaceScene(escena);
        h.step();
        BDLocal::setIntForKey(BDLocal::BD_LOCAL_ID_USUARIO, 7);
        eng::LogSink::instance().capture(true, true);
    }
    void fuera(double segundos) {
        app->applicationDidEnterBackground();
        EXPECT_FALSE(h.director().isAnimating());
        EXPECT_TRUE(h.director().isPaused());
        h.setWallClock(h.wallClock() + static_cast<int64_t>(segundos));
        app->applicationWillEnterForeground();
        EXPECT_TRUE(h.director().isAnimating());
        EXPECT_FALSE(h.director().isPaused());
    }
};

TEST_F(Regresos, BackgroundStoresTheTimeAndALeftRoundIsJudgedBy5Seconds) {
    lanzar(TAG_ESCENA_JUEGO);
    h.setWallClock(2'000'000'000);
    app->applicationDidEnterBackground();
    EXPECT_EQ(BDLocal::getStringForKey("HORA_B"), "2000000000");
    app->applicationWillEnterForeground();
    eng::LogSink::instance().clear();
    fuera(5);
    EXPECT_TRUE(eng::LogSink::instance().contains("trampas = 0 (antes"));
    fuera(6);
    EXPECT_TRUE(eng::LogSink::instance().contains("trampas = 1 (antes"));
    // A layer that is no round reports nothing.
    EXPECT_FALSE(eng::LogSink::instance().contains("Es minijuego"));
}

// A stored time that reads as the largest 64-bit number (a damaged store) is no time away: no report, no overflow.
TEST_F(Regresos, AStoredTimeAtTheLimitIsNoRoundLeft) {
    lanzar(TAG_ESCENA_JUEGO);
    h.setWallClock(2'000'000'000);
    BDLocal::setStringForKey("HORA_B", "99999999999999999999");
    app->applicationWillEnterForeground();
    EXPECT_TRUE(eng::LogSink::instance().contains("trampas = 0 (antes 9223372036854775807"));
    EXPECT_EQ(Aplicacion::decidirRegreso(7, false, TAG_ESCENA_JUEGO, INT64_MAX - 5, INT64_MAX),
              Aplicacion::Regreso::RondaSinTrampa);
    EXPECT_EQ(Aplicacion::decidirRegreso(7, false, TAG_ESCENA_JUEGO, INT64_MIN, 0),
              Aplicacion::Regreso::RondaAbandonada);
}

// The screens' side of the notification check is tested with the screen base.
TEST_F(Regresos, OtherScreensGoToTheNotificationCheckUnlessNobodyIsSignedInOrFacebookRuns) {
    lanzar(-1);
    fuera(30);
    EXPECT_TRUE(eng::LogSink::instance().contains("No Es tablero"));
    eng::LogSink::instance().clear();
    Constantes::LOGANDO_FB = true;
    fuera(30);
    Constantes::LOGANDO_FB = false;
    BDLocal::setIntForKey(BDLocal::BD_LOCAL_ID_USUARIO, -1);
    fuera(30);
    EXPECT_FALSE(eng::LogSink::instance().contains("No Es tablero"));
    EXPECT_FALSE(eng::LogSink::instance().contains("trampas ="));
}

}  // namespace
