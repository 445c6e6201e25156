// Nine-slice sprites: where the centre comes from (the sheet entry, the property list beside an image file, a
// third of each side), the nine pieces over any size, and the widgets that draw their backgrounds with one.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Scale9Sprite.h"
#include "tests/support/Harness.h"
#include "tests/support/Images.h"

namespace {

using eng::FileUtils;
using eng::Rect;
using eng::Scale9Sprite;
using eng::Size;

std::string centreEntry(const Rect& c) {
    return fmt::format(
        "<key>centre</key><dict><key>x</key><integer>{:g}</integer><key>y</key><integer>{:g}</integer>"
        "<key>w</key><integer>{:g}</integer><key>h</key><integer>{:g}</integer></dict>",
        c.origin.x, c.origin.y, c.size.width, c.size.height);
}

struct Scale9SpriteTest : ::testing::Test {
    test::Harness h;
    std::string root;
    void SetUp() override {
        root = test::makeAssetRoot();
        ASSERT_TRUE(FileUtils::createDirectories(root + "img"));
        FileUtils::setSearchPaths({"img"});
        eng::LogSink::instance().capture(true, true);
        // A sheet of 64 x 32 whose "marco.png" (at 16, 8, 40 x 20) states its centre and "liso.png" does not.
        ASSERT_TRUE(test::writePng(root + "img/hoja.png", 64, 32));
        ASSERT_TRUE(FileUtils::writeDataToFile(
            root + "img/hoja.plist",
            "<plist version=\"1.0\"><dict><key>frames</key><dict>"
            "<key>marco.png</key><dict><key>x</key><integer>16</integer><key>y</key><integer>8</integer>"
            "<key>w</key><integer>40</integer><key>h</key><integer>20</integer>" +
                centreEntry({4, 6, 30, 8}) +
                "</dict>"
                "<key>liso.png</key><dict><key>x</key><integer>0</integer><key>y</key><integer>0</integer>"
                "<key>w</key><integer>16</integer><key>h</key><integer>31</integer></dict>"
                "<key>fuera.png</key><dict><key>x</key><integer>0</integer><key>y</key><integer>0</integer>"
                "<key>w</key><integer>10</integer><key>h</key><integer>10</integer>" +
                centreEntry({4, 4, 8, 2}) +
                "</dict>"
                "</dict><key>metadata</key><dict><key>texture</key><string>hoja.png</string></dict></dict></"
                "plist>"));
        ASSERT_EQ(eng::SpriteFrameCache::instance().addSpriteFramesWithFile("hoja.plist"), 3u);
        // Image files: one with its centre beside it, one without, one whose centre is malformed.
        ASSERT_TRUE(test::writePng(root + "img/campo.jpg", 60, 40));
        ASSERT_TRUE(FileUtils::writeDataToFile(root + "img/campo.jpg.plist",
                                               "<plist><dict>" + centreEntry({8, 8, 44, 24}) + "</dict></plist>"));
        ASSERT_TRUE(test::writePng(root + "img/fondo.png", 30, 20));
        ASSERT_TRUE(test::writePng(root + "img/roto.png", 30, 30));
        ASSERT_TRUE(FileUtils::writeDataToFile(root + "img/roto.png.plist",
                                               "<plist><dict><key>centre</key><string>x</string></dict></plist>"));
    }
    void TearDown() override { eng::LogSink::instance().capture(false); }
};

TEST_F(Scale9SpriteTest, TakesTheCentreItsSheetOrItsImageStatesElseAThirdOfEachSide) {
    struct Case {
        const char* name;
        Rect centre;
        bool logs;
    };
    // The centre of "fuera.png" passes its bottom edge: logged when its sheet was read.
    EXPECT_TRUE(eng::LogSink::instance().contains("the centre of \"fuera.png\""));
    for (const Case c :
         {Case{"marco.png", Rect(4, 6, 30, 8), false}, Case{"liso.png", Rect(5, 10, 6, 11), false},
          Case{"fuera.png", Rect(3, 3, 4, 4), false}, Case{"campo.jpg", Rect(8, 8, 44, 24), false},
          Case{"fondo.png", Rect(10, 6, 10, 8), false}, Case{"roto.png", Rect(10, 10, 10, 10), true}}) {
        SCOPED_TRACE(c.name);
        eng::LogSink::instance().clear();
        Scale9Sprite* sprite = Scale9Sprite::create(c.name, {200, 100});
        EXPECT_EQ(sprite->imageName(), c.name);
        EXPECT_EQ(sprite->getContentSize(), Size(200, 100));
        EXPECT_EQ(sprite->centreRect(), c.centre);
        EXPECT_EQ(eng::LogSink::instance().contains("centre"), c.logs);
    }
}

TEST_F(Scale9SpriteTest, CornersKeepTheirSizeEdgesStretchAlongTheirSideAndTheCentreBothWays) {
    Scale9Sprite* sprite = Scale9Sprite::create("marco.png", {200, 100});
    // marco.png: 40 x 20 at (16, 8) of the sheet; centre (4, 6, 30 x 8): columns 4 | 30 | 6, rows 6 | 8 | 6.
    using Piece = Scale9Sprite::Piece;
    const std::vector<std::pair<Rect, Rect>> expected = {
        {Rect(16, 8, 4, 6), Rect(0, 94, 4, 6)},     {Rect(20, 8, 30, 6), Rect(4, 94, 190, 6)},
        {Rect(50, 8, 6, 6), Rect(194, 94, 6, 6)},   {Rect(16, 14, 4, 8), Rect(0, 6, 4, 88)},
        {Rect(20, 14, 30, 8), Rect(4, 6, 190, 88)}, {Rect(50, 14, 6, 8), Rect(194, 6, 6, 88)},
        {Rect(16, 22, 4, 6), Rect(0, 0, 4, 6)},     {Rect(20, 22, 30, 6), Rect(4, 0, 190, 6)},
        {Rect(50, 22, 6, 6), Rect(194, 0, 6, 6)}};
    auto laid = [&] {
        std::vector<std::pair<Rect, Rect>> out;
        for (const Piece& p : sprite->pieces()) out.emplace_back(p.source, p.dest);
        return out;
    };
    EXPECT_EQ(laid(), expected);

    // A new size lays the pieces out again; at the picture's own size every piece is drawn unscaled.
    sprite->setContentSize({40, 20});
    for (const Piece& p : sprite->pieces()) EXPECT_EQ(p.source.size, p.dest.size);
    EXPECT_EQ(sprite->pieces().size(), 9u);

    // Smaller than two corners: the corners share the room in proportion, the centre goes.
    sprite->setContentSize({5, 100});
    ASSERT_EQ(sprite->pieces().size(), 6u);
    EXPECT_EQ(sprite->pieces()[0].dest, Rect(0, 94, 2, 6));
    EXPECT_EQ(sprite->pieces()[1].dest, Rect(2, 94, 3, 6));

    // A new picture keeps the size and takes its own centre.
    sprite->setContentSize({200, 100});
    sprite->setPicture("campo.jpg");
    EXPECT_EQ(sprite->getContentSize(), Size(200, 100));
    EXPECT_EQ(sprite->imageName(), "campo.jpg");
    EXPECT_EQ(sprite->centreRect(), Rect(8, 8, 44, 24));
    EXPECT_EQ(sprite->pieces().front().dest, Rect(0, 92, 8, 8));
}

TEST_F(Scale9SpriteTest, AMissingPictureGivesAnEmptySpriteOfItsSizeAndALogLine) {
    Scale9Sprite* sprite = Scale9Sprite::create("nada.png", {120, 40});
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(120, 40));
    EXPECT_EQ(sprite->imageName(), "nada.png");
    EXPECT_EQ(sprite->getSpriteFrame(), nullptr);
    EXPECT_TRUE(sprite->pieces().empty());
    EXPECT_TRUE(eng::LogSink::instance().contains("\"nada.png\""));
}

TEST_F(Scale9SpriteTest, EditBoxesAndListViewsDrawTheirBackgroundsAsNineSlices) {
    auto* scene = eng::Scene::create();
    h.director().runWithScene(scene);
    eng::EditBox* box = eng::EditBox::create({300, 50}, "campo.jpg");
    auto* list = eng::ListView::create();
    list->setContentSize({400, 300});
    list->setBackgroundImage("marco.png");
    scene->addChild(box);
    scene->addChild(list);

    auto* boxBackground = dynamic_cast<Scale9Sprite*>(h.findByImage("campo.jpg"));
    ASSERT_NE(boxBackground, nullptr);
    EXPECT_EQ(boxBackground->getParent(), box);
    EXPECT_EQ(boxBackground->getContentSize(), Size(300, 50));
    EXPECT_EQ(boxBackground->centreRect(), Rect(8, 8, 44, 24));

    Scale9Sprite* listBackground = list->backgroundImage();
    ASSERT_NE(listBackground, nullptr);
    EXPECT_EQ(h.findByImage("marco.png"), listBackground);
    EXPECT_EQ(listBackground->getContentSize(), Size(400, 300));
    list->setContentSize({400, 200});  // the background follows the view, its corners kept
    EXPECT_EQ(listBackground->getContentSize(), Size(400, 200));
    EXPECT_EQ(listBackground->pieces().front().dest, Rect(0, 194, 4, 6));
}

}  // namespace
