// The recording audio backend.
#include "tests/support/RecordingAudio.h"

#include <algorithm>

#include "tests/support/GameTime.h"

namespace test {

// Takes the audio engine's place and notes each effect with its path and game time, so that tests
// can count plays.
std::shared_ptr<RecordingAudio> RecordingAudio::install() {
    auto recorder = std::make_shared<RecordingAudio>();
    eng::AudioEngine::setBackend(recorder);
    return recorder;
}

int RecordingAudio::playEffect(const std::string& path) {
    played.push_back(path);
    sounds.push_back(Sound{path, gameSeconds()});
    // The id is the effect's index in played: the first one gets 0.
    return static_cast<int>(played.size()) - 1;
}

size_t RecordingAudio::playCount(const std::string& path) const {
    return static_cast<size_t>(std::count(played.begin(), played.end(), path));
}

}  // namespace test
