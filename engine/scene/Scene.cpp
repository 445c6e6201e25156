// Scenes, layers and colour layers.
#include "engine/scene/Scene.h"

#include <fmt/format.h>

#include "engine/director/Director.h"
#include "engine/render/Canvas.h"

namespace eng {

// Builds the containers of a scene tree and a rectangle of plain colour. Scenes and layers take
// the Director's visible size when init runs and do not follow later changes to it; a colour layer
// may be given its own size instead. All are anchored at (0, 0).
Scene* Scene::create() { return makeAutoreleased<Scene>(); }

Scene* Scene::createWithPhysics() {
    Scene* scene = create();
    scene->physics_ = true;
    return scene;
}

bool Scene::init() {
    setAnchorPoint({0, 0});
    setContentSize(Director::instance().getVisibleSize());
    return true;
}

Layer* Layer::create() { return makeAutoreleased<Layer>(); }

bool Layer::init() {
    setAnchorPoint({0, 0});
    setContentSize(Director::instance().getVisibleSize());
    return true;
}

LayerColor* LayerColor::create(const Color4B& color) {
    const Size size = Director::instance().getVisibleSize();
    return create(color, size.width, size.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return makeAutoreleased<LayerColor>(color, width, height);
}

bool LayerColor::init(const Color4B& color, float width, float height) {
    setAnchorPoint({0, 0});
    setContentSize({width, height});
    // The colour is split: red, green and blue go to the node's colour and alpha to its opacity,
    // so later opacity changes replace the alpha given here.
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

std::string LayerColor::describe() const {
    const Color3B c = getColor();
    return fmt::format("{} rgb({},{},{}) a{}", Node::describe(), c.r, c.g, c.b, getOpacity());
}

void LayerColor::draw(Canvas& canvas, const Affine& toWorld, uint8_t opacity) const {
    const Color3B c = getColor();
    // Alpha comes from the caller's argument, not from getOpacity, so the caller decides the final
    // value.
    canvas.fillRect(toWorld, Rect(0, 0, getContentSize().width, getContentSize().height), {c.r, c.g, c.b, opacity});
}

}  // namespace eng
