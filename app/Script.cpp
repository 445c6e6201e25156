// Reading an input script and replaying it through the director's input queues.
#include "app/Script.h"

#include <fstream>
#include <sstream>

#include "app/Options.h"

namespace app {

namespace {

// The next word as a coordinate, or as a span of seconds: finite and bounded, so that every step's arithmetic
// stays in range.
bool readCoordinate(std::istringstream& in, double& value) {
    std::string word;
    // The word is taken whole before it is converted, so "12px" is refused instead of giving 12
    // and leaving "px" for the next read.
    return static_cast<bool>(in >> word) && readNumber(word, kMostCoordinate, value);
}

bool readSpan(std::istringstream& in, double& value) {
    std::string word;
    return static_cast<bool>(in >> word) && readSeconds(word, value);
}

// Extraction skips blanks, so trailing spaces still count as nothing. A word that is found is
// consumed and cannot be read from the same stream again.
bool nothingLeft(std::istringstream& in) {
    std::string rest;
    return !(in >> rest);
}

// An unknown name leaves `key` as it was.
bool keyNamed(const std::string& name, eng::KeyCode& key) {
    if (name == "back") key = eng::KeyCode::Back;
    else if (name == "menu") key = eng::KeyCode::Menu;
    else if (name == "enter") key = eng::KeyCode::Enter;
    else if (name == "backspace") key = eng::KeyCode::Backspace;
    else return false;
    return true;
}

}  // namespace

// Steps are appended as their lines are read, so after a failure `steps` still holds those before
// the bad line.
bool parseScript(const std::string& text, const std::string& fileName, std::vector<ScriptStep>& steps,
                 std::string& error) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Blank and comment lines are counted too, so the number matches the line in the file.
        ++number;
        // A file with CRLF line ends leaves a '\r' here, which would otherwise end up in typed
        // text or in a screenshot's path.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream in(line);
        std::string verb;
        // Only a '#' that starts the first word makes a comment: "tap 1 2 # here" fails at
        // nothingLeft.
        if (!(in >> verb) || verb[0] == '#') continue;
        ScriptStep step;
        step.line = number;
        bool good = true;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        if (verb == "wait" || verb == "sleep") {
            step.kind = verb == "wait" ? ScriptStep::Kind::Wait : ScriptStep::Kind::Sleep;
            good = readSpan(in, step.seconds) && nothingLeft(in);
        } else if (verb == "tap") {
            step.kind = ScriptStep::Kind::Tap;
            good = readCoordinate(in, x1) && readCoordinate(in, y1) && nothingLeft(in);
            step.from = eng::Vec2(static_cast<float>(x1), static_cast<float>(y1));
        } else if (verb == "drag") {
            step.kind = ScriptStep::Kind::Drag;
            good = readCoordinate(in, x1) && readCoordinate(in, y1) && readCoordinate(in, x2) && readCoordinate(in, y2);
            step.seconds = 0.3;
            if (good && !nothingLeft(in)) {
                // nothingLeft has already swallowed the fifth number, so the line is read afresh.
                // For "drag 80 50 400 50 0.5" the loop skips the verb and four coordinates, and
                // readSpan gets 0.5.
                std::istringstream again(line);
                std::string skip;
                for (int i = 0; i < 5; ++i) again >> skip;
                good = readSpan(again, step.seconds) && nothingLeft(again);
            }
            step.from = eng::Vec2(static_cast<float>(x1), static_cast<float>(y1));
            step.to = eng::Vec2(static_cast<float>(x2), static_cast<float>(y2));
        } else if (verb == "key" || verb == "back") {
            step.kind = ScriptStep::Kind::Key;
            // The verb "back" keeps this default and reads no name, so it shares the checks of
            // "key back".
            std::string name = "back";
            if (verb == "key") good = static_cast<bool>(in >> name);
            good = good && keyNamed(name, step.key) && nothingLeft(in);
        } else if (verb == "type" || verb == "screenshot") {
            step.kind = verb == "type" ? ScriptStep::Kind::Text : ScriptStep::Kind::Screenshot;
            // Only blanks can stand before the verb, so find lands on the verb itself. For "type
            // hola" start is 4 and the text begins at 5: one separator is dropped and further
            // spaces belong to the text. A bare "type" gives an empty text and is refused.
            const size_t start = line.find(verb) + verb.size();
            step.text = start < line.size() ? line.substr(start + 1) : std::string();
            good = !step.text.empty();
        } else {
            good = false;
        }
        if (!good) {
            error = fileName + ":" + std::to_string(number) + ": cannot read the step \"" + line + "\"";
            return false;
        }
        steps.push_back(std::move(step));
    }
    return true;
}

bool loadScript(const std::string& path, std::vector<ScriptStep>& steps, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot read the script";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return parseScript(text.str(), path, steps, error);
}

// Asked by run before the first frame, because the renderer must be told to keep its last frame
// for a save to work from.
bool ScriptPlayer::hasScreenshots() const {
    for (const auto& step : steps_)
        if (step.kind == ScriptStep::Kind::Screenshot) return true;
    return false;
}

void ScriptPlayer::beforeFrame(int64_t deltaMicros, const SaveFrame& save) {
    eng::Director& director = eng::Director::instance();
    // Steps that take no frame run one after the other; a step that spans frames ends this frame's share.
    while (next_ < steps_.size()) {
        const ScriptStep& step = steps_[next_];
        // The counters are cleared together: the next step recognises its first call by phase_ 0,
        // and finished() needs it after the last one.
        auto done = [&] {
            ++next_;
            phase_ = 0;
            elapsed_ = 0;
        };
        switch (step.kind) {
            case ScriptStep::Kind::Wait:
                // Tested before this frame's time is added. With frames of 16667 microseconds,
                // "wait 0.05" lets three pass (50001) and ends on the fourth call, which goes
                // straight on to the next step. "wait 0" takes no frame.
                if (elapsed_ >= static_cast<int64_t>(step.seconds * 1e6)) {
                    done();
                    continue;
                }
                elapsed_ += deltaMicros;
                ++phase_;
                return;
            case ScriptStep::Kind::Sleep:
                // The end is fixed on the first call, and that call always gives up a frame, so
                // even "sleep 0" takes one.
                if (phase_ == 0) {
                    sleepEnds_ = clock_() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                std::chrono::duration<double>(step.seconds));
                } else if (clock_() >= sleepEnds_) {
                    done();
                    continue;
                }
                ++phase_;
                return;
            case ScriptStep::Kind::Tap:
                // Down and up go out in separate calls, so a frame runs between them.
                if (phase_ == 0) {
                    director.queueTouchBegan(0, step.from);
                    ++phase_;
                    return;
                }
                director.queueTouchEnded(0, step.from);
                done();
                return;
            case ScriptStep::Kind::Drag: {
                if (phase_ == 0) {
                    director.queueTouchBegan(0, step.from);
                    ++phase_;
                    return;
                }
                // Time counts from the call after the touch began. From x 80 to 400 over 0.5 s,
                // 250000 microseconds give t = 0.5 and x = 240.
                elapsed_ += deltaMicros;
                const double length = step.seconds * 1e6;
                // A span of 0 goes to the end at once without a division by zero; min stops a long
                // frame from overshooting the target.
                const float t = length <= 0 ? 1.0f : static_cast<float>(std::min(1.0, elapsed_ / length));
                const eng::Vec2 at(step.from.x + (step.to.x - step.from.x) * t,
                                   step.from.y + (step.to.y - step.from.y) * t);
                if (t < 1.0f) {
                    director.queueTouchMoved(0, at);
                    ++phase_;
                    return;
                }
                // The exact target is queued as a move before the release, so the drag ends there
                // whatever the frame lengths were.
                director.queueTouchMoved(0, step.to);
                director.queueTouchEnded(0, step.to);
                done();
                return;
            }
            case ScriptStep::Kind::Key:
                if (phase_ == 0) {
                    director.queueKey(step.key, true);
                    ++phase_;
                    return;
                }
                director.queueKey(step.key, false);
                done();
                return;
            case ScriptStep::Kind::Text:
                // The whole text goes in one call, and the return lets a frame take it before the
                // next step.
                director.queueText(step.text);
                done();
                return;
            case ScriptStep::Kind::Screenshot:
                // A failed save does not stop the replay; ok_ stays false and Loop::run turns it
                // into exit status 1. No frame is used, so screenshots in a row show the same
                // state.
                if (!save(step.text)) ok_ = false;
                done();
                continue;
        }
    }
}

}  // namespace app
