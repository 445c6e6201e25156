// Frame animation.
#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>

namespace eng {

// Plays an Animation by turning interval progress into a frame index. create derives the duration
// from frames, delay and loops, and update sets the sprite's frame only when the index changes.
Animate* Animate::create(Animation* animation) {
    const auto frames = static_cast<float>(animation->frames().size());
    auto* a = new Animate(frames * animation->delayPerFrame() * static_cast<float>(animation->loops()));
    a->animation_ = animation;
    a->autorelease();
    return a;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Matches no index, so the first update of each run sets a frame.
    shown_ = -1;
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    const auto& frames = animation_->frames();
    if (!sprite || frames.empty()) return;
    const long n = static_cast<long>(frames.size());
    const long total = n * static_cast<long>(std::max(1u, animation_->loops()));
    // With 4 frames and 2 loops total is 8: t = 0.5 gives 4 % 4 = 0, the start of the second loop,
    // and t = 1 is clamped to 7, which is frame 3, instead of wrapping to frame 0. The small
    // addend keeps a t rounded to just under a boundary from showing the frame before.
    const long index = std::clamp(static_cast<long>(std::floor(static_cast<double>(t) * static_cast<double>(total) + 1e-6)), 0L, total - 1) % n;
    if (index == shown_) return;
    shown_ = index;
    sprite->setSpriteFrame(frames[static_cast<size_t>(index)]);
}

}  // namespace eng
