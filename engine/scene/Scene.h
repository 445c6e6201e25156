// Scenes, layers and colour layers. Layers and colour layers are anchored at (0, 0); a new layer, colour layer
// or scene covers the design surface.
#pragma once

#include "engine/scene/Node.h"

namespace eng {

class Scene : public Node {
public:
    static Scene* create();
    // A scene that would host physics bodies; the game only asks for the flag.
    static Scene* createWithPhysics();
    bool init() override;
    std::string typeName() const override { return "Scene"; }
    bool isPhysicsEnabled() const { return physics_; }

private:
    bool physics_ = false;
};

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    std::string typeName() const override { return "Layer"; }
};

class LayerColor : public Layer {
public:
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init(const Color4B& color, float width, float height);
    std::string typeName() const override { return "LayerColor"; }
    std::string describe() const override;
    void draw(Canvas& canvas, const Affine& toWorld, uint8_t opacity) const override;
};

}  // namespace eng
