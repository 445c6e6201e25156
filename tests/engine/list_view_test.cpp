// Vertical list views: items stacked from the top, the inner container, jumping, scrolling by drag (clamped),
// selection by tap against a drag that scrolls, buttons as items, and clipping of what lies outside the view.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/EventListener.h"
#include "engine/resources/FileUtils.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ListView.h"
#include "tests/support/Harness.h"
#include "tests/support/Images.h"
#include "tests/support/RecordingCanvas.h"

namespace {

using eng::ListView;
using eng::Size;
using eng::Vec2;
using Event = ListView::EventType;

struct ListViewTest : ::testing::Test {
    test::Harness h;
    eng::Scene* scene = eng::Scene::create();
    ListView* list = nullptr;
    std::vector<std::pair<Event, long>> events;

    void SetUp() override {
        const std::string root = test::makeAssetRoot();
        ASSERT_TRUE(test::writePng(root + "fila.png", 480, 100));
        ASSERT_TRUE(test::writePng(root + "fondo_lista.png", 30, 30));
        h.director().runWithScene(scene);
        list = ListView::create();
        list->setContentSize({480, 300});
        list->setBackgroundImage("fondo_lista.png");
        list->setPosition(0, 100);
        list->addEventListener([this](ListView* l, Event e) { events.emplace_back(e, l->getCurSelectedIndex()); });
        scene->addChild(list);
    }
    // Rows as the game makes them: buttons without zoom at (240, 0).
    std::vector<eng::Button*> addRows(int n) {
        std::vector<eng::Button*> rows;
        for (int i = 0; i < n; ++i) {
            auto* row = eng::Button::create("fila.png");
            row->setZoomScale(0);
            row->setPosition(240, 0);
            list->pushBackCustomItem(row);
            rows.push_back(row);
        }
        return rows;
    }
    static float worldTop(const eng::Node* n) { return n->convertToWorldSpace({0, n->getContentSize().height}).y; }
};

TEST_F(ListViewTest, StacksItemsFromTheTopOfTheInnerContainer) {
    EXPECT_EQ(list->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(list->getInnerContainerSize(), Size(480, 300));  // never smaller than the view
    auto rows = addRows(10);
    EXPECT_EQ(list->getInnerContainerSize(), Size(480, 1000));
    EXPECT_FLOAT_EQ(worldTop(rows[0]), 400);  // the top of the view
    EXPECT_FLOAT_EQ(worldTop(rows[1]), 300);
    EXPECT_FLOAT_EQ(rows[1]->getPositionX(), 240);
    EXPECT_EQ(list->getScrollOffset(), 0);

    list->jumpToBottom();
    EXPECT_EQ(list->getScrollOffset(), 700);
    EXPECT_FLOAT_EQ(worldTop(rows[9]) - 100, 100);  // the last row's bottom at the view's bottom
    list->jumpToTop();
    EXPECT_FLOAT_EQ(worldTop(rows[0]), 400);

    // A taller inner container set by the caller keeps the items at its top.
    list->setInnerContainerSize({480, 1500});
    EXPECT_EQ(list->getInnerContainerSize(), Size(480, 1500));
    EXPECT_FLOAT_EQ(worldTop(rows[0]), 400);
    list->jumpToBottom();
    EXPECT_EQ(list->getScrollOffset(), 1200);
    list->setInnerContainerSize({480, 800});  // lower than the items: the items decide
    EXPECT_EQ(list->getInnerContainerSize(), Size(480, 1000));

    list->removeItem(0);
    EXPECT_EQ(list->getItems().size(), 9u);
    EXPECT_EQ(list->getItem(0), rows[1]);
    EXPECT_EQ(list->getInnerContainerSize(), Size(480, 900));
    list->jumpToTop();
    EXPECT_FLOAT_EQ(worldTop(rows[1]), 400);
    list->removeAllItems();
    EXPECT_EQ(list->getInnerContainerSize(), Size(480, 800));
    EXPECT_EQ(list->getItem(0), nullptr);
}

TEST_F(ListViewTest, ATapSelectsAndADragScrollsWithoutSelecting) {
    auto rows = addRows(10);
    int clicks = 0;
    rows[1]->addClickEventListener([&](eng::Button*) { ++clicks; });

    h.tap(rows[1]);
    EXPECT_EQ(events, (std::vector<std::pair<Event, long>>{{Event::SelectionStart, 1}, {Event::SelectionEnd, 1}}));
    EXPECT_EQ(clicks, 1);  // an item button still gets its click

    // A small wobble is still a tap.
    events.clear();
    h.drag({240, 250}, {243, 254}, 2);
    EXPECT_EQ(events.back(), std::make_pair(Event::SelectionEnd, 1L));
    EXPECT_EQ(clicks, 2);

    events.clear();
    h.scrollList(list, 200);
    EXPECT_EQ(list->getScrollOffset(), 200);
    EXPECT_FLOAT_EQ(worldTop(rows[2]), 400);
    for (auto& e : events) EXPECT_NE(e.first, Event::SelectionEnd);
    EXPECT_EQ(clicks, 2);

    // Clamped at both ends.
    h.scrollList(list, 5000, 3);
    EXPECT_EQ(list->getScrollOffset(), 700);
    h.scrollList(list, -5000, 3);
    EXPECT_EQ(list->getScrollOffset(), 0);

    // After scrolling, a tap selects the row that is now under the finger.
    list->setScrollOffset(150);
    events.clear();
    h.tap({240, 390});
    EXPECT_EQ(events.back(), std::make_pair(Event::SelectionEnd, 1L));
    h.tap({240, 110});
    EXPECT_EQ(events.back(), std::make_pair(Event::SelectionEnd, 4L));
}

TEST_F(ListViewTest, TouchesOutsideTheViewOrBesideTheItemsSelectNothing) {
    addRows(2);
    std::vector<std::string> below;
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](eng::Touch*, eng::Event*) {
        below.push_back("scene");
        return false;
    };
    h.director().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, scene);

    h.tap({240, 450});  // above the view, where nothing is clipped in
    h.tap({240, 50});
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(below.size(), 2u);
    h.tap({240, 150});  // inside the view, under the two rows
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(below.size(), 2u);  // the list took the touch
    list->setVisible(false);
    h.tap({240, 350});
    EXPECT_TRUE(events.empty());
}

TEST_F(ListViewTest, RowChildrenThatDoNotClaimLeaveTheSelectionToTheList) {
    auto rows = addRows(3);
    auto* chat = eng::Sprite::create("fila.png");
    chat->setScale(0.1f);
    chat->setPosition(440, 50);
    rows[0]->addChild(chat);
    bool touched = false;
    auto* rowButtons = eng::EventListenerTouchOneByOne::create();
    rowButtons->setSwallowTouches(true);
    rowButtons->onTouchBegan = [&](eng::Touch* t, eng::Event* e) {
        const eng::Node* n = e->getCurrentTarget();
        const Size s = n->getContentSize();
        touched = touched || eng::Rect(0, 0, s.width, s.height).containsPoint(n->convertTouchToNodeSpace(t));
        return false;  // never claims
    };
    h.director().getEventDispatcher().addEventListenerWithSceneGraphPriority(rowButtons, chat);
    h.tap(chat);
    EXPECT_TRUE(touched);
    EXPECT_EQ(events.back(), std::make_pair(Event::SelectionEnd, 0L));
}

TEST_F(ListViewTest, ChildrenAreClippedToTheView) {
    auto rows = addRows(5);
    list->setScrollOffset(50);
    test::RecordingCanvas canvas;
    canvas.drawTree(scene);
    ASSERT_EQ(canvas.calls.size(), 9u + 5u);
    // The background first, its nine pieces covering the view and not clipped; then every row inside the
    // view's clip.
    float minX = 480, minY = 800, maxX = 0, maxY = 0, area = 0;
    for (size_t i = 0; i < 9; ++i) {
        EXPECT_TRUE(canvas.calls[i].clips.empty());
        const eng::Rect& r = canvas.calls[i].worldBounds;
        minX = std::min(minX, r.minX()), minY = std::min(minY, r.minY());
        maxX = std::max(maxX, r.maxX()), maxY = std::max(maxY, r.maxY());
        area += r.size.width * r.size.height;
    }
    EXPECT_EQ(eng::Rect(minX, minY, maxX - minX, maxY - minY), eng::Rect(0, 100, 480, 300));
    EXPECT_FLOAT_EQ(area, 480 * 300);  // no gaps, no overlaps
    for (size_t i = 9; i < canvas.calls.size(); ++i) {
        ASSERT_EQ(canvas.calls[i].clips.size(), 1u);
        EXPECT_EQ(canvas.calls[i].clips[0], eng::Rect(0, 100, 480, 300));
    }
    EXPECT_EQ(canvas.calls[9].worldBounds, eng::Rect(0, 350, 480, 100));  // row 0, half above the view
    EXPECT_TRUE(canvas.clipStack.empty());
}

TEST_F(ListViewTest, ItemsTakenAwayByOtherMeansLeaveTheList) {
    auto rows = addRows(3);
    eng::RefPtr<eng::Button> keep(rows[0]);
    rows[0]->removeFromParent();
    list->refreshView();
    EXPECT_EQ(list->getItems().size(), 2u);
    EXPECT_FLOAT_EQ(worldTop(rows[1]), 400);
    EXPECT_NE(h.dumpTree().find("ListView"), std::string::npos);
}

}  // namespace
