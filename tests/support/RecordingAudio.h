// An audio backend for tests that plays nothing and records what was asked of it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"

namespace test {

class RecordingAudio : public eng::AudioBackend {
public:
    // A new recorder, installed as the audio engine's backend.
    static std::shared_ptr<RecordingAudio> install();

    int playEffect(const std::string& path) override;
    void preload(const std::string& path) override { preloaded.push_back(path); }
    void stopAll() override { ++stops; }

    // How often this path was played.
    size_t playCount(const std::string& path) const;

    // An effect played, and when (game seconds).
    struct Sound {
        std::string path;
        double t = 0;
    };

    std::vector<std::string> played;  // in the order played
    std::vector<Sound> sounds;        // the same, with their times
    std::vector<std::string> preloaded;
    int stops = 0;
};

}  // namespace test
