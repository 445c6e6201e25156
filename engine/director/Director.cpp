// The director and the order of one frame.
#include "engine/director/Director.h"

#include "engine/base/Reset.h"
#include "engine/director/MainThreadQueue.h"

namespace eng {

namespace {
// Drives the game one frame at a time, holding the running scene, a requested one and, during a
// fade, the fade's target. Input calls and scene requests made while a scene runs are only stored;
// the frame step delivers input first, then runs queued tasks, actions and timers, and only after
// those changes scenes. Drawing follows, and the autorelease pool is drained last, so autoreleased
// objects last through the frame. Resetting takes the scene down and returns this state to its
// starting values.
constexpr float kDesignWidth = 480;
constexpr float kDesignHeight = 800;
const bool resetRegistered = addResetHook([] { Director::reset(); });
}  // namespace

Director& Director::instance() {
    static Director director;
    return director;
}

Director::Director() { (void)resetRegistered; }

void Director::reset() { instance().clearState(); }

void Director::clearState() {
    input_.clear();
    touches_.clear();
    focusNode_ = {};
    focusReceiver_ = nullptr;
    // The scene is moved to a local, so running_ is already null during onExit and cleanup. This
    // reference is held until the actions, timers and listeners have been cleared, and the pool is
    // drained after it is dropped.
    RefPtr<Scene> old = std::move(running_);
    next_.reset();
    fadeTarget_.reset();
    if (old) {
        old->onExit();
        old->cleanup();
    }
    actions_.clear();
    scheduler_.clear();
    dispatcher_.clear();
    old.reset();
    MainThreadQueue::instance().clear();
    AutoreleasePool::instance().drain();
    view_.reset();  // the platform (or the launch) makes the view
    contentScale_ = 1;
    nextFade_ = fadeTotal_ = fadeElapsed_ = 0;
    paused_ = false;
    animating_ = true;
    ended_ = false;
    time_ = 0;
    frame_ = 0;
    renderer_ = nullptr;
}

Size Director::getVisibleSize() const { return view_ ? view_->visibleSize() : Size(kDesignWidth, kDesignHeight); }

Vec2 Director::getVisibleOrigin() const { return view_ ? view_->visibleOrigin() : Vec2(); }

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    // The first scene starts at once; with one already running, the change waits for the scene
    // step of a frame.
    if (running_) {
        replaceScene(scene);
        return;
    }
    swapTo(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    // A later request replaces one still waiting, and setting the fade time to 0 also cancels a
    // fade asked for with the earlier one.
    next_ = scene;
    nextFade_ = 0;
}

void Director::replaceSceneWithFade(Scene* scene, float seconds) {
    if (!scene) return;
    next_ = scene;
    nextFade_ = secondsToMicros(seconds);
}

void Director::swapTo(RefPtr<Scene> scene) {
    // The old scene has fully left before the new one enters, but its reference is dropped only
    // after onEnter, so this function does not release it while the new scene is starting.
    RefPtr<Scene> old = std::move(running_);
    if (old) {
        old->onExit();
        old->cleanup();
    }
    running_ = std::move(scene);
    running_->onEnter();
    old.reset();
}

void Director::stepFrame(int64_t dtMicros) {
    // A clock that steps backwards counts as no time passed, so time and fades never run in
    // reverse.
    if (dtMicros < 0) dtMicros = 0;
    ++frame_;
    scheduler_.beginFrame(frame_);
    actions_.beginFrame(frame_);
    // 1. input
    if (isFading()) input_.clear();
    processInput();
    // 2. tasks from other threads
    MainThreadQueue::instance().runPending();
    // 3, 4. actions, then timers
    if (!paused_) {
        // Pausing stops game time, actions and timers, but input, queued tasks, scene changes and
        // drawing go on.
        time_ += dtMicros;
        actions_.update(dtMicros);
        scheduler_.update(dtMicros);
    }
    // 5. scene replacement
    applySceneChange(paused_ ? 0 : dtMicros);
    // 6. drawing
    if (renderer_) {
        Scene* shown = running_.get();
        float dark = 0;
        if (fadeTarget_ && fadeTotal_ > 0) {
            // The first half darkens the old scene and the second brightens the target. With a
            // total of 1,000,000 microseconds, 250,000 gives the old scene at 0.5 dark, and
            // 750,000 gives the target at 0.5.
            const double half = static_cast<double>(fadeTotal_) / 2;
            const double e = static_cast<double>(fadeElapsed_);
            if (e < half) {
                dark = static_cast<float>(e / half);
            } else {
                shown = fadeTarget_.get();
                dark = static_cast<float>((static_cast<double>(fadeTotal_) - e) / half);
            }
        }
        if (shown) renderer_->renderFrame(shown, dark);
    }
    // 7. autorelease pool
    AutoreleasePool::instance().drain();
}

void Director::applySceneChange(int64_t dtMicros) {
    // While a fade runs, a newly requested scene stays in next_ and is looked at only in a frame
    // after the fade ends. The caller passes 0 when paused, which holds the fade where it is.
    if (fadeTarget_) {
        fadeElapsed_ += dtMicros;
        if (fadeElapsed_ < fadeTotal_) return;
        RefPtr<Scene> target = std::move(fadeTarget_);
        fadeTotal_ = fadeElapsed_ = 0;
        // The target becomes the running scene, and gets its onEnter, only here at the end of the
        // fade.
        swapTo(std::move(target));
        return;
    }
    if (!next_) return;
    RefPtr<Scene> scene = std::move(next_);
    // Without a running scene there is nothing to fade from, so the new one is swapped in
    // directly, as it is for a fade time of 0.
    if (nextFade_ > 0 && running_) {
        fadeTarget_ = std::move(scene);
        fadeTotal_ = nextFade_;
        fadeElapsed_ = 0;
        return;
    }
    swapTo(std::move(scene));
}

// ---- input

void Director::queueTouch(InputEvent::Kind kind, int id, Vec2 point) {
    InputEvent e;
    e.kind = kind;
    e.id = id;
    e.point = point;
    input_.push_back(std::move(e));
}
void Director::queueTouchBegan(int id, Vec2 point) { queueTouch(InputEvent::Kind::TouchBegan, id, point); }
void Director::queueTouchMoved(int id, Vec2 point) { queueTouch(InputEvent::Kind::TouchMoved, id, point); }
void Director::queueTouchEnded(int id, Vec2 point) { queueTouch(InputEvent::Kind::TouchEnded, id, point); }
void Director::queueTouchCancelled(int id, Vec2 point) { queueTouch(InputEvent::Kind::TouchCancelled, id, point); }
void Director::queueKey(KeyCode key, bool pressed) {
    InputEvent e;
    e.kind = pressed ? InputEvent::Kind::KeyPressed : InputEvent::Kind::KeyReleased;
    e.key = key;
    input_.push_back(std::move(e));
}
void Director::queueText(const std::string& utf8) {
    InputEvent e;
    e.kind = InputEvent::Kind::Text;
    e.text = utf8;
    input_.push_back(std::move(e));
}

void Director::setTextFocus(Node* node, TextInputReceiver* receiver) {
    focusNode_ = node;
    // A receiver is kept only together with a node, and delivery checks both.
    focusReceiver_ = node ? receiver : nullptr;
}

void Director::clearTextFocus(const Node* node) {
    // Only the node that holds the focus can give it up, so a late call from another node leaves
    // the current focus alone.
    if (focusNode_.get() == node) setTextFocus(nullptr, nullptr);
}

void Director::processInput() {
    std::vector<InputEvent> batch;
    // Swapping the queue out first means that events queued by a handler wait for the next frame
    // and do not alter the vector being walked.
    batch.swap(input_);
    for (const InputEvent& e : batch) {
        switch (e.kind) {
            case InputEvent::Kind::TouchBegan:
            case InputEvent::Kind::TouchMoved:
            case InputEvent::Kind::TouchEnded:
            case InputEvent::Kind::TouchCancelled: deliverTouch(e); break;
            case InputEvent::Kind::KeyPressed:
            case InputEvent::Kind::KeyReleased: deliverKey(e); break;
            case InputEvent::Kind::Text:
                // Focus is checked again for each event, because an earlier one in the batch may
                // have moved or cleared it.
                if (focusNode_ && focusReceiver_) focusReceiver_->insertText(e.text);
                break;
        }
    }
}

void Director::deliverTouch(const InputEvent& e) {
    using Phase = EventDispatcher::TouchPhase;
    RefPtr<Touch> touch;
    Phase phase;
    auto it = touches_.find(e.id);
    if (e.kind == InputEvent::Kind::TouchBegan) {
        if (it != touches_.end()) {  // a lost release: cancel the old touch first
            // This copy keeps the touch alive once its map entry is gone, so the cancel can still
            // be delivered.
            RefPtr<Touch> stale = it->second;
            touches_.erase(it);
            dispatcher_.dispatchTouch(Phase::Cancelled, stale.get(), running_.get());
        }
        // A new object already carries one reference, so it is adopted; the ordinary constructor
        // would add a second that nobody releases.
        touch = RefPtr<Touch>::adopt(new Touch(e.id, e.point));
        touches_[e.id] = touch;
        phase = Phase::Began;
    } else {
        // Moves and releases for an unknown id are dropped, for instance those still coming from a
        // finger after its touch was cancelled by an event.
        if (it == touches_.end()) return;
        touch = it->second;
        touch->moveTo(e.point);
        phase = e.kind == InputEvent::Kind::TouchMoved ? Phase::Moved
                : e.kind == InputEvent::Kind::TouchEnded ? Phase::Ended
                                                         : Phase::Cancelled;
        // A finished touch leaves the map before its handlers run; the local reference keeps it
        // alive through the dispatch.
        if (phase != Phase::Moved) touches_.erase(e.id);
    }
    dispatcher_.dispatchTouch(phase, touch.get(), running_.get());
}

void Director::cancelTouchesInProgress() {
    // The list holds its own references, so handlers run by the cancel may change touches_ without
    // disturbing the walk or freeing a listed touch.
    std::vector<RefPtr<Touch>> enCurso;
    for (auto& [id, touch] : touches_) enCurso.push_back(touch);
    // Still down, the fingers stay known: their moves and releases find no claimer.
    dispatcher_.cancelTouches(enCurso, running_.get());
}

void Director::deliverKey(const InputEvent& e) {
    // Only presses reach the focused receiver, so a release does not delete or submit again. The
    // dispatcher below still gets both, even when a text field has the focus.
    if (e.kind == InputEvent::Kind::KeyPressed && focusNode_ && focusReceiver_) {
        if (e.key == KeyCode::Backspace) focusReceiver_->deleteBackward();
        if (e.key == KeyCode::Enter) focusReceiver_->submit();
    }
    dispatcher_.dispatchKey(e.key, e.kind == InputEvent::Kind::KeyPressed, running_.get());
}

}  // namespace eng
