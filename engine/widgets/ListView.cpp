// List view layout, scrolling and selection.
#include "engine/widgets/ListView.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"

namespace eng {

ListView* ListView::create() {
    return makeAutoreleased<ListView>();
}

bool ListView::init() {
    if (!Widget::init()) return false;
    setAnchorPoint({0, 0});
    container_ = Node::create();
    container_->setAnchorPoint({0, 0});
    addChild(container_, 0);
    layout();
    return true;
}

std::string ListView::describe() const {
    const Size inner = getInnerContainerSize();
    return fmt::format("{} items {} inner({:g}x{:g}) offset {:g}", Node::describe(), items_.size(), inner.width,
                       inner.height, scrollTop_);
}

// The size can be set before init has made the container, so layout waits until there is one.
void ListView::setContentSize(const Size& size) {
    Node::setContentSize(size);
    if (background_) background_->setContentSize(size);
    if (container_) layout();
}

void ListView::setBackgroundImage(const std::string& image) {
    if (background_) background_->removeFromParent();
    background_ = addBackground(image, getContentSize());
}

void ListView::pushBackCustomItem(Node* item) {
    insertCustomItem(item, items_.size());
}

// An item that is null or already has a parent is ignored. An index past the end appends.
void ListView::insertCustomItem(Node* item, size_t index) {
    if (!item || item->getParent()) return;
    items_.insert(std::min(index, items_.size()), item);
    container_->addChild(item);
    layout();
}

void ListView::removeItem(size_t index) {
    if (index >= items_.size()) return;
    // Holds the item while it leaves both the list and the container, either of which may drop the
    // last reference.
    RefPtr<Node> item(items_[index]);
    items_.eraseAt(index);
    item->removeFromParent();
    layout();
}

void ListView::removeAllItems() {
    // The loop walks a copy, since items_ is emptied before the items leave their parent.
    RefVector<Node> old = items_;
    items_.clear();
    for (Node* item : old) item->removeFromParent();
    selected_ = -1;
    layout();
}

Node* ListView::getItem(size_t index) const {
    return index < items_.size() ? items_[index] : nullptr;
}

void ListView::refreshView() {
    layout();
}

// A minimum, not an exact size: layout still grows the container to the view and to the stacked
// items.
void ListView::setInnerContainerSize(const Size& size) {
    explicitInner_ = size;
    layout();
}

Size ListView::getInnerContainerSize() const {
    return container_ ? container_->getContentSize() : Size();
}

float ListView::getMaxScrollOffset() const {
    return std::max(0.0f, getInnerContainerSize().height - getContentSize().height);
}

void ListView::setScrollOffset(float offset) {
    scrollTop_ = std::clamp(offset, 0.0f, getMaxScrollOffset());
    placeContainer();
}

// Stacks the items downwards from the container's top edge. With a view 100 high and items of 60
// and 80, the container is 140 high, the first item spans 80 to 140 and the second 0 to 80. The
// pruning loop runs backwards so that an erase does not shift the indexes still to be visited.
void ListView::layout() {
    // Items taken out of the container by other means are no longer items.
    for (size_t i = items_.size(); i-- > 0;)
        if (items_[i]->getParent() != container_) items_.eraseAt(i);
    stackedHeight_ = 0;
    for (Node* item : items_) stackedHeight_ += item->getBoundingBox().size.height;
    const Size view = getContentSize();
    const Size inner(std::max(view.width, explicitInner_.width),
                     std::max({view.height, explicitInner_.height, stackedHeight_}));
    container_->setContentSize(inner);
    float top = inner.height;
    for (Node* item : items_) {
        const Rect box = item->getBoundingBox();
        // Moves the item by the gap between its box's top and the wanted top, which works for any
        // anchor point.
        item->setPositionY(item->getPositionY() + (top - box.maxY()));
        top -= box.size.height;
    }
    // Clamps the old offset again, as the range may have shrunk, and places the container.
    setScrollOffset(scrollTop_);
}

// Offset 0 lines up the container's top with the view's. For a view of 100 and a container of 140,
// y runs from -40 at offset 0 to 0 at the largest offset, 40.
void ListView::placeContainer() {
    container_->setPosition(0, getContentSize().height - getInnerContainerSize().height + scrollTop_);
}

long ListView::itemAt(Vec2 world) const {
    // Converting into the container's space accounts for the scroll offset.
    const Vec2 p = container_->convertToNodeSpace(world);
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i]->getBoundingBox().containsPoint(p)) return static_cast<long>(i);
    return -1;
}

// The index is checked again on each use because items can be removed during a touch. An item that
// is not a Widget gives null.
Widget* ListView::pressedItem() const {
    if (selected_ < 0 || static_cast<size_t>(selected_) >= items_.size()) return nullptr;
    return dynamic_cast<Widget*>(items_[static_cast<size_t>(selected_)]);
}

void ListView::notify(EventType type) {
    if (callback_) {
        auto callback = callback_;  // the callback may replace itself or remove the list
        callback(this, type);
    }
}

bool ListView::onPress(Touch* touch) {
    if (!hitTest(touch)) return false;
    // Keeps the list alive if an item or the callback removes it during the touch.
    RefPtr<Node> keep(this);
    pressed_ = true;
    scrolling_ = false;
    itemTookPress_ = false;
    pressY_ = convertToNodeSpace(touch->getLocation()).y;
    pressScrollTop_ = scrollTop_;
    selected_ = itemAt(touch->getLocation());
    // A press between or below items is still taken, so that it can scroll the list.
    if (selected_ < 0) return true;
    if (Widget* item = pressedItem(); item && item->isTouchEnabled() && item->isShownOnScreen())
        itemTookPress_ = item->onPress(touch);
    notify(EventType::SelectionStart);
    return true;
}

void ListView::onDrag(Touch* touch) {
    if (!pressed_) return;
    RefPtr<Node> keep(this);
    const Vec2 here = convertToNodeSpace(touch->getLocation());
    // Once past the threshold the touch stays a scroll until the next press, and the item that had
    // it is cancelled.
    if (!scrolling_ && here.distance(convertToNodeSpace(touch->getStartLocation())) > kDragThreshold) {
        scrolling_ = true;
        if (itemTookPress_) {
            itemTookPress_ = false;
            if (Widget* item = pressedItem()) item->onCancel(touch);
        }
    }
    if (scrolling_) {
        // Measured in the list's space, as the container moves with the scroll, and from the
        // values at the press. Moving the finger up 30 adds 30 to the offset.
        setScrollOffset(pressScrollTop_ + (here.y - pressY_));
    } else if (itemTookPress_) {
        if (Widget* item = pressedItem()) item->onDrag(touch);
    }
}

void ListView::onRelease(Touch* touch) {
    if (!pressed_) return;
    RefPtr<Node> keep(this);
    pressed_ = false;
    // A scroll ends without SelectionEnd, even though SelectionStart was sent at the press.
    if (scrolling_ || selected_ < 0) return;
    if (itemTookPress_) {
        itemTookPress_ = false;
        if (Widget* item = pressedItem()) item->onRelease(touch);
    }
    notify(EventType::SelectionEnd);
}

void ListView::onCancel(Touch* touch) {
    if (!pressed_) return;
    RefPtr<Node> keep(this);
    pressed_ = false;
    if (itemTookPress_) {
        itemTookPress_ = false;
        if (Widget* item = pressedItem()) item->onCancel(touch);
    }
}

bool ListView::childrenClipRect(Rect& rect) const {
    rect = Rect(0, 0, getContentSize().width, getContentSize().height);
    return true;
}

}  // namespace eng
