// Frame animation: shows each frame of an animation in turn on a sprite.
#pragma once

#include "engine/actions/Action.h"
#include "engine/scene/Sprite.h"

namespace eng {

class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    Animate* clone() const override { return create(animation_.get()); }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Animation* getAnimation() const { return animation_.get(); }

private:
    using ActionInterval::ActionInterval;
    RefPtr<Animation> animation_;
    long shown_ = -1;
};

}  // namespace eng
