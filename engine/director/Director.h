// The director: the view, the running scene and its replacement, pause and resume, the end of the main loop,
// and one frame of the game.
//
// One frame, always in this order:
//   1. input queued since the last frame (touches, keys, typing), unless a fade replacement runs;
//   2. main-thread tasks posted from other threads (HTTP replies, bridge replies, capture results), in order;
//   3. actions, by target in the order targets got their first action, each target's in the order added;
//   4. timers, in the order scheduled;
//   5. the pending scene replacement (or the end of a running fade);
//   6. drawing, when a renderer is attached;
//   7. the autorelease pool.
// An action or timer added during a frame first steps in the next one. While paused, actions and timers do
// not step and game time stands still, so a resume brings no catch-up burst.
#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Scheduler.h"
#include "engine/director/View.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/TextInput.h"
#include "engine/scene/Scene.h"

namespace eng {

// Draws a frame: the scene shown and how dark the fade of a replacement makes it (0 none, 1 black).
class FrameRenderer {
public:
    virtual ~FrameRenderer() = default;
    virtual void renderFrame(Scene* scene, float fadeToBlack) = 0;
};

class Director {
public:
    static Director& instance();
    // A clean engine: no view, scene, actions, timers, listeners or tasks; time 0.
    static void reset();

    // View and design surface. Without a view the visible size is the 480 x 800 design surface.
    View* getView() const { return view_.get(); }
    void setView(View* view) { view_ = view; }
    void setContentScaleFactor(float factor) { contentScale_ = factor; }
    float getContentScaleFactor() const { return contentScale_; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    Size getWinSize() const { return getVisibleSize(); }

    // Scenes. The first scene runs at once; a replacement takes effect at the end of the current frame.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    // Through black: the outgoing scene stays running until the fade ends; input is off meanwhile.
    void replaceSceneWithFade(Scene* scene, float seconds);
    Scene* getRunningScene() const { return running_.get(); }
    bool isFading() const { return fadeTarget_.get() != nullptr; }
    Scene* getPendingScene() const { return fadeTarget_ ? fadeTarget_.get() : next_.get(); }

    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    // The frame loop: the runner steps frames only while animating.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // Ends the main loop.
    void end() { ended_ = true; }
    bool hasEnded() const { return ended_; }

    // One frame of dt microseconds.
    void stepFrame(int64_t dtMicros);
    int64_t timeMicros() const { return time_; }
    uint64_t frameIndex() const { return frame_; }

    Scheduler& getScheduler() { return scheduler_; }
    ActionManager& getActionManager() { return actions_; }
    EventDispatcher& getEventDispatcher() { return dispatcher_; }
    void setRenderer(FrameRenderer* renderer) { renderer_ = renderer; }
    FrameRenderer* getRenderer() const { return renderer_; }

    // Input, queued for the next frame. Points are in design coordinates.
    void queueTouchBegan(int id, Vec2 point);
    void queueTouchMoved(int id, Vec2 point);
    void queueTouchEnded(int id, Vec2 point);
    void queueTouchCancelled(int id, Vec2 point);
    // Every touch in progress is cancelled now, also one whose press is being handled: its claimers hear that it
    // was cancelled, and the rest of it (moves, release) reaches nobody. For a layer that opens over the screen
    // and must not let a touch begun beneath it act there.
    void cancelTouchesInProgress();
    void queueKey(KeyCode key, bool pressed);
    void queueText(const std::string& utf8);
    // The focused text receiver, held weakly through its node.
    void setTextFocus(Node* node, TextInputReceiver* receiver);
    void clearTextFocus(const Node* node);
    Node* getTextFocusNode() const { return focusNode_.get(); }

private:
    Director();
    void clearState();
    struct InputEvent {
        enum class Kind { TouchBegan, TouchMoved, TouchEnded, TouchCancelled, KeyPressed, KeyReleased, Text };
        Kind kind = Kind::Text;
        int id = 0;
        Vec2 point;
        KeyCode key = KeyCode::Unknown;
        std::string text;
    };
    void queueTouch(InputEvent::Kind kind, int id, Vec2 point);
    void processInput();
    void deliverTouch(const InputEvent& e);
    void deliverKey(const InputEvent& e);
    void applySceneChange(int64_t dtMicros);
    void swapTo(RefPtr<Scene> scene);

    RefPtr<View> view_;
    float contentScale_ = 1;
    RefPtr<Scene> running_;
    RefPtr<Scene> next_;
    int64_t nextFade_ = 0;
    RefPtr<Scene> fadeTarget_;
    int64_t fadeTotal_ = 0;
    int64_t fadeElapsed_ = 0;
    bool paused_ = false;
    bool animating_ = true;
    bool ended_ = false;
    int64_t time_ = 0;
    uint64_t frame_ = 0;
    Scheduler scheduler_;
    ActionManager actions_;
    EventDispatcher dispatcher_;
    FrameRenderer* renderer_ = nullptr;
    std::vector<InputEvent> input_;
    std::unordered_map<int, RefPtr<Touch>> touches_;
    WeakRef<Node> focusNode_;
    TextInputReceiver* focusReceiver_ = nullptr;
};

// Frame deltas at a fixed rate with the remainder carried: sixty frames at 60 fps make exactly one second.
class FrameClock {
public:
    explicit FrameClock(int framesPerSecond = 60) : fps_(framesPerSecond) {}
    int64_t nextDelta() {
        ++count_;
        const int64_t total = count_ * 1000000 / fps_;
        const int64_t delta = total - last_;
        last_ = total;
        return delta;
    }
    int framesPerSecond() const { return fps_; }

private:
    int64_t fps_;
    int64_t count_ = 0;
    int64_t last_ = 0;
};

}  // namespace eng
