// The audio engine: the recording backend tests rely on, and SDL_mixer playback with the dummy driver, a missing
// file and no usable audio driver at all.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Reset.h"
#include "engine/resources/FileUtils.h"
#include "tests/support/RecordingAudio.h"
#include "tests/support/TestEnvironment.h"

namespace {

using test::RecordingAudio;

// Plays effects through eng::AudioEngine and checks the returned ids, the recorded calls or the
// captured log. The first test installs a backend that takes notes; the MixerAudioTest cases use
// the regular one, mostly with a tone from writeTone. Those cases set SDL_AUDIODRIVER before their
// first audio call, since SDL reads it when audio is opened, and TearDown closes the device so
// that the next case can choose another driver.
TEST(RecordingAudio, RecordsEveryEffectInOrderAndIsGoneAfterReset) {
    auto audio = RecordingAudio::install();
    eng::AudioEngine::preload("sonido/pop.mp3");
    // Two effects in one frame both play.
    const int first = eng::AudioEngine::playEffect("sonido/pop.mp3");
    const int second = eng::AudioEngine::playEffect("sonido/puntos.mp3");
    eng::AudioEngine::playEffect("sonido/pop.mp3");
    eng::AudioEngine::stopAll();
    EXPECT_NE(first, second);
    EXPECT_EQ(audio->played, (std::vector<std::string>{"sonido/pop.mp3", "sonido/puntos.mp3", "sonido/pop.mp3"}));
    EXPECT_EQ(audio->playCount("sonido/pop.mp3"), 2u);
    EXPECT_EQ(audio->preloaded, (std::vector<std::string>{"sonido/pop.mp3"}));
    EXPECT_EQ(audio->stops, 1);

    eng::runResetHooks();
    EXPECT_NE(&eng::AudioEngine::backend(), audio.get());
}

// A short tone as a WAV file (16-bit mono PCM), at this path under the test's writable folder.
std::filesystem::path writeTone(const std::string& name) {
    const auto path = std::filesystem::path(test::writableFolder()) / name;
    std::filesystem::create_directories(path.parent_path());
    const uint32_t rate = 22050;
    // 22050 / 20 = 1102 samples, or 0.05 s, which makes 2204 bytes of data.
    const uint32_t samples = rate / 20;
    std::ofstream out(path, std::ios::binary);
    // WAV numbers are little-endian, so the lowest byte goes first: 22050 is 0x5622 and is written
    // as 22 56 00 00.
    auto put = [&](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
    };
    out.write("RIFF", 4);
    // The RIFF size leaves out the first 8 bytes of the file: 36 bytes of remaining header plus
    // 2204 of data give 2240.
    put(36 + samples * 2, 4);
    out.write("WAVEfmt ", 8);
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(rate, 4);
    // Bytes per second, 22050 * 2 = 44100; then the bytes per sample and the bits per sample,
    // which must agree with it.
    put(rate * 2, 4);
    put(2, 2);
    put(16, 2);
    out.write("data", 4);
    put(samples * 2, 4);
    for (uint32_t i = 0; i < samples; ++i)
        put(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 2 * 3.14159265 * 440 / rate))), 2);
    return path;
}

class MixerAudioTest : public ::testing::Test {
protected:
    void SetUp() override { eng::LogSink::instance().capture(true, true); }
    void TearDown() override {
        eng::runResetHooks();  // closes the device
        eng::LogSink::instance().capture(false);
    }
    // Written while the fixture is constructed, so the file exists before SetUp and the test body
    // run.
    std::filesystem::path tone = writeTone("tone.wav");
};

TEST_F(MixerAudioTest, PlaysEffectsSideBySideOnTheDummyDriver) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    eng::AudioEngine::preload(tone.string());
    const int first = eng::AudioEngine::playEffect(tone.string());
    const int second = eng::AudioEngine::playEffect(tone.string());
    EXPECT_GE(first, 0);
    EXPECT_GE(second, 0);
    EXPECT_NE(first, second) << "the second effect does not cut the first";
    // Far more than SDL_mixer's default of 8 channels, so an effect that finds them all busy must
    // still get an id.
    for (int i = 0; i < 40; ++i) EXPECT_GE(eng::AudioEngine::playEffect(tone.string()), 0) << "play " << i;
    eng::AudioEngine::stopAll();
    EXPECT_FALSE(eng::LogSink::instance().contains("audio:"));
}

TEST_F(MixerAudioTest, PackagePathsAreFoundUnderTheAssetRoot) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    writeTone("package/sonido/pop.wav");
    // The path played below is relative and resolves against this root, unlike the full path of
    // the tone.
    eng::FileUtils::setAssetRoot(test::writableFolder() + "package");
    EXPECT_GE(eng::AudioEngine::playEffect("sonido/pop.wav"), 0);
    EXPECT_FALSE(eng::LogSink::instance().contains("audio:"));
}

TEST_F(MixerAudioTest, AMissingFileIsLoggedAndPlaysNothing) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_EQ(eng::AudioEngine::playEffect("sonido/absent.mp3"), -1);
    EXPECT_TRUE(eng::LogSink::instance().contains("audio: cannot load sonido/absent.mp3"));
    EXPECT_GE(eng::AudioEngine::playEffect(tone.string()), 0) << "other sounds still play";
}

TEST_F(MixerAudioTest, WithoutAUsableDriverEffectsAreSilentAndLoggedOnce) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_EQ(eng::AudioEngine::playEffect(tone.string()), -1);
    // Preloading and stopping without a device must neither fail nor log the message again.
    eng::AudioEngine::preload(tone.string());
    eng::AudioEngine::stopAll();
    EXPECT_EQ(eng::AudioEngine::playEffect(tone.string()), -1);
    size_t lines = 0;
    for (const auto& line : eng::LogSink::instance().lines())
        lines += line.find("effects stay silent") != std::string::npos;
    EXPECT_EQ(lines, 1u);
}

}  // namespace
