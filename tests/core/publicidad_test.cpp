// Advertising: the banner commands as bridge messages, and the full-screen cadence over the stored counter with
// the Java layer answering that an ad was shown or could not be loaded.
#include <gtest/gtest.h>

#include "core/BDLocal.h"
#include "core/PublicidadAdmob.h"
#include "core/PuentePlataforma.h"
#include "tests/support/Harness.h"
#include "tests/support/ScriptedJava.h"

namespace {

// Fixture for the full-screen cadence. The events run against the stored counter, the scripted
// Java layer records each message and plays the answer a test chose, and that answer returns
// through the bridge to a callback bound to pantalla, which may reset the counter.
struct PublicidadTest : ::testing::Test {
    // Declared first, so it is built before the scene, the node and the Java layer and destroyed
    // after them.
    test::Harness h;
    eng::Scene* escena = eng::Scene::create();
    eng::Node* pantalla = eng::Node::create();
    std::shared_ptr<test::ScriptedJava> java = test::ScriptedJava::install();

    void SetUp() override {
        escena->addChild(pantalla);
        h.director().runWithScene(escena);
        h.step();
    }

    // What a screen does at each event that counts: count, preload, show and wait for the answer.
    void eventoQueCuenta() {
        // Counting comes first, so both checks below see the new value: the third event on a fresh
        // install counts 2 and already preloads.
        BDLocal::actualizarPubliCompleta();
        if (PublicidadAdmob::tocaCargarPublicidadCompleta()) PublicidadAdmob::cargarPublicidadCompleta("orden-7");
        if (!PublicidadAdmob::tocaMostrarPublicidadCompleta()) return;
        // A registration outlives its reply and the oldest one for a name wins, so a leftover from
        // an earlier event would take this answer.
        PuentePlataforma::quitarSelectoresGrupo(PublicidadAdmob::GRUPO_PUBLI);
        PuentePlataforma::registrarSelector(
            PublicidadAdmob::GRUPO_PUBLI, PublicidadAdmob::RESPUESTA_MOSTRADA,
            [](eng::Node*, const eng::Value&) {
                // Only one of the two answers arrives, so whichever does must remove both
                // registrations.
                PuentePlataforma::quitarSelectoresGrupo(PublicidadAdmob::GRUPO_PUBLI);
                BDLocal::resetearPubliCompleta();
            },
            pantalla);
        PuentePlataforma::registrarSelector(
            PublicidadAdmob::GRUPO_PUBLI, PublicidadAdmob::RESPUESTA_NO_CARGADA,
            [](eng::Node*, const eng::Value&) {
                PuentePlataforma::quitarSelectoresGrupo(PublicidadAdmob::GRUPO_PUBLI);
            },
            pantalla);
        PublicidadAdmob::mostrarPublicidadCompleta("orden-7");
        h.step(3);  // the answer comes back through the bridge
    }

    // For each event: the counter after it, and whether it preloaded and showed.
    std::string recorrido(int eventos) {
        std::string salida;
        for (int i = 0; i < eventos; ++i) {
            java->clearMessages();
            // Worked out before the event, because an answer inside it may reset the counter:
            // afterwards the fifth event would read 1 instead of 4.
            const int contado = BDLocal::obtenerPubliCompleta() + 1;
            eventoQueCuenta();
            salida += std::to_string(contado);
            if (java->count("cargarPublicidadCompleta")) salida += "c";
            if (java->count("mostrarPublicidadCompleta")) salida += "m";
            salida += " ";
        }
        return salida;
    }
};

TEST_F(PublicidadTest, BannerCommandsAreOneMessageEachWithANullParameterAndTouchNoCounter) {
    const std::pair<void (*)(), const char*> comandos[] = {
        {PublicidadAdmob::ponerPublicidadBanner, "ponerPublicidad"},
        {PublicidadAdmob::bajarPublicidadBanner, "bajarPublicidad"},
        {PublicidadAdmob::quitarPublicidadBanner, "quitarPublicidad"},
        {PublicidadAdmob::ponerVisibleBanner, "ponerVisibleBanner"},
    };
    for (const auto& [comando, mensaje] : comandos) {
        SCOPED_TRACE(mensaje);
        java->clearMessages();
        comando();
        ASSERT_EQ(java->messages().size(), 1u);
        EXPECT_EQ(java->messages()[0].name, mensaje);
        EXPECT_TRUE(java->messages()[0].params.isNull());
    }
    // Let some frames pass, so that a delayed effect on the counter or the registrations would
    // show below.
    h.step(3);
    EXPECT_EQ(BDLocal::obtenerPubliCompleta(), -1);
    EXPECT_EQ(PuentePlataforma::numeroSelectores(), 0u);
}

TEST_F(PublicidadTest, AFreshInstallPreloadsFromTwoAndShowsFromFourThenStartsAgainFromOne) {
    java->answer("mostrarPublicidadCompleta", PublicidadAdmob::RESPUESTA_MOSTRADA);
    // The counter starts at -1, so the events count 0 to 4. The ad shown at 4 resets it to 1, not
    // to -1, so the next event counts 2 and the following ad comes after three events instead of
    // five.
    EXPECT_EQ(recorrido(8), "0 1 2c 3c 4cm 2c 3c 4cm ");
    EXPECT_EQ(BDLocal::obtenerPubliCompleta(), 1);
    EXPECT_EQ(PuentePlataforma::numeroSelectores(), 0u);

    java->clearMessages();
    PublicidadAdmob::mostrarPublicidadCompleta("orden-7");
    const auto* enviado = java->last("mostrarPublicidadCompleta");
    ASSERT_NE(enviado, nullptr);
    EXPECT_EQ(enviado->params["ordenPublicidad"].asString(), "orden-7");
}

TEST_F(PublicidadTest, AnAdThatDidNotLoadLeavesTheCounterSoTheNextEventShowsAgain) {
    java->answer("mostrarPublicidadCompleta", PublicidadAdmob::RESPUESTA_NO_CARGADA);
    // Without a reset the counter goes on from 4 to 5, and 5 still preloads and shows.
    EXPECT_EQ(recorrido(6), "0 1 2c 3c 4cm 5cm ");
    EXPECT_EQ(PuentePlataforma::numeroSelectores(), 0u);

    java->answer("mostrarPublicidadCompleta", PublicidadAdmob::RESPUESTA_MOSTRADA);
    // The counter stood at 5, so this event counts 6, is shown at last and resets to 1; the next
    // one counts 2.
    EXPECT_EQ(recorrido(2), "6cm 2c ");
}

}  // namespace
