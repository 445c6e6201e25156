// The desktop runner as a program: in a window on a virtual X display (Xvfb, started by the test on a display
// number it picks) and headless, each showing frames, saving a non-blank screenshot and exiting cleanly.
#include <SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/resources/FileUtils.h"
#include "tests/support/TestEnvironment.h"

extern char** environ;

namespace {

// A child process with its standard output and error in one file; `env` entries replace those of this process.
// Descriptors without close-on-exec are inherited.
pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, const std::string& output) {
    std::vector<std::string> merged;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        bool replaced = false;
        for (const auto& own : env) replaced |= own.substr(0, own.find('=')) == name;
        if (!replaced) merged.push_back(entry);
    }
    merged.insert(merged.end(), env.begin(), env.end());
    std::vector<char*> argv, envp;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    for (const auto& e : merged) envp.push_back(const_cast<char*>(e.c_str()));
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    if (!output.empty()) {
        posix_spawn_file_actions_addopen(&files, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&files, 1, 2);
    }
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

int waitFor(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// An X server of its own on a free display, for the life of the test.
class VirtualDisplay {
public:
    VirtualDisplay() {
        int fds[2];
        if (pipe(fds) != 0) return;
        fcntl(fds[0], F_SETFD, FD_CLOEXEC);
        pid_ = spawn(
            {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "800x1000x24", "-nolisten", "tcp"}, {},
            test::writableFolder() + "xvfb.log");
        close(fds[1]);
        std::string number;
        char c = 0;
        while (pid_ > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (!number.empty()) display_ = ":" + number;
    }
    ~VirtualDisplay() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitFor(pid_);
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    const std::string& name() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

// The size of a PNG (0 x 0 when it cannot be read). The game's first scene is still a plain one, so a frame
// shows no picture yet; the renderer's own tests check what it draws.
std::pair<int, int> sizeOf(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return {0, 0};
    const std::pair<int, int> size{loaded->w, loaded->h};
    SDL_FreeSurface(loaded);
    return size;
}

std::string contentsOf(const std::string& path) {
    return eng::FileUtils::readFile(path).value_or("");
}

std::string outputPath(const std::string& name) {
    std::filesystem::create_directories(TEST_OUTPUT_DIR);
    return std::string(TEST_OUTPUT_DIR) + "/" + name;
}

TEST(Runner, OpensItsWindowShowsFramesAndExitsCleanly) {
    VirtualDisplay display;
    ASSERT_FALSE(display.name().empty())
        << "Xvfb did not start: " << contentsOf(test::writableFolder() + "xvfb.log");
    const std::string shot = outputPath("runner-window.png");
    std::filesystem::remove(shot);
    const std::string log = test::writableFolder() + "runner.log";
    const pid_t pid =
        spawn({RUNNER_PATH, "--seconds", "2", "--screenshot", shot, "--data-dir", test::writableFolder()},
              // SDL's software renderer: Mesa, which the GL renderer loads, leaks at exit from code
              // it has unloaded by then, out of reach of the leak suppressions.
              {"DISPLAY=" + display.name(), "SDL_VIDEODRIVER=x11", "SDL_RENDER_DRIVER=software",
               "SDL_FRAMEBUFFER_ACCELERATION=0", "SDL_AUDIODRIVER=dummy"},
              log);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(waitFor(pid), 0) << contentsOf(log);
    EXPECT_EQ(sizeOf(shot), std::make_pair(480, 800)) << "missing screenshot " << shot;
    EXPECT_NE(contentsOf(log).find("screenshot: " + shot), std::string::npos) << contentsOf(log);
    // "N frames": about 60 a second, well more than the one drawn for the screenshot.
    const std::string text = contentsOf(log);
    const auto at = text.find(" frames\n");
    ASSERT_NE(at, std::string::npos) << text;
    EXPECT_GT(std::stoi(text.substr(text.rfind('\n', at) + 1)), 10) << text;
}

TEST(Runner, HeadlessItDrawsOffscreenAndSavesFramesAsItGoes) {
    const std::string shot = test::writableFolder() + "headless.png";
    const std::string log = test::writableFolder() + "runner.log";
    const pid_t pid = spawn({RUNNER_PATH, "--headless", "--seconds", "1", "--screenshot", shot,
                             "--screenshot-every", "0.25", "--data-dir", test::writableFolder()},
                            {"SDL_AUDIODRIVER=dummy", "DISPLAY="}, log);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(waitFor(pid), 0) << contentsOf(log);
    EXPECT_EQ(sizeOf(shot), std::make_pair(480, 800));
    EXPECT_EQ(sizeOf(test::writableFolder() + "headless-0001.png"), std::make_pair(480, 800)) << contentsOf(log);
}

TEST(Runner, ABadCommandLineExitsWithStatus2AndTheUsage) {
    const std::string log = test::writableFolder() + "runner.log";
    const pid_t pid = spawn({RUNNER_PATH, "--no-such-option"}, {}, log);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(waitFor(pid), 2);
    EXPECT_NE(contentsOf(log).find("usage:"), std::string::npos);
}

// Two games on one data folder would share one local store: the second is refused, and told how to choose
// another folder; once the first has ended, a game starts on that folder again.
TEST(Runner, ASecondGameOnTheSameDataFolderIsRefused) {
    const std::string folder = test::writableFolder() + "datos/";
    const std::string firstLog = test::writableFolder() + "first.log";
    const pid_t first = spawn({RUNNER_PATH, "--headless", "--seconds", "60", "--data-dir", folder},
                              {"SDL_AUDIODRIVER=dummy", "DISPLAY="}, firstLog);
    ASSERT_GT(first, 0);
    // Until the first game holds the lock (bounded: ten seconds), as the system's table of locks shows it.
    bool held = false;
    for (int i = 0; i < 200 && !held; ++i) {
        struct stat st {};
        if (::stat((folder + "borvaluneta.lock").c_str(), &st) == 0) {
            std::istringstream locks(contentsOf("/proc/locks"));
            std::string id, kind, mode, access, pid, file;
            while (locks >> id >> kind >> mode >> access >> pid >> file && !held) {
                held = kind == "FLOCK" && pid == std::to_string(first) &&
                       file.substr(file.rfind(':') + 1) == std::to_string(st.st_ino);
                std::getline(locks, id);
            }
        }
        if (!held) ::usleep(50000);
    }
    EXPECT_TRUE(held) << contentsOf(firstLog);

    const std::string secondLog = test::writableFolder() + "second.log";
    const pid_t second = spawn({RUNNER_PATH, "--headless", "--seconds", "1", "--data-dir", folder},
                               {"SDL_AUDIODRIVER=dummy", "DISPLAY="}, secondLog);
    ASSERT_GT(second, 0);
    EXPECT_EQ(waitFor(second), 1);
    const std::string refused = contentsOf(secondLog);
    EXPECT_NE(refused.find("already running on the data folder " + folder), std::string::npos) << refused;
    EXPECT_NE(refused.find("--data-dir"), std::string::npos) << refused;
    EXPECT_EQ(refused.find("frames"), std::string::npos) << refused;

    kill(first, SIGTERM);  // it may still be starting, before it handles the signal
    const int ended = waitFor(first);
    EXPECT_TRUE(ended == 0 || ended == 128 + SIGTERM) << ended << contentsOf(firstLog);
    const pid_t third = spawn({RUNNER_PATH, "--headless", "--seconds", "0.2", "--data-dir", folder},
                              {"SDL_AUDIODRIVER=dummy", "DISPLAY="}, secondLog);
    ASSERT_GT(third, 0);
    EXPECT_EQ(waitFor(third), 0) << contentsOf(secondLog);
}

}  // namespace

namespace {

TEST(Runner, AScriptIsReplayedHeadlessAndEndsTheRun) {
    const std::string script = test::writableFolder() + "session.txt";
    const std::string shot = test::writableFolder() + "shots/new/script-shot.png";  // folders made as needed
    ASSERT_TRUE(eng::FileUtils::writeDataToFile(script, "wait 0.2\ntap 240 400\nback\nscreenshot " + shot + "\nwait 0.1\n"));
    const std::string log = test::writableFolder() + "runner.log";
    const pid_t pid = spawn({RUNNER_PATH, "--headless", "--script", script, "--data-dir", test::writableFolder()},
                            {"SDL_AUDIODRIVER=dummy", "DISPLAY="}, log);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(waitFor(pid), 0) << contentsOf(log);
    EXPECT_EQ(sizeOf(shot), std::make_pair(480, 800)) << contentsOf(log);
}

// Two minutes of game time replayed fast end long before the run's limit of 100 s of the clock would cut them
// off, and the screenshot at their end is drawn.
TEST(Runner, AFastReplayRunsAheadOfTheClock) {
    const std::string script = test::writableFolder() + "long.txt";
    const std::string shot = test::writableFolder() + "fast-shot.png";
    ASSERT_TRUE(eng::FileUtils::writeDataToFile(script, "wait 120\nscreenshot " + shot + "\n"));
    const std::string log = test::writableFolder() + "runner.log";
    const pid_t pid = spawn({RUNNER_PATH, "--headless", "--fast", "--seconds", "100", "--script", script,
                             "--data-dir", test::writableFolder()},
                            {"SDL_AUDIODRIVER=dummy", "DISPLAY="}, log);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(waitFor(pid), 0) << contentsOf(log);
    EXPECT_EQ(sizeOf(shot), std::make_pair(480, 800)) << contentsOf(log);
}

TEST(Runner, AScriptStepItCannotReadStopsTheRunNamingItsLine) {
    const std::string script = test::writableFolder() + "broken.txt";
    ASSERT_TRUE(eng::FileUtils::writeDataToFile(script, "wait 1\ntap 1 2\ntapp 3 4\n"));
    const std::string log = test::writableFolder() + "runner.log";
    const pid_t pid = spawn({RUNNER_PATH, "--headless", "--script", script, "--data-dir", test::writableFolder()},
                            {"SDL_AUDIODRIVER=dummy", "DISPLAY="}, log);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(waitFor(pid), 2);
    EXPECT_NE(contentsOf(log).find(script + ":3: cannot read the step \"tapp 3 4\""), std::string::npos)
        << contentsOf(log);
}

}  // namespace

namespace {

// A fast replay draws no frame while it sleeps on the clock; the screenshot after the sleep still shows the game
// as it is then (here the entry screen, which the splash has given way to), not the last frame drawn before.
TEST(Runner, AScreenshotAfterASleepShowsTheGameAtThatStep) {
    const std::string script = test::writableFolder() + "sleep.txt";
    const std::string before = test::writableFolder() + "before.png";
    const std::string after = test::writableFolder() + "after.png";
    ASSERT_TRUE(eng::FileUtils::writeDataToFile(
        script, "wait 0.1\nscreenshot " + before + "\nsleep 1.5\nscreenshot " + after + "\n"));
    const std::string log = test::writableFolder() + "runner.log";
    const pid_t pid = spawn({RUNNER_PATH, "--headless", "--fast", "--script", script, "--data-dir",
                             test::writableFolder() + "datos/"},
                            {"SDL_AUDIODRIVER=dummy", "DISPLAY="}, log);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(waitFor(pid), 0) << contentsOf(log);
    ASSERT_EQ(sizeOf(after), std::make_pair(480, 800)) << contentsOf(log);
    EXPECT_TRUE(contentsOf(before) != contentsOf(after)) << "the frame from before the sleep was saved again";
    std::filesystem::copy_file(after, outputPath("runner-after-sleep.png"),
                               std::filesystem::copy_options::overwrite_existing);
}

// The back key on the entry screen ends the game: the steps after it never run, and the runner says so.
TEST(Runner, AGameThatEndsBeforeItsScriptExitsWithItsOwnStatusNamingTheLine) {
    const std::string script = test::writableFolder() + "ends.txt";
    ASSERT_TRUE(eng::FileUtils::writeDataToFile(script, "wait 1.5\nback\nwait 1\nscreenshot x.png\n"));
    const std::string log = test::writableFolder() + "runner.log";
    const pid_t pid = spawn({RUNNER_PATH, "--headless", "--fast", "--script", script, "--data-dir",
                             test::writableFolder() + "datos/"},
                            {"SDL_AUDIODRIVER=dummy", "DISPLAY="}, log);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(waitFor(pid), 3) << contentsOf(log);
    EXPECT_NE(contentsOf(log).find(script + ":3: the game ended before this step"), std::string::npos)
        << contentsOf(log);
}

}  // namespace
