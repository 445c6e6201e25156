// A vertical list view: a view of a given size (anchored at its lower left) over an inner container whose items
// are stacked from the top down, a nine-slice background, scrolling by drag (clamped, no inertia), and
// item selection: a touch that starts on an item and ends without dragging past a small threshold selects it;
// one that drags further scrolls and selects nothing. Items drawn outside the view are clipped.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Scale9Sprite.h"
#include "engine/widgets/Widget.h"

namespace eng {

class ListView : public Widget {
public:
    enum class EventType { SelectionStart, SelectionEnd };
    // How far a touch may move before it scrolls, in design units.
    static constexpr float kDragThreshold = 8;

    static ListView* create();
    bool init() override;
    std::string typeName() const override { return "ListView"; }
    std::string describe() const override;

    // The view's size.
    void setContentSize(const Size& size) override;
    // A nine-slice picture over the view: a frame of a loaded sheet or an image file.
    void setBackgroundImage(const std::string& image);
    Scale9Sprite* backgroundImage() const { return background_.get(); }

    // Items keep their x; the list sets their y so that each lies under the one before.
    void pushBackCustomItem(Node* item);
    void insertCustomItem(Node* item, size_t index);
    void removeItem(size_t index);
    void removeAllItems();
    Node* getItem(size_t index) const;
    const RefVector<Node>& getItems() const { return items_; }
    long getIndex(const Node* item) const { return items_.indexOf(item); }
    // Lays the items out again (after an item changed its size).
    void refreshView();

    // The inner container is at least as large as the view and as the stacked items; a size set here raises it.
    void setInnerContainerSize(const Size& size);
    Size getInnerContainerSize() const;
    Node* getInnerContainer() const { return container_; }
    // How far the view has scrolled down from the top of the inner container (0 at the top).
    float getScrollOffset() const { return scrollTop_; }
    float getMaxScrollOffset() const;
    void jumpToTop() { setScrollOffset(0); }
    void jumpToBottom() { setScrollOffset(getMaxScrollOffset()); }
    void setScrollOffset(float offset);

    void addEventListener(std::function<void(ListView*, EventType)> callback) { callback_ = std::move(callback); }
    // The item of the current or last selection; -1 when the touch started on no item.
    long getCurSelectedIndex() const { return selected_; }

    bool onPress(Touch* touch) override;
    void onDrag(Touch* touch) override;
    void onRelease(Touch* touch) override;
    void onCancel(Touch* touch) override;
    bool childrenClipRect(Rect& rect) const override;

    ListView() = default;

private:
    void layout();
    void placeContainer();
    long itemAt(Vec2 world) const;
    Widget* pressedItem() const;
    void notify(EventType type);

    Node* container_ = nullptr;  // a child, owned by the tree
    RefPtr<Scale9Sprite> background_;
    RefVector<Node> items_;
    Size explicitInner_;
    float stackedHeight_ = 0;
    float scrollTop_ = 0;
    // The touch being followed.
    long selected_ = -1;
    bool pressed_ = false;
    bool scrolling_ = false;
    bool itemTookPress_ = false;
    float pressY_ = 0;  // in the view's space
    float pressScrollTop_ = 0;
    std::function<void(ListView*, EventType)> callback_;
};

}  // namespace eng
