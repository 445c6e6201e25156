// The scene-graph node: transform properties, children ordered by z, running state, and the node's share of
// actions, timers and touch/key listeners.
//
// A node is "running" while it hangs from the running scene. Only running nodes step their actions and timers
// and receive input; a node taken out of the running scene keeps them paused until it comes back. `cleanup`
// stops the actions, timers and listeners of the whole subtree.
#pragma once

#include <functional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"

namespace eng {

class Action;
class Scene;
class Touch;
class Canvas;

class Node : public Ref {
public:
    static Node* create();
    virtual bool init() { return true; }
    ~Node() override;

    // For dumps of the tree; subclasses name themselves and add what identifies them.
    virtual std::string typeName() const { return "Node"; }
    virtual std::string describe() const;

    // Properties
    virtual void setPosition(const Vec2& position) { position_ = position; }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setAnchorPoint(const Vec2& anchor) { anchor_ = anchor; }
    const Vec2& getAnchorPoint() const { return anchor_; }
    virtual void setContentSize(const Size& size) { contentSize_ = size; }
    const Size& getContentSize() const { return contentSize_; }
    void setScale(float scale) { scaleX_ = scaleY_ = scale; }
    void setScale(float sx, float sy) { scaleX_ = sx, scaleY_ = sy; }
    void setScaleX(float sx) { scaleX_ = sx; }
    void setScaleY(float sy) { scaleY_ = sy; }
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise.
    void setRotation(float degrees) { rotation_ = degrees; }
    float getRotation() const { return rotation_; }
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(const Color3B& color) { color_ = color; }
    const Color3B& getColor() const { return color_; }
    void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& getName() const { return name_; }
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return z_; }
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }
    void setUserObject(Ref* object) { userObject_ = object; }
    Ref* getUserObject() const { return userObject_.get(); }

    // Children. Equal z keeps the order of insertion.
    void addChild(Node* child);
    void addChild(Node* child, int z);
    void addChild(Node* child, int z, int tag);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    const RefVector<Node>& getChildren() const;
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeAllChildrenWithCleanup(bool cleanup);
    // Stops actions, timers and listeners of this node and its whole subtree.
    virtual void cleanup();

    // Running state
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return running_; }
    Scene* getScene() const;

    // Actions
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // Timers: first fire one interval after scheduling, then once per elapsed interval. Keys name the timer
    // on this node; scheduling an existing key changes its interval.
    using TimerCallback = std::function<void(float)>;
    void schedule(TimerCallback callback, float interval, const std::string& key);
    void schedule(TimerCallback callback, float interval, unsigned repeat, float delay, const std::string& key);
    void scheduleOnce(TimerCallback callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // Transforms (y up, origin at the bottom left of the design surface).
    Affine nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;
    Affine worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(const Vec2& world) const { return worldToNodeTransform().apply(world); }
    Vec2 convertToWorldSpace(const Vec2& local) const { return nodeToWorldTransform().apply(local); }
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    // In the parent's space.
    Rect getBoundingBox() const;
    // Whether a point in world space lies in the content rectangle (edges included), through the whole parent
    // chain; never for a node scaled to nothing.
    bool hitTest(Vec2 worldPoint) const;
    // The touch's location, in world space; false for no touch.
    bool hitTest(const Touch* touch) const;

    // Drawing: a renderer walks the tree in draw order and asks each visible node to draw itself.
    virtual void draw(Canvas& canvas, const Affine& toWorld, uint8_t opacity) const;
    // Children sorted by z (insertion order among equals); draw order is z < 0, the node, then z >= 0.
    void sortAllChildren() const;
    // A node whose children (those drawn after it, z >= 0) must not draw outside a rectangle of its own space
    // fills `rect` and answers true; the renderer then wraps them in Canvas::pushClip / popClip.
    virtual bool childrenClipRect(Rect& rect) const {
        (void)rect;
        return false;
    }
    uint64_t orderOfArrival() const { return arrival_; }

    Node();

private:
    void insertChild(Node* child, int z);
    void detachChild(Node* child, bool cleanup);

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    uint8_t opacity_ = 255;
    Color3B color_;
    bool visible_ = true;
    bool running_ = false;
    int tag_ = -1;
    int z_ = 0;
    uint64_t arrival_ = 0;
    std::string name_;
    void* userData_ = nullptr;
    RefPtr<Ref> userObject_;
    Node* parent_ = nullptr;
    mutable RefVector<Node> children_;
    mutable bool childrenDirty_ = false;
};

// Node classes report dynamic types for finders and the game's type tests.
template <class T>
T* nodeCast(Node* node) {
    return dynamic_cast<T*>(node);
}

}  // namespace eng
