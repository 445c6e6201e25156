// Delivers touches and keys to listeners.
//
// Order: fixed priorities below 0 (lowest first), then listeners attached to nodes (the node drawn on top
// first: children before their parent, higher z and later siblings first), then fixed priorities above 0.
// Listeners of nodes outside the running scene never fire; visibility and opacity are not checked. A touch that
// begins outside the clip rectangle of an ancestor that clips the node (a list view) does not reach the node's
// listeners, so a row scrolled out of sight cannot be tapped. Adding or removing listeners or nodes from inside
// a handler is safe, and so is cancelling the touches in progress.
#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/input/EventListener.h"

namespace eng {

class Scene;

class EventDispatcher {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    ~EventDispatcher() { clear(); }

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // priority must not be 0.
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    size_t listenerCount() const { return listeners_.size(); }
    std::vector<EventListener*> listenersForTarget(const Node* node) const;

    enum class TouchPhase { Began, Moved, Ended, Cancelled };
    void dispatchTouch(TouchPhase phase, Touch* touch, Scene* runningScene);
    // Cancels these touches for their claimers. A touch whose press, move or release is being dispatched when
    // this runs goes no further: no listener after the current one hears that phase, and a press claimed by the
    // current one is not kept.
    void cancelTouches(const std::vector<RefPtr<Touch>>& touches, Scene* runningScene);
    void dispatchKey(KeyCode key, bool pressed, Scene* runningScene);
    void clear();

private:
    std::vector<RefPtr<EventListener>> ofKind(EventListener::Kind kind) const;
    // The candidates in dispatch order, leaving out scene-graph listeners outside the running scene.
    std::vector<RefPtr<EventListener>> ordered(const std::vector<RefPtr<EventListener>>& candidates,
                                               Scene* runningScene) const;
    static void unregister(EventListener& listener);
    std::vector<RefPtr<EventListener>> listeners_;
    uint64_t nextOrder_ = 1;
    uint64_t cancellations_ = 0;  // counted at each cancelTouches
};

}  // namespace eng
