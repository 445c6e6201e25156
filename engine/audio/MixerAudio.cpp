// SDL_mixer playback: device set-up and tear-down, the cache of loaded sounds, channel allocation.
#include "engine/audio/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/base/Log.h"

namespace eng {

namespace {
// Plays effects through SDL_mixer. Playing and preloading both go through open(), which tries the
// device once and remembers the outcome in state_, and then through sound(), which loads a file at
// its first use and keeps the chunk. The destructor undoes all this in reverse order.
constexpr int kFirstChannels = 16;
}

MixerAudio::~MixerAudio() {
    // In the other states nothing is held: open() either has not run or has already undone its
    // partial set-up.
    if (state_ != State::Open) return;
    // Channels must be silent before the chunks they play from are freed, and the chunks must be
    // freed before the mixer closes.
    Mix_HaltChannel(-1);
    for (auto& [path, chunk] : sounds_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudio::open() {
    if (state_ != State::Closed) return state_ == State::Open;
    // Set before the attempt, so that each early return leaves the failure recorded; later calls
    // then return false without retrying or logging again.
    state_ = State::Unavailable;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("audio: no audio device (%s); effects stay silent", SDL_GetError());
        return false;
    }
    // Not fatal: the device is still opened, since files in other formats can play without this
    // decoder.
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) log("audio: no MP3 decoder (%s)", Mix_GetError());
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("audio: cannot open the audio device (%s); effects stay silent", Mix_GetError());
        // Undoes the two initialisations above, because the destructor skips its clean-up unless
        // the state is Open.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kFirstChannels);
    state_ = State::Open;
    return true;
}

// The cache key is the path as passed in, not the resolved file. A failed load is not cached, so
// the next request tries the disk again.
Mix_Chunk* MixerAudio::sound(const std::string& path) {
    if (auto it = sounds_.find(path); it != sounds_.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(soundFilePath(path).c_str());
    if (!chunk) {
        log("audio: cannot load %s (%s)", path.c_str(), Mix_GetError());
        return nullptr;
    }
    sounds_.emplace(path, chunk);
    return chunk;
}

int MixerAudio::playEffect(const std::string& path) {
    if (!open()) return -1;
    Mix_Chunk* chunk = sound(path);
    if (!chunk) return -1;
    // Channel -1 asks for the first free one, and 0 extra loops plays the sound once.
    int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0) {
        // Every channel busy: make room rather than drop the effect.
        Mix_AllocateChannels(Mix_AllocateChannels(-1) * 2);
        channel = Mix_PlayChannel(-1, chunk, 0);
    }
    // Channels and sounds keep SDL_mixer's full volume.
    if (channel < 0) log("audio: cannot play %s (%s)", path.c_str(), Mix_GetError());
    return channel;
}

void MixerAudio::preload(const std::string& path) {
    if (open()) sound(path);
}

void MixerAudio::stopAll() {
    // Does not call open(), so stopping never opens the device just to silence it.
    if (state_ == State::Open) Mix_HaltChannel(-1);
}

}  // namespace eng
