// Touch and key dispatch.
#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace eng {

// Listeners live in one list of strong references, and each dispatch works on an ordered copy,
// checking again just before a handler runs that its listener may still fire. The first phase of a
// touch is offered to touch listeners, and those that claim it record its id; later phases go only
// to holders of that id. Cancelling raises a counter that a dispatch in progress compares after
// each handler, so a nested cancel stops the outer dispatch. Unregistering clears the registered
// flag, which makes the check skip a listener removed midway.
EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* l = new EventListenerTouchOneByOne();
    l->autorelease();
    return l;
}

// The copy starts unregistered, without node, priority or claims, so it can be registered on its
// own.
EventListenerTouchOneByOne* EventListenerTouchOneByOne::clone() const {
    auto* l = create();
    l->onTouchBegan = onTouchBegan;
    l->onTouchMoved = onTouchMoved;
    l->onTouchEnded = onTouchEnded;
    l->onTouchCancelled = onTouchCancelled;
    l->swallow_ = swallow_;
    l->setEnabled(isEnabled());
    return l;
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* l = new EventListenerKeyboard();
    l->autorelease();
    return l;
}

EventListenerKeyboard* EventListenerKeyboard::clone() const {
    auto* l = create();
    l->onKeyPressed = onKeyPressed;
    l->onKeyReleased = onKeyReleased;
    l->setEnabled(isEnabled());
    return l;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    // An already registered listener stays where it is; moving it to another node takes a removal
    // first.
    if (!listener || !node || listener->registered_) return;
    listener->registered_ = true;
    // A raw pointer that dispatch dereferences, so the listener has to be removed before its node
    // is destroyed.
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    listener->order_ = nextOrder_++;
    listeners_.emplace_back(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    // Zero is refused because ordering reads it as attached to a node.
    if (!listener || priority == 0 || listener->registered_) return;
    listener->registered_ = true;
    listener->node_ = nullptr;
    listener->fixedPriority_ = priority;
    listener->order_ = nextOrder_++;
    listeners_.emplace_back(listener);
}

void EventDispatcher::unregister(EventListener& listener) {
    listener.registered_ = false;
    listener.node_ = nullptr;
    if (listener.kind() == EventListener::Kind::TouchOneByOne)
        static_cast<EventListenerTouchOneByOne&>(listener).claimed_.clear();  // a later registration claims anew
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(), [&](auto& l) { return l.get() == listener; });
    if (it == listeners_.end()) return;
    RefPtr<EventListener> keep = *it;  // released after the list is consistent
    listeners_.erase(it);
    unregister(*keep);
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    // Holds the removed references until erase_if has finished, so no listener is destroyed while
    // the list is half compacted.
    std::vector<RefPtr<EventListener>> removed;
    std::erase_if(listeners_, [&](RefPtr<EventListener>& l) {
        if (l->node_ != node) return false;
        unregister(*l);
        removed.push_back(std::move(l));
        return true;
    });
    if (recursive)
        for (Node* child : node->getChildren()) removeEventListenersForTarget(child, true);
}

std::vector<EventListener*> EventDispatcher::listenersForTarget(const Node* node) const {
    std::vector<EventListener*> out;
    for (auto& l : listeners_)
        if (l->node_ == node) out.push_back(l.get());
    return out;
}

namespace {
// Numbers nodes in draw order: children with z < 0, the node, then the rest.
void numberInDrawOrder(const Node* node, std::unordered_map<const Node*, size_t>& order) {
    // The two loops rely on children being sorted by z, negatives first.
    node->sortAllChildren();
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) numberInDrawOrder(children[i], order);
    // The map's size is the next number: a node with leaf children at z -1 and 2 gets 1, between
    // their 0 and 2.
    order.emplace(node, order.size());
    for (; i < children.size(); ++i) numberInDrawOrder(children[i], order);
}

bool hangsFrom(const Node* node, const Scene* root) {
    while (node->getParent()) node = node->getParent();
    return node == root;
}
}  // namespace

std::vector<RefPtr<EventListener>> EventDispatcher::ofKind(EventListener::Kind kind) const {
    // Strong references keep a listener allocated until the dispatch ends, even if an earlier
    // handler removes it.
    std::vector<RefPtr<EventListener>> out;
    for (auto& l : listeners_)
        if (l->kind() == kind) out.push_back(l);
    return out;
}

std::vector<RefPtr<EventListener>> EventDispatcher::ordered(const std::vector<RefPtr<EventListener>>& candidates,
                                                            Scene* runningScene) const {
    std::vector<RefPtr<EventListener>> below, graph, above;
    for (auto& l : candidates) {
        if (l->fixedPriority_ < 0) below.push_back(l);
        else if (l->fixedPriority_ > 0) above.push_back(l);
        else if (l->node_ && l->node_->isRunning()) graph.push_back(l);
    }
    if (!runningScene) {
        graph.clear();
    } else if (graph.size() == 1) {  // nothing to order: no walk over the scene
        if (!hangsFrom(graph.front()->node_, runningScene)) graph.clear();
    } else if (!graph.empty()) {
        std::unordered_map<const Node*, size_t> drawOrder;
        numberInDrawOrder(runningScene, drawOrder);
        // A running node outside this scene's tree has no number and is dropped, which also keeps
        // the lookups in the sort from inserting entries.
        std::erase_if(graph, [&](auto& l) { return !drawOrder.count(l->node_); });
        std::stable_sort(graph.begin(), graph.end(), [&](auto& a, auto& b) {
            const size_t da = drawOrder[a->node_], db = drawOrder[b->node_];
            // What is drawn later hears first, so number 5 goes before number 2. Equal numbers
            // mean listeners on the same node, taken in registration order.
            if (da != db) return da > db;
            return a->order_ < b->order_;
        });
    }
    auto byPriority = [](auto& a, auto& b) {
        if (a->fixedPriority_ != b->fixedPriority_) return a->fixedPriority_ < b->fixedPriority_;
        return a->order_ < b->order_;
    };
    std::stable_sort(below.begin(), below.end(), byPriority);
    std::stable_sort(above.begin(), above.end(), byPriority);
    below.insert(below.end(), graph.begin(), graph.end());
    below.insert(below.end(), above.begin(), above.end());
    return below;
}

namespace {
// A listener may fire only while registered, enabled and (when attached) on a running node.
bool canFire(const EventListener& l) {
    return l.isRegistered() && l.isEnabled() && (!l.node() || l.node()->isRunning());
}

// Whether a point in world space lies where the node can be seen: inside the clip rectangle of every ancestor
// that clips the branch holding it (a list view clips its children of z >= 0).
bool insideClips(const Node* node, Vec2 world) {
    // The z tested is that of the branch directly under the clipping parent, not the node's own.
    // The node's own clip rectangle is not consulted, since the walk begins at its parent.
    for (const Node *child = node, *parent = node->getParent(); parent;
         child = parent, parent = parent->getParent()) {
        Rect clip;
        if (child->getLocalZOrder() >= 0 && parent->childrenClipRect(clip) &&
            !clip.containsPoint(parent->convertToNodeSpace(world)))
            return false;
    }
    return true;
}
}  // namespace

void EventDispatcher::dispatchTouch(TouchPhase phase, Touch* touch, Scene* runningScene) {
    // Held so that a handler that drops the caller's reference cannot destroy the touch during
    // dispatch.
    RefPtr<Touch> keepTouch(touch);
    const int id = touch->getId();
    std::vector<RefPtr<EventListener>> candidates;
    if (phase == TouchPhase::Began) {
        candidates = ofKind(EventListener::Kind::TouchOneByOne);
    } else {
        // Only the claimers hear the rest of a touch. The touch is over for every claimer once it ends, also for
        // one that is not running now or that a swallowing claimer before it cuts off.
        for (auto& l : listeners_) {
            if (l->kind() != EventListener::Kind::TouchOneByOne) continue;
            auto& claims = static_cast<EventListenerTouchOneByOne&>(*l).claimed_;
            if (!claims.count(id)) continue;
            candidates.push_back(l);
            // Erased before handlers run, so a release handler that cancels touches finds no claim
            // left and is not called again for this one.
            if (phase != TouchPhase::Moved) claims.erase(id);
        }
        if (candidates.empty()) return;
    }
    for (auto& base : ordered(candidates, runningScene)) {
        auto* l = static_cast<EventListenerTouchOneByOne*>(base.get());
        if (!canFire(*l)) continue;
        // A touch that begins where a clipping ancestor hides the node is not the node's.
        if (phase == TouchPhase::Began && l->node() && !insideClips(l->node(), touch->getLocation())) continue;
        // A handler may remove its node from the scene; this reference keeps the node alive until
        // the handler has returned.
        RefPtr<Node> keepNode(l->node());
        Event event(Event::Type::Touch);
        event.setCurrentTarget(l->node());
        const uint64_t cancellations = cancellations_;
        bool swallowed = false;
        switch (phase) {
            case TouchPhase::Began:
                if (l->onTouchBegan && l->onTouchBegan(touch, &event)) {
                    // If the handler removed its own listener or cancelled touches, the claims
                    // were already settled during the call, and an id inserted now would undo
                    // that.
                    if (l->isRegistered() && cancellations_ == cancellations) l->claimed_.insert(id);
                    swallowed = l->isSwallowTouches();
                }
                break;
            case TouchPhase::Moved:
                if (l->onTouchMoved) l->onTouchMoved(touch, &event);
                // A swallowing claimer ends the phase for those after it even when it has no
                // handler for it.
                swallowed = l->isSwallowTouches();
                break;
            case TouchPhase::Ended:
                if (l->onTouchEnded) l->onTouchEnded(touch, &event);
                swallowed = l->isSwallowTouches();
                break;
            case TouchPhase::Cancelled:
                if (l->onTouchCancelled) l->onTouchCancelled(touch, &event);
                swallowed = l->isSwallowTouches();
                break;
        }
        // Cancelled from inside the handler: the touch goes no further.
        if (swallowed || event.isStopped() || cancellations_ != cancellations) break;
    }
}

void EventDispatcher::cancelTouches(const std::vector<RefPtr<Touch>>& touches, Scene* runningScene) {
    // Raised before the loop, so the dispatches below take the new value as their starting point
    // and are not stopped by it, while an outer one sees a change.
    ++cancellations_;
    for (const RefPtr<Touch>& touch : touches) dispatchTouch(TouchPhase::Cancelled, touch.get(), runningScene);
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed, Scene* runningScene) {
    // Keys have no claims: a release is offered afresh, also to a listener that did not hear the
    // press.
    for (auto& base : ordered(ofKind(EventListener::Kind::Keyboard), runningScene)) {
        auto* l = static_cast<EventListenerKeyboard*>(base.get());
        if (!canFire(*l)) continue;
        RefPtr<Node> keepNode(l->node());
        Event event(Event::Type::Keyboard);
        event.setCurrentTarget(l->node());
        auto& handler = pressed ? l->onKeyPressed : l->onKeyReleased;
        if (handler) {
            auto call = handler;  // the handler may drop its own listener
            call(key, &event);
        }
        // Handlers return nothing, so stopping the event is the only way to keep a key from later
        // listeners.
        if (event.isStopped()) break;
    }
}

void EventDispatcher::clear() {
    std::vector<RefPtr<EventListener>> old;
    // The list is emptied first and the references are released on return, so a listener's
    // destruction cannot disturb a list being walked.
    old.swap(listeners_);
    for (auto& l : old) unregister(*l);
}

}  // namespace eng
