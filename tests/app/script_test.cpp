// The runner's input scripts: every step read from its line, the first unreadable line named, and the steps
// replayed into the running scene frame by frame, with waits counted in game time.
#include <gtest/gtest.h>

#include "app/Script.h"
#include "tests/support/Harness.h"

namespace {

using app::ScriptStep;

// The tests turn script text into ScriptStep values with parseScript, then move them into a
// ScriptPlayer that plays them into the harness's director. Each frame calls beforeFrame and then
// steps the harness, so a step's input is there before the game's frame runs. Waits use up the
// microseconds passed to beforeFrame, while sleeps follow a clock function that a test can
// replace.
TEST(Script, EveryStepIsReadFromItsLine) {
    std::vector<ScriptStep> steps;
    std::string error;
    ASSERT_TRUE(app::parseScript("# a session\n\nwait 1.5\ntap 240 400\ndrag 80 50 400 60\ndrag 1 2 3 4 0.5\r\n"
                                 "key enter\nback\ntype hola, ¿qué tal?\nscreenshot shots/a b.png\nsleep 0.25\n",
                                 "s.txt", steps, error))
        << error;
    // Eleven lines less the comment and the blank one.
    ASSERT_EQ(steps.size(), 9u);
    EXPECT_EQ(steps[0].kind, ScriptStep::Kind::Wait);
    EXPECT_DOUBLE_EQ(steps[0].seconds, 1.5);
    EXPECT_EQ(steps[0].line, 3);
    EXPECT_EQ(steps[1].kind, ScriptStep::Kind::Tap);
    EXPECT_EQ(steps[1].from, eng::Vec2(240, 400));
    // A drag without a fifth number takes 0.3 seconds.
    EXPECT_DOUBLE_EQ(steps[2].seconds, 0.3);
    EXPECT_EQ(steps[2].to, eng::Vec2(400, 60));
    // This line ends in "\r\n"; the carriage return must not spoil its last number.
    EXPECT_DOUBLE_EQ(steps[3].seconds, 0.5);
    EXPECT_EQ(steps[4].key, eng::KeyCode::Enter);
    EXPECT_EQ(steps[5].key, eng::KeyCode::Back);
    // Everything after the first space is the text, with its commas, inner spaces and UTF-8 bytes.
    // The screenshot path below keeps its space in the same way.
    EXPECT_EQ(steps[6].text, "hola, ¿qué tal?");
    EXPECT_EQ(steps[7].kind, ScriptStep::Kind::Screenshot);
    EXPECT_EQ(steps[7].text, "shots/a b.png");
    EXPECT_EQ(steps[8].kind, ScriptStep::Kind::Sleep);
    EXPECT_DOUBLE_EQ(steps[8].seconds, 0.25);
}

TEST(Script, TheFirstLineThatCannotBeReadIsNamed) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"wait 1\nwiat 2\n", "s.txt:2: cannot read the step \"wiat 2\""},
        {"tap 10\n", "s.txt:1:"},
        {"tap 10 20 30\n", "s.txt:1:"},
        {"wait -1\n", "s.txt:1:"},
        {"wait uno\n", "s.txt:1:"},
        {"sleep\n", "s.txt:1:"},
        {"sleep -0.5\n", "s.txt:1:"},
        {"wait 1\n\n# x\ndrag 1 2 3\n", "s.txt:4:"},
        {"drag 1 2 3 4 5 6\n", "s.txt:1:"},
        {"key escape\n", "s.txt:1:"},
        {"back now\n", "s.txt:1:"},
        {"type\n", "s.txt:1:"},
        {"screenshot\n", "s.txt:1:"},
        // Numbers a step's arithmetic cannot hold: infinite, not a number, or beyond a day or the bound of a
        // coordinate.
        {"wait inf\n", "s.txt:1:"},
        {"wait 1e300\n", "s.txt:1:"},
        {"sleep inf\n", "s.txt:1:"},
        {"sleep nan\n", "s.txt:1:"},
        {"wait 1\nwait 86401\n", "s.txt:2:"},
        {"tap inf 3\n", "s.txt:1:"},
        {"tap 3 -1e300\n", "s.txt:1:"},
        {"drag 1 2 3 nan\n", "s.txt:1:"},
        {"drag 1 2 3 4 1e300\n", "s.txt:1:"},
    };
    for (const auto& c : cases) {
        std::vector<ScriptStep> steps;
        std::string error;
        EXPECT_FALSE(app::parseScript(c.text, "s.txt", steps, error)) << c.text;
        // rfind with position 0 tries only the start of the string, so this means "begins with".
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " gave " << error;
    }
    std::vector<ScriptStep> steps;
    std::string error;
    // With no file there is no line to name, so the message carries the path.
    EXPECT_FALSE(app::loadScript("/no/such/script.txt", steps, error));
    EXPECT_NE(error.find("/no/such/script.txt"), std::string::npos);
}

TEST(Script, StepsReachTheRunningSceneInOrderAndWaitsAreGameTime) {
    test::Harness h;
    eng::Scene* scene = eng::Scene::create();
    h.director().runWithScene(scene);
    std::vector<std::string> seen;
    // Stamps are in milliseconds of the harness's game time, not of the clock.
    auto stamp = [&](const std::string& what) {
        seen.push_back(what + " @" + std::to_string(h.timeMicros() / 1000));
    };
    auto* touches = eng::EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [&](eng::Touch* t, eng::Event*) {
        stamp("began " + std::to_string(int(t->getLocation().x)) + "," + std::to_string(int(t->getLocation().y)));
        return true;
    };
    // Moves are left unrecorded: their number depends on how many frames the drag spans.
    touches->onTouchMoved = [&](eng::Touch*, eng::Event*) {};
    touches->onTouchEnded = [&](eng::Touch* t, eng::Event*) {
        stamp("ended " + std::to_string(int(t->getLocation().x)) + "," + std::to_string(int(t->getLocation().y)));
    };
    h.director().getEventDispatcher().addEventListenerWithFixedPriority(touches, 1);
    auto* keys = eng::EventListenerKeyboard::create();
    keys->onKeyReleased = [&](eng::KeyCode key, eng::Event*) {
        stamp(key == eng::KeyCode::Back ? "back" : "other key");
    };
    h.director().getEventDispatcher().addEventListenerWithFixedPriority(keys, 1);

    std::vector<ScriptStep> steps;
    std::string error;
    ASSERT_TRUE(app::parseScript("wait 0.5\ntap 100 200\ndrag 10 10 90 10 0.1\nback\nscreenshot x.png\n", "s",
                                 steps, error));
    app::ScriptPlayer player(std::move(steps));
    std::vector<std::string> shots;
    // The bound keeps a stuck player from hanging the test: 200 frames of 16667 µs are about 3.3
    // seconds, against roughly 0.6 seconds of script.
    for (int frame = 0; frame < 200 && !player.finished(); ++frame) {
        // The callback gets the path and answers true; no picture is written here.
        player.beforeFrame(16667, [&](const std::string& path) {
            shots.push_back(path);
            return true;
        });
        h.step();
    }
    EXPECT_TRUE(player.finished());
    EXPECT_TRUE(player.ok());
    EXPECT_EQ(shots, std::vector<std::string>{"x.png"});
    // Two from the tap, two from the drag and one from the back key, whose press is not recorded.
    ASSERT_EQ(seen.size(), 5u) << ::testing::PrintToString(seen);
    EXPECT_EQ(seen[0].rfind("began 100,200 @", 0), 0u) << seen[0];
    // The tap comes in the first frame after half a second of game time.
    const int tapAt = std::stoi(seen[0].substr(seen[0].find('@') + 1));
    // Thirty frames of 16667 µs make 500010 µs, just past the wait. The upper limit of 540 leaves
    // room for about two frames more.
    EXPECT_GE(tapAt, 500);
    EXPECT_LT(tapAt, 540);
    EXPECT_EQ(seen[1].rfind("ended 100,200", 0), 0u);
    EXPECT_EQ(seen[2].rfind("began 10,10", 0), 0u);
    // The finger must lift exactly on the target: int() cuts the fraction, so 89.9 would read as
    // 89.
    EXPECT_EQ(seen[3].rfind("ended 90,10", 0), 0u);
    EXPECT_EQ(seen[4].rfind("back", 0), 0u);
}

}  // namespace

namespace {

// A sleep lasts by the clock, however many frames pass meanwhile, and keeps them at the clock's pace.
TEST(Script, ASleepEndsByTheClockNotByFrames) {
    test::Harness h;
    h.director().runWithScene(eng::Scene::create());
    std::vector<ScriptStep> steps;
    std::string error;
    ASSERT_TRUE(app::parseScript("sleep 0.5\nwait 0.1\n", "s", steps, error));
    auto now = std::chrono::steady_clock::time_point{};
    // The clock is captured by reference, so the player sees each change made to now below.
    app::ScriptPlayer player(std::move(steps), [&] { return now; });
    auto frame = [&] {
        player.beforeFrame(16667, [](const std::string&) { return true; });
        h.step();
    };
    // About 3.3 seconds of game time, over six times the sleep, while the clock stands still.
    for (int i = 0; i < 200; ++i) frame();
    EXPECT_TRUE(player.pacing()) << "200 frames, no time on the clock";
    // 499 ms is still short and 500 ms is enough: the sleep ends on reaching its length, not after
    // passing it.
    now += std::chrono::milliseconds(499);
    frame();
    EXPECT_TRUE(player.pacing());
    now += std::chrono::milliseconds(1);
    frame();
    EXPECT_FALSE(player.pacing());
    // Six frames of 16667 µs cover the 0.1 second wait; the seventh is slack.
    for (int i = 0; i < 7 && !player.finished(); ++i) frame();
    EXPECT_TRUE(player.finished()) << "then the wait, in game time";
}

}  // namespace
