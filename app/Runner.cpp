// The desktop runner's set-up and frame loop.
#include "app/Runner.h"

#include <SDL.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include "app/Settings.h"
#include "app/version.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/SdlRenderer.h"
#include "engine/resources/FileUtils.h"

namespace app {

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 800;
constexpr const char* kSettingsFileName = "settings.txt";

volatile std::sig_atomic_t stopRequested = 0;
extern "C" void requestStop(int) { stopRequested = 1; }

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
    Loop(const Options& options, eng::Application& application, eng::SdlRenderer& renderer)
        : options_(options), application_(application), renderer_(renderer) {}
    int run();

private:
    void pollEvents();
    void handle(const SDL_Event& e);
    void handleKey(const SDL_KeyboardEvent& e, bool pressed);
    void handleWindow(const SDL_WindowEvent& e);
    void toBackground();
    void toForeground();
    eng::Vec2 toDesign(int x, int y) const {
        return eng::Director::instance().getView()->frameToDesign({static_cast<float>(x), static_cast<float>(y)});
    }

    const Options& options_;
    eng::Application& application_;
    eng::SdlRenderer& renderer_;
    bool quit_ = false;
    bool background_ = false;
    bool mouseDown_ = false;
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
    while (!director.hasEnded() && !quit_ && !stopRequested) {
        if (options_.seconds > 0 && std::chrono::duration<double>(Clock::now() - start).count() >= options_.seconds)
            break;
        pollEvents();
        if (quit_) break;
        if (!director.isAnimating()) {
            // In the background: no frames, and no burst of them on the way back.
            stopped = true;
            SDL_Event e;
            if (!renderer_.isOffscreen() && SDL_WaitEventTimeout(&e, 50)) handle(e);
            if (renderer_.isOffscreen()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
            continue;
        }
        if (stopped) {
            next = Clock::now();
            stopped = false;
        }
        const int64_t delta = clock.nextDelta();
        director.stepFrame(delta);
        ++frames_;
        if (everyFrames && frames_ % everyFrames == 0) {
            const std::string path = numberedPath(options_.screenshot, frames_ / everyFrames);
            if (renderer_.saveLastFrame(path)) {
                std::printf("screenshot: %s\n", path.c_str());
            } else {
                status = 1;
            }
        }
        next += std::chrono::microseconds(delta);
        const auto now = Clock::now();
        if (next < now - std::chrono::milliseconds(250)) next = now;  // far behind after a slow frame
        std::this_thread::sleep_until(next);
    }
    if (frames_ == 0) {
        director.stepFrame(clock.nextDelta());
        ++frames_;
    }
    if (!options_.screenshot.empty()) {
        if (renderer_.saveLastFrame(options_.screenshot)) {
            std::printf("screenshot: %s\n", options_.screenshot.c_str());
        } else {
            status = 1;
        }
    }
    std::fflush(stdout);
    eng::log("%d frames", frames_);
    return status;
}

void Loop::pollEvents() {
    if (renderer_.isOffscreen()) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
}

void Loop::handle(const SDL_Event& e) {
    eng::Director& director = eng::Director::instance();
    switch (e.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_WINDOWEVENT: handleWindow(e.window); break;
        case SDL_KEYDOWN: handleKey(e.key, true); break;
        case SDL_KEYUP: handleKey(e.key, false); break;
        case SDL_TEXTINPUT: director.queueText(e.text.text); break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button != SDL_BUTTON_LEFT) break;
            mouseDown_ = true;
            director.queueTouchBegan(0, toDesign(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (mouseDown_) director.queueTouchMoved(0, toDesign(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            director.queueTouchEnded(0, toDesign(e.button.x, e.button.y));
            break;
        default: break;
    }
}

void Loop::handleKey(const SDL_KeyboardEvent& e, bool pressed) {
    eng::KeyCode key = eng::KeyCode::Unknown;
    switch (e.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: key = eng::KeyCode::Back; break;
        case SDLK_MENU: key = eng::KeyCode::Menu; break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: key = eng::KeyCode::Enter; break;
        case SDLK_BACKSPACE: key = eng::KeyCode::Backspace; break;
        default: return;
    }
    // A held key repeats only as Backspace, which deletes one character per repeat.
    if (e.repeat && key != eng::KeyCode::Backspace) return;
    eng::Director::instance().queueKey(key, pressed);
}

void Loop::handleWindow(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            eng::Director::instance().getView()->setFrameSize(
                {static_cast<float>(e.data1), static_cast<float>(e.data2)});
            break;
        case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST: toBackground(); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED: toForeground(); break;
        default: break;
    }
}

void Loop::toBackground() {
    if (background_) return;
    background_ = true;
    if (mouseDown_) {
        mouseDown_ = false;
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        eng::Director::instance().queueTouchCancelled(0, toDesign(x, y));
    }
    application_.applicationDidEnterBackground();
}

void Loop::toForeground() {
    if (!background_) return;
    background_ = false;
    application_.applicationWillEnterForeground();
}

}  // namespace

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
    return true;
}

int run(const Options& options, eng::Application& application) {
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
    if (!options.screenshot.empty()) renderer->setKeepLastFrame(true);

    eng::Director& director = eng::Director::instance();
    eng::View* view = eng::View::create(kAppName, eng::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)));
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

    const int status = Loop(options, application, *renderer).run();
    // Scenes go before the renderer that draws them and the application that made them.
    eng::Director::reset();
    return status;
}

}  // namespace app
