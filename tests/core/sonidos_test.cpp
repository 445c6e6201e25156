// Sound effects through the recording audio backend: each operation's file, found in the app package, and the
// sound setting of the local store read at every call.
#include "core/Sonidos.h"

#include <gtest/gtest.h>

#include "core/BDLocal.h"
#include "engine/audio/AudioEngine.h"
#include "engine/resources/FileUtils.h"
#include "tests/support/RecordingAudio.h"

namespace {

// Pairs a function of Sonidos with the path the recording backend must list after the call.
struct Efecto {
    void (*sonar)();
    const char* fichero;
};

// The tests loop over these rows, so an effect added here gets the same checks. sonarCaerGlobos
// and sonarRoscoCompleto share one file, so the recorded path cannot tell them apart.
const Efecto kEfectos[] = {
    {Sonidos::sonarItemListaTocado, "sonido/item_lista_tocado.mp3"},
    {Sonidos::sonarPartidaGanada, "sonido/partida_ganada.mp3"},
    {Sonidos::sonarPartidaPerdida, "sonido/partida_perdida.mp3"},
    {Sonidos::sonarPalabraAcertada, "sonido/palabra_acertada.mp3"},
    {Sonidos::sonarPalabraFallada, "sonido/palabra_fallada.mp3"},
    {Sonidos::sonarTimeUP, "sonido/time_up.mp3"},
    {Sonidos::sonarPuntos, "sonido/puntos.mp3"},
    {Sonidos::sonarExplotaGlobo, "sonido/pop.mp3"},
    {Sonidos::sonarFalladar, "sonido/fallar.mp3"},
    {Sonidos::sonarCaerGlobos, "sonido/rosco_completo.mp3"},
    {Sonidos::sonarRoscoCompleto, "sonido/rosco_completo.mp3"},
};

// googletest builds a new fixture for each test, so the recorder is installed before each body
// runs.
struct SonidosTest : ::testing::Test {
    std::shared_ptr<test::RecordingAudio> audio = test::RecordingAudio::install();
};

TEST_F(SonidosTest, WithTheSoundOnEachEffectPlaysItsFileOnceAndNothingIsStopped) {
    BDLocal::guardarValoresIniciales();  // sound on
    for (const Efecto& e : kEfectos) {
        SCOPED_TRACE(e.fichero);
        // Emptied so that the comparison below sees this effect alone: a second play, or another
        // file, would fail it.
        audio->played.clear();
        e.sonar();
        EXPECT_EQ(audio->played, std::vector<std::string>{e.fichero});
    }
    // Not reset inside the loop, so it covers the whole table.
    EXPECT_EQ(audio->stops, 0);
}

TEST_F(SonidosTest, WithTheSoundOffOrNeverSetNothingPlays) {
    // This pass must come before the key is written, or the unset case would go untested.
    for (const Efecto& e : kEfectos) e.sonar();  // a store that was never written reads false
    BDLocal::setFalseForKey(BDLocal::BD_LOCAL_SONIDO);
    for (const Efecto& e : kEfectos) e.sonar();
    EXPECT_TRUE(audio->played.empty());
}

TEST_F(SonidosTest, TheSettingIsReadAtEveryCallAndEffectsStartedTogetherAllPlay) {
    BDLocal::setTrueForKey(BDLocal::BD_LOCAL_SONIDO);
    Sonidos::sonarPuntos();
    Sonidos::sonarPuntos();
    Sonidos::sonarExplotaGlobo();
    BDLocal::setFalseForKey(BDLocal::BD_LOCAL_SONIDO);
    Sonidos::sonarTimeUP();
    BDLocal::setTrueForKey(BDLocal::BD_LOCAL_SONIDO);
    Sonidos::sonarPartidaGanada();
    // The list follows the order of the calls. time_up.mp3 is absent because the setting was false
    // when it was asked for, and turning the sound on later does not play it.
    EXPECT_EQ(audio->played, (std::vector<std::string>{"sonido/puntos.mp3", "sonido/puntos.mp3", "sonido/pop.mp3",
                                                       "sonido/partida_ganada.mp3"}));
}

TEST_F(SonidosTest, EveryEffectIsAFileOfTheAppPackage) {
    eng::FileUtils::setAssetRoot(GAME_ASSETS_DIR);
    // With the sound off nothing would be recorded, and the loop over played would check no file.
    BDLocal::setTrueForKey(BDLocal::BD_LOCAL_SONIDO);
    for (const Efecto& e : kEfectos) e.sonar();
    for (const std::string& fichero : audio->played) {
        SCOPED_TRACE(fichero);
        EXPECT_TRUE(eng::FileUtils::isFileExist(eng::soundFilePath(fichero)));
    }
}

}  // namespace
