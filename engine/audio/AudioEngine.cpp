// The audio engine's backend selection and its reset hook.
#include "engine/audio/AudioEngine.h"

#include "engine/audio/MixerAudio.h"
#include "engine/base/Reset.h"
#include "engine/resources/FileUtils.h"

namespace eng {

namespace {

// Holds the one shared audio backend and forwards each static call to it. The slot starts empty,
// is filled by setBackend or on first use, and is emptied again by the reset hook.
std::shared_ptr<AudioBackend>& current() {
    static std::shared_ptr<AudioBackend> backend;
    return backend;
}

// The initializer runs for its side effect of adding the hook; the value itself is not read.
[[maybe_unused]] const bool registered = addResetHook([] { current().reset(); });

}  // namespace

AudioBackend& AudioEngine::backend() {
    auto& backend = current();
    // Created on demand, so setting a backend beforehand means no MixerAudio is built. The
    // returned reference is good only until the backend is replaced or reset.
    if (!backend) backend = std::make_shared<MixerAudio>();
    return *backend;
}

int AudioEngine::playEffect(const std::string& path) {
    return backend().playEffect(path);
}

void AudioEngine::preload(const std::string& path) {
    backend().preload(path);
}

void AudioEngine::stopAll() {
    backend().stopAll();
}

void AudioEngine::setBackend(std::shared_ptr<AudioBackend> backend) {
    current() = std::move(backend);
}

std::string soundFilePath(const std::string& path) {
    std::string full = FileUtils::fullPathForFilename(path);
    // Falling back to the given path lets the loader fail on a name that can be recognised in the
    // log.
    return full.empty() ? path : full;
}

}  // namespace eng
