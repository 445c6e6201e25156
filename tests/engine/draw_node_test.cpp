// Draw nodes: segments kept with their radius and colour, drawn as segments twice the radius wide, and cleared.
#include <gtest/gtest.h>

#include "engine/scene/DrawNode.h"
#include "tests/support/Harness.h"
#include "tests/support/RecordingCanvas.h"

namespace {

TEST(DrawNode, DrawsItsSegmentsInItsParentsSpaceAndClears) {
    test::Harness h;
    auto* scene = eng::Scene::create();
    h.director().runWithScene(scene);
    auto* layer = eng::Layer::create();
    // Moving the layer off the origin makes local and world coordinates differ, so the checks
    // below can tell them apart.
    layer->setPosition(10, 20);
    scene->addChild(layer);
    eng::DrawNode* line = eng::DrawNode::create(2);
    // This line width is separate from the radius given to each segment: the segments below are
    // drawn 2 * 5 = 10 wide, not 2.
    EXPECT_EQ(line->getLineWidth(), 2);
    line->drawSegment({100, 100}, {150, 120}, 5, eng::Color4F::white());
    line->drawSegment({150, 120}, {160, 180}, 5, {1, 0, 0, 0.5f});
    layer->addChild(line);
    ASSERT_EQ(line->segments().size(), 2u);

    test::RecordingCanvas canvas;
    canvas.drawTree(scene);
    ASSERT_EQ(canvas.calls.size(), 2u);
    EXPECT_EQ(canvas.calls[0].kind, test::RecordingCanvas::Call::Kind::Segment);
    EXPECT_EQ(canvas.calls[0].from, eng::Vec2(100, 100));
    EXPECT_EQ(canvas.calls[0].width, 10);
    EXPECT_EQ(canvas.calls[0].color, (eng::Color4B{255, 255, 255, 255}));
    // The layer's offset is added to the end points: (100 + 10, 100 + 20) with a size of 50 by 20.
    // The radius does not widen these bounds.
    EXPECT_EQ(canvas.calls[0].worldBounds, eng::Rect(110, 120, 50, 20));
    // Half of 255 is 127.5, which rounds up to 128.
    EXPECT_EQ(canvas.calls[1].color, (eng::Color4B{255, 0, 0, 128}));

    line->setOpacity(51);
    // The canvas adds to its list of calls, so it is emptied before each new drawing.
    canvas.calls.clear();
    canvas.drawTree(scene);
    EXPECT_EQ(canvas.calls[0].color.a, 51);

    line->clear();
    EXPECT_TRUE(line->segments().empty());
    canvas.calls.clear();
    canvas.drawTree(scene);
    EXPECT_TRUE(canvas.calls.empty());
}

}  // namespace
