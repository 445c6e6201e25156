// The base of touchable widgets (buttons, edit boxes, list views): a swallowing touch listener of its own that
// asks the widget first whether it takes a touch, and the checks every widget shares (shown on screen, hit).
//
// A widget inside a list view does not take touches itself: the list view takes them, decides between a
// scroll and a tap, and passes press, drag, release or cancel on to the item it was pressed on.
#pragma once

#include "engine/scene/Node.h"

namespace eng {

class EventListenerTouchOneByOne;
class ListView;
class Scale9Sprite;

class Widget : public Node {
public:
    bool init() override;

    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }
    // True when this node and every ancestor are visible.
    bool isShownOnScreen() const;
    // The list view this widget is an item of (or lies inside), if any.
    ListView* enclosingListView() const;

    // A touch on this widget: press returns whether the widget takes it; the others follow a taken press.
    virtual bool onPress(Touch* touch);
    virtual void onDrag(Touch* touch);
    virtual void onRelease(Touch* touch);
    virtual void onCancel(Touch* touch);

protected:
    Widget() = default;
    // Adds a nine-slice picture (a frame of a loaded sheet or an image file) over `size`, behind the other
    // children.
    Scale9Sprite* addBackground(const std::string& image, const Size& size);
    friend class ListView;

private:
    bool touchEnabled_ = true;
};

}  // namespace eng
