// Sound effects: play a file once, preload one, stop everything. Where the sound goes is a replaceable backend:
// SDL_mixer on the desktop (opened on first use; without a device effects stay silent), a recorder in tests.
#pragma once

#include <memory>
#include <string>

namespace eng {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Plays the file once, not looping, at full volume. A handle (>= 0), or -1 when nothing plays.
    virtual int playEffect(const std::string& path) = 0;
    // Loads the file now, so that its first play does not wait for the disk.
    virtual void preload(const std::string& path) = 0;
    virtual void stopAll() = 0;
};

// Main thread. Paths are those of the app package, such as "sonido/pop.mp3".
class AudioEngine {
public:
    // Plays and forgets: the sound is neither kept nor stopped by the caller.
    static int playEffect(const std::string& path);
    static void preload(const std::string& path);
    static void stopAll();
    // The backend from now on (null: back to SDL_mixer). Dropping the SDL_mixer one closes the device.
    static void setBackend(std::shared_ptr<AudioBackend> backend);
    static AudioBackend& backend();
};

// The file behind a package path, as the SDL_mixer backend opens it: found through FileUtils' search paths and
// asset root; the path as given when it exists nowhere.
std::string soundFilePath(const std::string& path);

}  // namespace eng
