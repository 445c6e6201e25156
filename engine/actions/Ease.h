// Eases: an interval action whose time runs through a curve.
#pragma once

#include "engine/actions/Action.h"

namespace eng {

class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return inner_.get(); }

protected:
    ActionEase() = default;
    void wrap(ActionInterval* inner);
    virtual float curve(float t) const = 0;
    RefPtr<ActionInterval> inner_;
};

// Overshoots its end a little and settles back.
class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* inner);
    EaseBackOut* clone() const override { return create(inner_->clone()); }

protected:
    float curve(float t) const override;
};

}  // namespace eng
