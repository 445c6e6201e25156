// An input script for the desktop runner (--script FILE): one step per line, replayed frame by frame at design
// coordinates, so that a whole session can be played again from outside the process.
//
//   # a comment; blank lines are skipped
//   wait 1.5                 let 1.5 s of game time pass
//   sleep 0.5                let 0.5 s of the clock pass, frames at the clock's pace even in a fast replay (for a
//                            server whose robots act in their own time)
//   tap 240 400              a finger down and up at (240, 400)
//   drag 80 50 400 50 0.5    a finger from (80, 50) to (400, 50) over 0.5 s (0.3 s when left out)
//   key back                 a key pressed and released: back, menu, enter, backspace
//   back                     the back key
//   type hola que tal        the rest of the line typed into the focused field
//   screenshot shots/a.png   the game at this step saved as a PNG
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/director/Director.h"

namespace app {

struct ScriptStep {
    enum class Kind { Wait, Sleep, Tap, Drag, Key, Text, Screenshot };
    Kind kind = Kind::Wait;
    int line = 0;
    double seconds = 0;  // Wait, Sleep, and the length of a Drag
    eng::Vec2 from, to;  // Tap (from), Drag
    eng::KeyCode key = eng::KeyCode::Unknown;
    std::string text;  // Text, and the path of a Screenshot
};

// The steps of a script; false, with "FILE:LINE: ..." in `error`, at the first line that cannot be read.
bool parseScript(const std::string& text, const std::string& fileName, std::vector<ScriptStep>& steps,
                 std::string& error);
bool loadScript(const std::string& path, std::vector<ScriptStep>& steps, std::string& error);

class ScriptPlayer {
public:
    using SaveFrame = std::function<bool(const std::string& path)>;
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    explicit ScriptPlayer(std::vector<ScriptStep> steps, Clock clock = std::chrono::steady_clock::now)
        : steps_(std::move(steps)), clock_(std::move(clock)) {}

    // Queues this frame's input; called before each frame with the frame's length in microseconds. A
    // screenshot saves the game as it is at that step.
    void beforeFrame(int64_t deltaMicros, const SaveFrame& save);
    bool finished() const { return next_ >= steps_.size() && phase_ == 0; }
    bool hasScreenshots() const;
    // The line of the step under way or next; 0 once every step is done.
    int nextLine() const { return next_ < steps_.size() ? steps_[next_].line : 0; }
    // A sleep is under way: frames keep the clock's pace.
    bool pacing() const { return next_ < steps_.size() && steps_[next_].kind == ScriptStep::Kind::Sleep; }
    // False when a screenshot could not be saved.
    bool ok() const { return ok_; }

private:
    std::vector<ScriptStep> steps_;
    Clock clock_;
    std::chrono::steady_clock::time_point sleepEnds_;  // of the sleep under way
    size_t next_ = 0;
    int phase_ = 0;          // the step at next_ is under way: frames it has spent
    int64_t elapsed_ = 0;    // microseconds spent in the step under way
    bool ok_ = true;
};

}  // namespace app
