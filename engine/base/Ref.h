// Intrusive reference counting, the per-frame autorelease pool, and the liveness flag behind weak handles.
//
// Objects start with one reference owned by their creator; `autorelease` hands that reference to the pool,
// which drops it at the end of the frame. Containers (a parent node, RefVector, RefPtr) retain what they hold.
#pragma once

#include <memory>
#include <vector>

namespace eng {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();
    int referenceCount() const { return refs_; }

    // Shared flag that turns false when this object is destroyed (weak handles read it).
    const std::shared_ptr<bool>& aliveFlag();

protected:
    Ref() = default;

private:
    int refs_ = 1;
    std::shared_ptr<bool> alive_;
};

// The pool of autoreleased objects; drained by the director at the end of each frame.
class AutoreleasePool {
public:
    static AutoreleasePool& instance();
    void add(Ref* object) { objects_.push_back(object); }
    void drain();
    size_t size() const { return objects_.size(); }
    bool contains(const Ref* object) const;

private:
    std::vector<Ref*> objects_;
};

}  // namespace eng
