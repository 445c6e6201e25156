// Sprites from image files and from sprite-sheet frames: sizes from the images, search-path lookup, the texture
// cache, and what a missing file, frame or sheet gives.
#include "engine/scene/Sprite.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/base/Reset.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "tests/support/Harness.h"
#include "tests/support/Images.h"

namespace {

using eng::FileUtils;
using eng::Rect;
using eng::Size;

// Drives sprites from files written on the spot: a test puts PNGs and sheets under an asset root
// made in SetUp, points the search paths at folders inside it, and asks for sprites or frames by
// bare name. An image file becomes a texture in the texture cache, a frame refers to a texture and
// a rectangle of it, and a sprite takes its size from its frame. The caches and the log are
// singletons, so tests clear the captured log before checking what one step wrote, and TearDown
// ends the capture.
struct SpriteTest : ::testing::Test {
    test::Harness h;
    std::string root;
    void SetUp() override {
        root = test::makeAssetRoot();
        for (const char* folder : {"img", "img/juego1"}) ASSERT_TRUE(FileUtils::createDirectories(root + folder));
        eng::LogSink::instance().capture(true, true);
    }
    void TearDown() override { eng::LogSink::instance().capture(false); }
};

TEST_F(SpriteTest, TakesItsSizeFromTheImageFoundThroughTheSearchPathsBeforeTheRoot) {
    ASSERT_TRUE(test::writePng(root + "boton.png", 10, 10));
    // Size and colour both differ from the root's copy, so a 30 x 20 sprite proves which file was
    // opened. The half-transparent blue is there for the pixel check below.
    ASSERT_TRUE(test::writePng(root + "img/juego1/boton.png", 30, 20, {0, 0, 255, 128}));
    FileUtils::setSearchPaths({"img/juego1", "img"});

    eng::Sprite* sprite = eng::Sprite::create("boton.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(30, 20));
    EXPECT_EQ(sprite->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
    EXPECT_EQ(sprite->imageName(), "boton.png");
    ASSERT_NE(sprite->getSpriteFrame(), nullptr);
    eng::Texture* texture = sprite->getSpriteFrame()->texture();
    ASSERT_NE(texture->surface(), nullptr);
    EXPECT_EQ(texture->surface()->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
    const auto* pixel = static_cast<const uint8_t*>(texture->surface()->pixels);
    // The bytes must be in R, G, B, A order with the colour not multiplied by alpha: swapped
    // channels would put 255 first, and premultiplying would turn the blue into about 128.
    EXPECT_EQ((std::vector<int>{pixel[0], pixel[1], pixel[2], pixel[3]}), (std::vector<int>{0, 0, 255, 128}));

    // One texture per full path, shared by every sprite of that file.
    EXPECT_EQ(eng::Sprite::create("boton.png")->getSpriteFrame()->texture(), texture);
    EXPECT_EQ(eng::TextureCache::instance().textureForPath(root + "img/juego1/boton.png"), texture);
    // Two sprites and a lookup by full path leave one entry, and the root's 10 x 10 copy was not
    // loaded along the way.
    EXPECT_EQ(eng::TextureCache::instance().size(), 1u);
}

TEST_F(SpriteTest, AMissingOrUnreadableFileGivesAnEmptySpriteAndALogLine) {
    // This file exists but cannot be decoded, so it gets past the path lookup and fails later than
    // a missing one.
    ASSERT_TRUE(FileUtils::writeDataToFile(root + "roto.png", "not an image"));
    for (const char* name : {"nada.png", "roto.png", ""}) {
        SCOPED_TRACE(name);
        // Cleared on each pass because the count below is exact: one line per failed load.
        eng::LogSink::instance().clear();
        eng::Sprite* sprite = eng::Sprite::create(name);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getContentSize(), Size(0, 0));
        EXPECT_EQ(sprite->getSpriteFrame(), nullptr);
        EXPECT_EQ(sprite->imageName(), name);
        EXPECT_EQ(eng::LogSink::instance().lines().size(), 1u);
    }
    // The log still holds only the last pass, so this check depends on the empty name coming last
    // in the list.
    EXPECT_TRUE(eng::LogSink::instance().contains("no image file \"\""));
    // An empty sprite is an ordinary node: it can be shown, moved and removed.
    auto* scene = eng::Scene::create();
    h.director().runWithScene(scene);
    eng::Sprite* sprite = eng::Sprite::create("nada.png");
    scene->addChild(sprite);
    sprite->setPosition(10, 10);
    h.step();
    // The requested name is kept although nothing was loaded, so finders can still reach the
    // sprite.
    EXPECT_EQ(h.findByImage("nada.png"), sprite);
}

TEST_F(SpriteTest, FramesOfALoadedSheetAndAbsentFrames) {
    ASSERT_TRUE(test::writePng(root + "img/hoja.png", 64, 32));
    // b.png ends exactly on the image's edges (16 + 48 = 64, 8 + 24 = 32) and is accepted;
    // fuera.png would end at 40 + 30 = 70, past the width of 64, and is left out. That is why
    // loading reports 2 frames out of 3.
    ASSERT_TRUE(test::writeSheet(
        root + "img/hoja.plist", "hoja.png",
        {{"a.png", Rect(0, 0, 16, 16)}, {"b.png", Rect(16, 8, 48, 24)}, {"fuera.png", Rect(40, 0, 30, 10)}}));
    FileUtils::setSearchPaths({"img"});
    auto& cache = eng::SpriteFrameCache::instance();
    EXPECT_EQ(cache.getSpriteFrameByName("a.png"), nullptr);

    EXPECT_EQ(cache.addSpriteFramesWithFile("hoja.plist"), 2u);
    EXPECT_TRUE(eng::LogSink::instance().contains("\"fuera.png\""));  // past the image's right edge
    EXPECT_EQ(cache.getSpriteFrameByName("fuera.png"), nullptr);
    eng::SpriteFrame* b = cache.getSpriteFrameByName("b.png");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->rect(), Rect(16, 8, 48, 24));
    EXPECT_EQ(b->texture()->pixelSize(), Size(64, 32));
    // Frames of one sheet share its texture and differ only in their rectangles.
    EXPECT_EQ(b->texture(), cache.getSpriteFrameByName("a.png")->texture());

    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName("b.png");
    EXPECT_EQ(sprite->getContentSize(), Size(48, 24));
    EXPECT_EQ(sprite->imageName(), "b.png");

    eng::LogSink::instance().clear();
    // An unknown frame name gives an empty sprite, not null, so callers can use the result without
    // a check, as with a missing file.
    eng::Sprite* absent = eng::Sprite::createWithSpriteFrameName("c.png");
    ASSERT_NE(absent, nullptr);
    EXPECT_EQ(absent->getContentSize(), Size(0, 0));
    EXPECT_TRUE(eng::LogSink::instance().contains("\"c.png\""));

    // Widgets take a cached frame first and the image file second.
    ASSERT_TRUE(test::writePng(root + "img/b.png", 5, 5));
    // The 5 x 5 file was written after the sheet was loaded, yet the very same cached frame must
    // come back.
    EXPECT_EQ(eng::SpriteFrameCache::frameForImage("b.png"), b);
    // No frame has this name, so the file itself is used and the frame covers the whole 64 x 32
    // sheet image.
    EXPECT_EQ(eng::SpriteFrameCache::frameForImage("hoja.png")->originalSize(), Size(64, 32));
    // Neither a frame nor a file: here the result is null, unlike the sprite creators, so callers
    // must check it.
    EXPECT_EQ(eng::SpriteFrameCache::frameForImage("c.png"), nullptr);

    // The reset hooks must empty both caches, or frames and textures would carry over into
    // whatever runs next.
    eng::runResetHooks();
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(eng::TextureCache::instance().size(), 0u);
}

TEST_F(SpriteTest, SetPictureTakesAFrameFirstThenAFileAndKeepsItsNameAndSize) {
    ASSERT_TRUE(test::writePng(root + "img/hoja.png", 64, 32));
    ASSERT_TRUE(test::writeSheet(root + "img/hoja.plist", "hoja.png",
                                 {{"marco.png", Rect(16, 8, 40, 20)}, {"doble.png", Rect(0, 0, 8, 8)}}));
    ASSERT_TRUE(test::writePng(root + "img/suelta.png", 30, 12));
    ASSERT_TRUE(test::writePng(root + "img/doble.png", 50, 50));  // the sheet's frame of this name wins
    FileUtils::setSearchPaths({"img"});
    ASSERT_EQ(eng::SpriteFrameCache::instance().addSpriteFramesWithFile("hoja.plist"), 2u);
    auto* scene = eng::Scene::create();
    h.director().runWithScene(scene);

    struct Case {
        const char* name;
        Size size;
        bool empty;
    };
    eng::Sprite* sprite = eng::Sprite::create("suelta.png");
    scene->addChild(sprite);
    // One sprite goes through all the cases in order, so each pass also proves that the previous
    // picture's size and frame were replaced. doble.png must give the frame's 8 x 8 and not the
    // file's 50 x 50, and hoja.png after nada.png shows that an emptied sprite can take a picture
    // again.
    for (const Case c : {Case{"marco.png", Size(40, 20), false}, Case{"suelta.png", Size(30, 12), false},
                         Case{"doble.png", Size(8, 8), false}, Case{"nada.png", Size(0, 0), true},
                         Case{"hoja.png", Size(64, 32), false}}) {
        SCOPED_TRACE(c.name);
        eng::LogSink::instance().clear();
        sprite->setPicture(c.name);
        EXPECT_EQ(sprite->imageName(), c.name);
        EXPECT_EQ(sprite->getContentSize(), c.size);
        EXPECT_EQ(sprite->getSpriteFrame() == nullptr, c.empty);
        EXPECT_EQ(h.findByImage(c.name), sprite);  // finders read the new name
        // Only the missing picture may be logged. Without the clear above, its line would still be
        // there in the hoja.png pass.
        EXPECT_EQ(eng::LogSink::instance().contains("\"nada.png\""), c.empty);

        // Creating with a picture must agree with setting it later: same name, size and frame
        // rectangle.
        eng::Sprite* made = eng::Sprite::createWithPicture(c.name);
        EXPECT_EQ(made->imageName(), c.name);
        EXPECT_EQ(made->getContentSize(), c.size);
        EXPECT_EQ(made->getSpriteFrame() == nullptr, c.empty);
        if (!c.empty) {
            EXPECT_EQ(made->getSpriteFrame()->rect(), sprite->getSpriteFrame()->rect());
        }
    }
    // The sprite's first name no longer finds it. The other sprite made under that name was never
    // added to the scene, so it does not count.
    EXPECT_EQ(h.findByImage("suelta.png"), nullptr);
}

TEST_F(SpriteTest, SheetsThatAreMissingMalformedOrWithoutTheirImage) {
    auto& cache = eng::SpriteFrameCache::instance();
    EXPECT_EQ(cache.addSpriteFramesWithFile("nada.plist"), 0u);
    EXPECT_TRUE(eng::LogSink::instance().contains("no sprite sheet \"nada.plist\""));

    // Well-formed XML, but its frames entry is an array where a sheet has a dictionary; the next
    // file is cut off in the middle of a tag. Both must add nothing.
    ASSERT_TRUE(
        FileUtils::writeDataToFile(root + "otra.plist", "<plist><dict><key>frames</key><array/></dict></plist>"));
    EXPECT_EQ(cache.addSpriteFramesWithFile("otra.plist"), 0u);
    ASSERT_TRUE(FileUtils::writeDataToFile(root + "rota.plist", "<plist><dict><key>frames"));
    EXPECT_EQ(cache.addSpriteFramesWithFile("rota.plist"), 0u);

    // Without its image the frames keep their sizes (layout and hit tests still work) but have no pixels.
    ASSERT_TRUE(test::writeSheet(root + "sin.plist", "sin.png",
                                 {{"x.png", Rect(0, 0, 20, 10)}, {"malo.png", Rect(0, 0, -1, 10)}}));
    // Only x.png counts, since the width of -1 rules malo.png out even with no image to measure it
    // against.
    EXPECT_EQ(cache.addSpriteFramesWithFile("sin.plist"), 1u);
    ASSERT_NE(cache.getSpriteFrameByName("x.png"), nullptr);
    // The frame still has a texture object; it is the surface inside that is null, so code that
    // reads pixels must check the surface.
    EXPECT_EQ(cache.getSpriteFrameByName("x.png")->texture()->surface(), nullptr);
    EXPECT_EQ(eng::Sprite::createWithSpriteFrameName("x.png")->getContentSize(), Size(20, 10));
}

}  // namespace
