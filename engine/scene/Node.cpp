// Nodes: properties, children, running state, transforms, and their actions, timers and listeners.
#include "engine/scene/Node.h"

#include <algorithm>
#include <fmt/format.h>

#include "engine/actions/Action.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"

namespace eng {

namespace {
// Keeps a tree of nodes: links between parent and children, a running state that spreads down from
// parent to child, and transforms that are combined on the way up. insertChild and detachChild
// make and break the links together with the change of running state. Actions, timers and
// listeners are held by the Director's managers under the node's pointer, and cleanup clears them
// there for a whole subtree. This counter numbers insertions across all parents, which lets
// sortAllChildren keep siblings of equal z in the order they were added.
uint64_t nextArrival = 1;
}

Node::Node() = default;

Node* Node::create() { return makeAutoreleased<Node>(); }

Node::~Node() {
    Director& director = Director::instance();
    director.getScheduler().unscheduleAllForTarget(this);
    director.getEventDispatcher().removeEventListenersForTarget(this, false);
    director.clearTextFocus(this);
    // A child held elsewhere can outlive this node, and its parent link would then dangle.
    for (Node* child : children_) child->parent_ = nullptr;
}

std::string Node::describe() const {
    std::string text = fmt::format("{} pos({:g},{:g}) size({:g}x{:g})", typeName(), position_.x, position_.y,
                                   contentSize_.width, contentSize_.height);
    // From here on only properties that differ from the value tested are added, so a plain node
    // gives a short line.
    if (tag_ != -1) text += fmt::format(" tag {}", tag_);
    if (!name_.empty()) text += fmt::format(" name \"{}\"", name_);
    if (z_ != 0) text += fmt::format(" z {}", z_);
    if (!visible_) text += " hidden";
    if (scaleX_ != 1 || scaleY_ != 1) text += fmt::format(" scale({:g},{:g})", scaleX_, scaleY_);
    if (rotation_ != 0) text += fmt::format(" rot {:g}", rotation_);
    if (opacity_ != 255) text += fmt::format(" opacity {}", opacity_);
    return text;
}

void Node::setLocalZOrder(int z) {
    if (z_ == z) return;
    z_ = z;
    // The list is only marked here; the sorting waits for the next sortAllChildren, so many
    // changes of z cost one sort.
    if (parent_) parent_->childrenDirty_ = true;
}

// ---- children

void Node::addChild(Node* child) { addChild(child, child ? child->z_ : 0); }

void Node::addChild(Node* child, int z) {
    // A child that already has a parent is ignored without a message; it must be removed there
    // first.
    if (!child || child->parent_ || child == this) return;
    insertChild(child, z);
}

void Node::addChild(Node* child, int z, int tag) {
    if (!child || child->parent_ || child == this) return;
    // Set after the checks, so a refused child keeps its old tag.
    child->tag_ = tag;
    insertChild(child, z);
}

void Node::insertChild(Node* child, int z) {
    child->z_ = z;
    // Taken anew at each insertion, so a child that is removed and added again comes after its
    // siblings of equal z.
    child->arrival_ = nextArrival++;
    child->parent_ = this;
    children_.pushBack(child);
    childrenDirty_ = true;
    // Comes last, when the parent link and the list are complete. Under a parent that is not
    // running, the child enters later, from the parent's own onEnter.
    if (running_) child->onEnter();
}

Node* Node::getChildByTag(int tag) const {
    // Looks at direct children only and returns the first match in the current list order.
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_)
        if (child->name_ == name) return child;
    return nullptr;
}

// Does not sort: while childrenDirty_ is set, the order may not yet follow z.
const RefVector<Node>& Node::getChildren() const { return children_; }

void Node::sortAllChildren() const {
    if (!childrenDirty_) return;
    // Reorders the list although the method is const, so it must not be called during a walk over
    // children_. Children with (z, arrival) of (1,5), (0,7) and (1,3) end up as (0,7), (1,3),
    // (1,5).
    children_.stableSort([](const Node* a, const Node* b) {
        if (a->z_ != b->z_) return a->z_ < b->z_;
        return a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

// Asks for the last child afresh each round, so a child that removes siblings while it leaves does
// not upset the loop.
void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!children_.empty()) detachChild(children_.back(), cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    RefPtr<Node> keep(child);  // released after the tree is consistent
    // Exit and clean-up run while the parent link still stands, so getScene still works from them.
    if (child->running_) child->onExit();
    // Without clean-up the node keeps its actions, timers and listeners and can be added again
    // with them.
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    children_.eraseObject(child);
}

void Node::cleanup() {
    // Keeps the node alive to the end of the method, in case one of the managers holds the last
    // reference to it.
    RefPtr<Node> keep(this);
    Director& director = Director::instance();
    director.getActionManager().removeAllActionsFromTarget(this);
    director.getScheduler().unscheduleAllForTarget(this);
    director.getEventDispatcher().removeEventListenersForTarget(this, false);
    // Copy: clean-up of a child must not disturb the walk.
    RefVector<Node> children = children_;
    for (Node* child : children) child->cleanup();
}

// ---- running state

void Node::onEnter() {
    // Set before the walk: a child added to this node meanwhile is not in the copy below, but
    // insertChild sees the flag and lets it enter.
    running_ = true;
    // The walk uses a copy because entering a child may change the list; the parent test then
    // skips children removed in the meantime.
    RefVector<Node> children = children_;
    for (Node* child : children)
        if (child->parent_ == this && !child->running_) child->onEnter();
}

void Node::onExit() {
    // Cleared before the walk, so a child added to this node meanwhile does not enter.
    running_ = false;
    RefVector<Node> children = children_;
    for (Node* child : children)
        if (child->running_) child->onExit();
}

Scene* Node::getScene() const {
    const Node* node = this;
    while (node->parent_) node = node->parent_;
    // Gives null when the topmost node is not a Scene, as in a subtree that is not attached to
    // one.
    return dynamic_cast<Scene*>(const_cast<Node*>(node));
}

// ---- actions

Action* Node::runAction(Action* action) {
    Director::instance().getActionManager().addAction(action, this);
    return action;
}

void Node::stopAllActions() { Director::instance().getActionManager().removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { Director::instance().getActionManager().removeAction(action); }

void Node::stopActionByTag(int tag) { Director::instance().getActionManager().removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return Director::instance().getActionManager().getActionByTag(tag, this); }

size_t Node::getNumberOfRunningActions() const {
    return Director::instance().getActionManager().numberOfRunningActions(this);
}

// ---- timers

void Node::schedule(TimerCallback callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, Scheduler::kRepeatForever, 0, key);
}

void Node::schedule(TimerCallback callback, float interval, unsigned repeat, float delay, const std::string& key) {
    Director::instance().getScheduler().schedule(this, std::move(callback), secondsToMicros(interval), repeat,
                                                 secondsToMicros(delay), key);
}

void Node::scheduleOnce(TimerCallback callback, float delay, const std::string& key) {
    Director::instance().getScheduler().schedule(this, std::move(callback), 0, 0, secondsToMicros(delay), key);
}

void Node::unschedule(const std::string& key) { Director::instance().getScheduler().unschedule(this, key); }

void Node::unscheduleAllCallbacks() { Director::instance().getScheduler().unscheduleAllForTarget(this); }

bool Node::isScheduled(const std::string& key) const {
    return Director::instance().getScheduler().isScheduled(this, key);
}

// ---- transforms

Affine Node::nodeToParentTransform() const {
    const Vec2 anchorInPoints(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
    // The rightmost factor applies first: the anchor moves to the origin, then come scale,
    // rotation and position. With size 100x50, anchor (0.5,0.5), position (200,100), scale 2 and
    // no rotation, the corner (0,0) becomes (-50,-25), then (-100,-50), and lands at (100,50).
    return Affine::translation(position_.x, position_.y) * Affine::rotation(rotation_) *
           Affine::scaling(scaleX_, scaleY_) * Affine::translation(-anchorInPoints.x, -anchorInPoints.y);
}

Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    // Each ancestor goes on the left, since its transform applies after those below it.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

// The touch must not be null here, whereas hitTest accepts null and returns false.
Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const { return convertToNodeSpace(touch->getLocation()); }

Rect Node::getBoundingBox() const {
    // The box is in the parent's space and covers this node's own content size; children do not
    // widen it.
    return nodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

bool Node::hitTest(Vec2 worldPoint) const {
    const Affine toWorld = nodeToWorldTransform();
    // The determinant is 0 when, for example, one scale is 0; such a transform has no inverse,
    // which the next step needs.
    if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0) return false;  // no area left to hit
    // Moving the point into node space allows a plain rectangle test even when the node is
    // rotated.
    return Rect(0, 0, contentSize_.width, contentSize_.height).containsPoint(toWorld.inverse().apply(worldPoint));
}

bool Node::hitTest(const Touch* touch) const { return touch && hitTest(touch->getLocation()); }

void Node::draw(Canvas&, const Affine&, uint8_t) const {}

}  // namespace eng
