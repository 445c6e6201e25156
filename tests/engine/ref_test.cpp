// Reference counting, the autorelease pool, weak handles and the reference-holding vector.
#include <gtest/gtest.h>

#include "engine/base/RefPtr.h"

namespace {

// `alive` is shared by the tests below, which compare it with absolute values, so each must
// destroy every object it makes.
struct Counted : eng::Ref {
    static int alive;
    Counted() { ++alive; }
    ~Counted() override { --alive; }
    bool init() { return true; }
};
int Counted::alive = 0;

TEST(Ref, AutoreleasedObjectLivesUntilThePoolDrains) {
    auto* object = eng::makeAutoreleased<Counted>();
    EXPECT_EQ(Counted::alive, 1);
    eng::RefPtr<Counted> kept(object);
    eng::AutoreleasePool::instance().drain();
    EXPECT_EQ(Counted::alive, 1);
    // The one reference left is `kept`'s; the pool gave up its own in the drain.
    EXPECT_EQ(object->referenceCount(), 1);
    kept.reset();
    EXPECT_EQ(Counted::alive, 0);
}

TEST(Ref, WeakHandleAndBoundCallbackStopAtDestruction) {
    auto* object = new Counted();
    eng::WeakRef<Counted> weak(object);
    int calls = 0;
    auto callback = eng::bindWeak(object, [&](Counted*, int n) { calls += n; });
    callback(2);
    EXPECT_EQ(weak.get(), object);
    // Drops the only reference, so `object` dangles from here on: the call with 5 must add
    // nothing, leaving `calls` at 2.
    object->release();
    callback(5);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(weak.expired());
}

TEST(Ref, RefVectorHoldsOneReferencePerEntry) {
    auto* a = new Counted();
    {
        eng::RefVector<Counted> list;
        list.pushBack(a);
        list.pushBack(a);
        // One reference from `new` plus one for each of the two equal entries.
        EXPECT_EQ(a->referenceCount(), 3);
        eng::RefVector<Counted> copy = list;
        EXPECT_EQ(a->referenceCount(), 5);
        // Removes just one of the duplicates.
        EXPECT_TRUE(list.eraseObject(a));
        EXPECT_EQ(list.size(), 1u);
    }
    // Leaving the scope released the last entry of `list` and both of `copy`, so only the
    // reference from `new` remains.
    EXPECT_EQ(a->referenceCount(), 1);
    a->release();
    EXPECT_EQ(Counted::alive, 0);
}

}  // namespace
