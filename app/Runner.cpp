// The desktop runner's set-up and frame loop.
#include "app/Runner.h"

#include <SDL.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "app/Script.h"
#include "app/Settings.h"
#include "app/WindowEvents.h"
#include "app/version.h"
#include "core/BDLocal.h"
#include "core/Constantes.h"
#include "core/PuentePlataforma.h"
#include "engine/net/HttpClient.h"
#include "platform/DesktopJava.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/MainThreadQueue.h"
#include "engine/render/SdlRenderer.h"
#include "engine/resources/FileUtils.h"

namespace app {

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 800;
constexpr const char* kSettingsFileName = "settings.txt";
// The exit status when the game ends its main loop before the script's last step.
constexpr int kGameEndedBeforeScript = 3;

volatile std::sig_atomic_t stopRequested = 0;
extern "C" void requestStop(int) {
    stopRequested = 1;
}

// SDL's video subsystem for the life of the run (the GL attributes must be set before the window exists).
struct VideoScope {
    bool started = false;
    ~VideoScope() {
        if (started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

void applyGLContextAttrs(const eng::GLContextAttrs& attrs) {
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attrs.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attrs.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attrs.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attrs.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attrs.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attrs.stencil);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, attrs.multisamplingCount > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, attrs.multisamplingCount);
}

class Loop {
public:
    Loop(const Options& options, eng::Application& application, eng::SdlRenderer& renderer, ScriptPlayer* script)
        : options_(options), renderer_(renderer), events_(application), script_(script) {}
    int run();

private:
    void pollEvents();
    // A reply or a task from another thread is on its way: game time keeps the clock's pace meanwhile, so
    // time-outs and waits mean what they mean on a phone.
    static bool awaiting() {
        return eng::HttpClient::shared().outstanding() > 0 || eng::MainThreadQueue::instance().pendingCount() > 0;
    }
    bool saveFrame(const std::string& path);

    const Options& options_;
    eng::SdlRenderer& renderer_;
    WindowEvents events_;
    ScriptPlayer* script_;  // null without --script
    int frames_ = 0;
};

int Loop::run() {
    using Clock = std::chrono::steady_clock;
    eng::Director& director = eng::Director::instance();
    eng::FrameClock clock;
    const auto start = Clock::now();
    auto next = start;
    bool stopped = false;
    const int everyFrames = options_.screenshotEvery > 0
                                ? std::max(1, static_cast<int>(options_.screenshotEvery * clock.framesPerSecond()))
                                : 0;
    int status = 0;
    while (!director.hasEnded() && !events_.quitRequested() && !stopRequested) {
        if (options_.seconds > 0 &&
            std::chrono::duration<double>(Clock::now() - start).count() >= options_.seconds)
            break;
        pollEvents();
        if (events_.quitRequested()) break;
        if (!director.isAnimating()) {
            // In the background: no frames, and no burst of them on the way back.
            stopped = true;
            SDL_Event e;
            if (!renderer_.isOffscreen() && SDL_WaitEventTimeout(&e, 50)) events_.handle(e);
            if (renderer_.isOffscreen()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
            continue;
        }
        if (stopped) {
            next = Clock::now();
            stopped = false;
        }
        const int64_t delta = clock.nextDelta();
        if (script_) {
            script_->beforeFrame(delta, [this](const std::string& path) { return saveFrame(path); });
            if (script_->finished()) break;
        }
        // A fast replay draws no frame but those its screenshots save, each when it saves it (a screen capture
        // meanwhile draws on a renderer of its own).
        const bool draw = !options_.fast || !script_ || everyFrames;
        if (!draw) director.setRenderer(nullptr);
        director.stepFrame(delta);
        if (!draw) director.setRenderer(&renderer_);
        ++frames_;
        if (everyFrames && frames_ % everyFrames == 0) {
            if (!saveFrame(numberedPath(options_.screenshot, frames_ / everyFrames))) status = 1;
        }
        const auto now = Clock::now();
        if (options_.fast && !awaiting() && !(script_ && script_->pacing())) {
            next = now;  // nothing from outside to keep pace with
            continue;
        }
        next += std::chrono::microseconds(delta);
        if (next < now - std::chrono::milliseconds(250)) next = now;  // far behind after a slow frame
        std::this_thread::sleep_until(next);
    }
    if (frames_ == 0) {
        director.stepFrame(clock.nextDelta());
        ++frames_;
    }
    if (!options_.screenshot.empty() && !saveFrame(options_.screenshot)) status = 1;
    if (script_ && !script_->ok()) status = 1;
    if (script_ && !script_->finished() && director.hasEnded()) {
        std::fprintf(stderr, "%s:%d: the game ended before this step\n", options_.script.c_str(),
                     script_->nextLine());
        status = kGameEndedBeforeScript;
    }
    std::fflush(stdout);
    eng::log("%d frames", frames_);
    eng::log("%llu drawn", static_cast<unsigned long long>(director.framesDrawn()));
    return status;
}

bool Loop::saveFrame(const std::string& path) {
    // The game as it is at this step: a frame that changed something and was not drawn is drawn now.
    eng::Director& director = eng::Director::instance();
    if (director.needsDraw()) {
        eng::FrameRenderer* attached = director.getRenderer();
        director.setRenderer(&renderer_);
        director.drawFrame();
        director.setRenderer(attached);
    }
    // A script's screenshots may go to folders of their own.
    if (const auto folder = std::filesystem::path(path).parent_path(); !folder.empty()) {
        std::error_code ignored;
        std::filesystem::create_directories(folder, ignored);
    }
    if (!renderer_.saveLastFrame(path)) return false;
    std::printf("screenshot: %s\n", path.c_str());
    return true;
}

void Loop::pollEvents() {
    if (renderer_.isOffscreen()) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) events_.handle(e);
}

// The endpoints, the CA bundle and the stand-in for the phone's Java layer, from the settings.
void connectGame(const Settings& settings) {
    if (settings.has(Settings::kServer)) Constantes::setServer(settings.get(Settings::kServer));
    if (settings.has(Settings::kCompanionServer)) Constantes::setServerZuberanto(settings.get(Settings::kCompanionServer));
    if (settings.has(Settings::kCaBundle)) eng::HttpClient::setCaBundle(settings.get(Settings::kCaBundle));
    PuentePlataforma::setCapaJava(std::make_shared<platform::DesktopJava>(desktopSettings(settings)));
}

}  // namespace

platform::DesktopSettings desktopSettings(const Settings& settings) {
    platform::DesktopSettings desktop;
    desktop.locale = settings.get(Settings::kLocale);
    if (settings.has(Settings::kFacebookId)) {
        desktop.facebook = platform::FacebookIdentity{settings.get(Settings::kFacebookId),
                                                      settings.get(Settings::kFacebookName),
                                                      settings.get(Settings::kFacebookEmail),
                                                      settings.get(Settings::kFacebookToken)};
    }
    desktop.push.noticeUrl = platform::noticeUrlFor(Constantes::SERVER());
    desktop.push.account = [] {
        return platform::PushAccount{BDLocal::getIntForKey(BDLocal::BD_LOCAL_ID_USUARIO),
                                     BDLocal::getStringForKey(BDLocal::BD_LOCAL_UID),
                                     BDLocal::getStringForKey(BDLocal::BD_LOCAL_TOKEN)};
    };
    // The main screen's push refresh stays registered while it shows and takes taps on its rows.
    desktop.push.refreshListens = [] {
        return PuentePlataforma::estaRegistrado("RefrescarSelector", "RefrescarSelector");
    };
    return desktop;
}

bool configure(const Options& options, std::string& error) {
    Settings& settings = Settings::shared();
    auto applyCommandLine = [&] {
        for (const auto& [key, value] : options.settings) settings.set(key, value);
    };
    if (!options.settingsFile.empty() && !settings.loadFile(options.settingsFile, &error)) return false;
    applyCommandLine();
    if (const std::string dataDir = settings.get(Settings::kDataDir); !dataDir.empty())
        eng::FileUtils::setWritablePath(dataDir);
    if (options.settingsFile.empty()) {
        // The default file lives in the writable folder, so a data-dir in it cannot move that folder.
        const std::string file = eng::FileUtils::getWritablePath() + kSettingsFileName;
        if (eng::FileUtils::readFile(file)) {
            if (!settings.loadFile(file, &error)) return false;
            applyCommandLine();
        }
    }
    settings.set(Settings::kDataDir, eng::FileUtils::getWritablePath());
    eng::FileUtils::setAssetRoot(options.assets.empty() ? std::string(DEFAULT_ASSETS_DIR) : options.assets);
    connectGame(settings);
    return true;
}

int run(const Options& options, eng::Application& application) {
    std::unique_ptr<ScriptPlayer> script;
    if (!options.script.empty()) {
        std::vector<ScriptStep> steps;
        std::string error;
        if (!loadScript(options.script, steps, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
        script = std::make_unique<ScriptPlayer>(std::move(steps));
    }
    application.initGLContextAttrs();
    VideoScope video;
    std::unique_ptr<eng::SdlRenderer> renderer;
    int width = kWidth, height = kHeight;
    if (options.headless) {
        renderer = eng::SdlRenderer::createOffscreen(width, height);
    } else {
        video.started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        if (video.started) applyGLContextAttrs(eng::Application::glContextAttrs());
        renderer = eng::SdlRenderer::createWindow(kAppName, width, height);
        if (renderer) SDL_GetWindowSize(renderer->window(), &width, &height);
    }
    if (!renderer) {
        std::fprintf(stderr, "%s\n",
                     options.headless ? "cannot draw offscreen"
                                      : "cannot open a window (is there a display?); --headless runs without one");
        return 1;
    }
    if (!options.screenshot.empty() || (script && script->hasScreenshots())) renderer->setKeepLastFrame(true);

    eng::Director& director = eng::Director::instance();
    director.setDrawOnlyChanges(true);
    eng::View* view =
        eng::View::create(kAppName, eng::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)));
    view->setDesignResolutionSize(kWidth, kHeight, eng::ResolutionPolicy::ExactFit);
    director.setView(view);
    director.setRenderer(renderer.get());
    if (!application.applicationDidFinishLaunching()) {
        eng::log("the application did not start");
        eng::Director::reset();
        return 1;
    }
    if (!options.headless) SDL_StartTextInput();
    stopRequested = 0;
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);

    const int status = Loop(options, application, *renderer, script.get()).run();
    // Scenes go before the renderer that draws them and the application that made them.
    eng::Director::reset();
    return status;
}

}  // namespace app
