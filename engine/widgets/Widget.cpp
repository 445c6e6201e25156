// The widget's own touch listener, the shared checks and the nine-slice background.
#include "engine/widgets/Widget.h"

#include "engine/director/Director.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/widgets/ListView.h"

namespace eng {

// Subclasses share this one listener: its four callbacks forward to the virtual handlers, so a
// widget changes its touch behaviour by overriding onPress and the others, not by registering
// again.
bool Widget::init() {
    setAnchorPoint({0.5f, 0.5f});
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event*) {
        // A widget inside a list declines here even when enabled and visible; its press comes from
        // the list's own handlers instead. Without this check both would compete for the same
        // touch.
        if (!touchEnabled_ || !isShownOnScreen() || enclosingListView()) return false;
        return onPress(touch);
    };
    listener->onTouchMoved = [this](Touch* touch, Event*) { onDrag(touch); };
    listener->onTouchEnded = [this](Touch* touch, Event*) { onRelease(touch); };
    listener->onTouchCancelled = [this](Touch* touch, Event*) { onCancel(touch); };
    Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

bool Widget::isShownOnScreen() const {
    for (const Node* node = this; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

// The search starts at the parent, so a list view does not find itself and can still take touches,
// while a list nested in another finds the outer one and declines.
ListView* Widget::enclosingListView() const {
    for (Node* node = getParent(); node; node = node->getParent())
        if (auto* list = dynamic_cast<ListView*>(node)) return list;
    return nullptr;
}

Scale9Sprite* Widget::addBackground(const std::string& image, const Size& size) {
    Scale9Sprite* background = Scale9Sprite::create(image, size);
    // Anchored at its lower left to match the widget's own origin; the size is fixed here and does
    // not follow later changes of the widget.
    background->setAnchorPoint({0, 0});
    addChild(background, -1);
    return background;
}

// Refusing is the default, so a subclass that does not override this takes no touch.
bool Widget::onPress(Touch*) {
    return false;
}
void Widget::onDrag(Touch*) {}
void Widget::onRelease(Touch*) {}
void Widget::onCancel(Touch*) {}

}  // namespace eng
