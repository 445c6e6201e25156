// The SDL_mixer audio backend: opens the device on first use, keeps each loaded sound for later plays, and plays
// effects on as many channels as needed. With no usable device it logs once and stays silent.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/audio/AudioEngine.h"

struct Mix_Chunk;

namespace eng {

class MixerAudio : public AudioBackend {
public:
    MixerAudio() = default;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;
    ~MixerAudio() override;  // stops everything and closes the device

    int playEffect(const std::string& path) override;
    void preload(const std::string& path) override;
    void stopAll() override;

private:
    enum class State { Closed, Open, Unavailable };
    bool open();
    Mix_Chunk* sound(const std::string& path);

    State state_ = State::Closed;
    std::unordered_map<std::string, Mix_Chunk*> sounds_;
};

}  // namespace eng
