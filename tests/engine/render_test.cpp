// The SDL renderer, offscreen: colour layers, sprite placement under any transform, tint and opacity, draw
// order and visibility, the design surface stretched to the output, the fade of a replacement, the texture
// cache and screen capture.
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/actions/Actions.h"
#include "engine/director/MainThreadQueue.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/SdlRenderer.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/widgets/Label.h"
#include "tests/support/Harness.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TestEnvironment.h"

namespace {

using eng::Color4B;

// A texture of w x h pixels; `paint(x, y)` gives each pixel (y from the top row).
template <class Paint>
eng::RefPtr<eng::Texture> makeTexture(int w, int h, Paint paint) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Color4B c = paint(x, y);
            auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return eng::Texture::fromSurface("test", s);
}

eng::Sprite* spriteOf(eng::Texture* texture) {
    const eng::Size s = texture->pixelSize();
    return eng::Sprite::createWithSpriteFrame(
        eng::SpriteFrame::create("test", texture, {0, 0, s.width, s.height}));
}

constexpr Color4B kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255}, kWhite{255, 255, 255, 255};
constexpr Color4B kBlack{0, 0, 0, 255};

struct RenderTest : ::testing::Test {
    test::Harness h;
    std::unique_ptr<eng::SdlRenderer> renderer = eng::SdlRenderer::createOffscreen(480, 800);
    eng::Scene* scene = eng::Scene::create();

    void SetUp() override {
        ASSERT_TRUE(renderer);
        h.director().setRenderer(renderer.get());
        h.director().runWithScene(scene);
    }
    // The pixel at a design point (y up).
    Color4B at(float x, float y) const {
        return renderer->pixelAt(static_cast<int>(x), static_cast<int>(800 - y - 1));
    }
};

TEST_F(RenderTest, AColourLayerFillsItsRectangleInDesignCoordinates) {
    scene->addChild(eng::LayerColor::create({10, 20, 30, 255}));
    auto* box = eng::LayerColor::create({200, 100, 50, 255}, 50, 60);
    box->setPosition(100, 200);
    scene->addChild(box);
    h.step();
    EXPECT_EQ(at(5, 5), Color4B({10, 20, 30, 255}));
    EXPECT_EQ(at(100, 200), Color4B({200, 100, 50, 255}));  // bottom left corner
    EXPECT_EQ(at(149, 259), Color4B({200, 100, 50, 255}));  // top right corner
    EXPECT_EQ(at(150, 230), Color4B({10, 20, 30, 255}));
    EXPECT_EQ(at(120, 260), Color4B({10, 20, 30, 255}));
    EXPECT_EQ(at(120, 199), Color4B({10, 20, 30, 255}));
}

TEST_F(RenderTest, ASpriteIsCentredOnItsPositionWithItsImageUpright) {
    // Top half red, bottom half blue.
    auto texture = makeTexture(20, 10, [](int, int y) { return y < 5 ? kRed : kBlue; });
    auto* sprite = spriteOf(texture.get());
    sprite->setPosition(240, 400);
    scene->addChild(sprite);
    h.step();
    EXPECT_EQ(at(230, 395), kBlue);  // the image's bottom left pixel
    EXPECT_EQ(at(249, 404), kRed);   // its top right pixel
    EXPECT_EQ(at(229, 400), kBlack);
    EXPECT_EQ(at(250, 400), kBlack);
    EXPECT_EQ(at(240, 405), kBlack);
    EXPECT_EQ(at(240, 394), kBlack);
}

TEST_F(RenderTest, ScaleFlipAndRotationComeFromTheNodeTransform) {
    // Left half red, right half blue.
    auto texture = makeTexture(40, 20, [](int x, int) { return x < 20 ? kRed : kBlue; });
    auto* scaled = spriteOf(texture.get());
    scaled->setPosition(100, 100);
    scaled->setScale(2, 0.5f);  // 80 x 10
    auto* flipped = spriteOf(texture.get());
    flipped->setPosition(300, 100);
    flipped->setFlippedX(true);
    auto* turned = spriteOf(texture.get());
    turned->setPosition(240, 500);
    turned->setRotation(90);  // clockwise: the left half ends on top
    auto* mirroredTurn = spriteOf(texture.get());
    mirroredTurn->setPosition(100, 500);
    mirroredTurn->setFlippedX(true);
    mirroredTurn->setRotation(90);  // flipped, the red half is on the right, and turns to the bottom
    auto* parent = eng::Node::create();
    parent->setPosition(240, 300);
    parent->setScale(0.5f);
    auto* child = spriteOf(texture.get());  // 20 x 10 on screen, centred at the parent's origin
    parent->addChild(child);
    auto* squashed = eng::Node::create();  // scaled across, then a child turned in it: a sheared image
    squashed->setPosition(380, 500);
    squashed->setScale(2, 1);
    auto* sheared = spriteOf(texture.get());
    sheared->setRotation(45);
    squashed->addChild(sheared);
    for (eng::Node* n : std::initializer_list<eng::Node*>{scaled, flipped, turned, mirroredTurn, parent, squashed})
        scene->addChild(n);
    h.step();

    EXPECT_EQ(at(61, 100), kRed);
    EXPECT_EQ(at(138, 100), kBlue);
    EXPECT_EQ(at(59, 100), kBlack);
    EXPECT_EQ(at(100, 106), kBlack);

    EXPECT_EQ(at(285, 100), kBlue);
    EXPECT_EQ(at(315, 100), kRed);

    EXPECT_EQ(at(240, 515), kRed);
    EXPECT_EQ(at(240, 485), kBlue);
    EXPECT_EQ(at(225, 500), kBlack);  // outside the turned 20 x 40 footprint
    EXPECT_EQ(at(255, 500), kBlack);

    EXPECT_EQ(at(100, 485), kRed);
    EXPECT_EQ(at(100, 515), kBlue);

    // Half way along each half of the sheared image: its x axis runs to (1.41, -0.71) per unit.
    EXPECT_EQ(at(380 - 14, 500 + 7), kRed);
    EXPECT_EQ(at(380 + 14, 500 - 7), kBlue);
    EXPECT_EQ(at(380 + 14, 500 + 14), kBlack);
    EXPECT_EQ(at(380 - 14, 500 - 14), kBlack);

    EXPECT_EQ(at(232, 300), kRed);
    EXPECT_EQ(at(248, 300), kBlue);
    EXPECT_EQ(at(252, 300), kBlack);
}

TEST_F(RenderTest, ColourTintsTheImageAndOpacityBlendsItWithoutCascading) {
    scene->addChild(eng::LayerColor::create({0, 0, 0, 255}));
    auto white = makeTexture(10, 10, [](int, int) { return kWhite; });
    auto* tinted = spriteOf(white.get());
    tinted->setPosition(100, 100);
    tinted->setColor({255, 0, 0});
    auto* faint = spriteOf(white.get());
    faint->setPosition(200, 100);
    faint->setOpacity(128);
    auto* dim = eng::LayerColor::create({0, 0, 255, 100}, 100, 100);
    dim->setPosition(300, 300);
    auto* opaqueChild = eng::LayerColor::create({0, 255, 0, 255}, 20, 20);
    dim->addChild(opaqueChild);
    for (eng::Node* n : std::initializer_list<eng::Node*>{tinted, faint, dim}) scene->addChild(n);
    h.step();
    EXPECT_EQ(at(100, 100), kRed);
    const Color4B half = at(200, 100);
    EXPECT_NEAR(half.r, 128, 2);
    EXPECT_EQ(half.r, half.g);
    EXPECT_NEAR(at(350, 350).b, 100, 2);
    EXPECT_EQ(at(310, 310), kGreen);  // the child keeps its own opacity
}

// A tint is drawn from the part of the texture the sprite shows, and follows every change of colour and opacity.
TEST_F(RenderTest, ATintFollowsItsColourAndOpacityOverThePartOfTheTextureShown) {
    scene->addChild(eng::LayerColor::create({0, 0, 0, 255}));
    // Left half red, right half white, the right half's top row grey.
    auto sheet = makeTexture(20, 10, [](int x, int y) {
        if (x < 10) return kRed;
        return y == 0 ? Color4B{100, 100, 100, 255} : kWhite;
    });
    auto* right =
        eng::Sprite::createWithSpriteFrame(eng::SpriteFrame::create("right", sheet.get(), {10, 0, 10, 10}));
    right->setPosition(100, 100);  // spans 95..105
    auto* left = eng::Sprite::createWithSpriteFrame(eng::SpriteFrame::create("left", sheet.get(), {0, 0, 10, 10}));
    left->setPosition(200, 100);
    scene->addChild(right);
    scene->addChild(left);
    struct Step {
        eng::Color3B color;
        uint8_t opacity;
        Color4B white, grey, red;  // where the right part is white, grey, and the left part
    };
    const std::vector<Step> steps = {
        {{0, 0, 255}, 255, kBlue, {0, 0, 100, 255}, kBlack},
        {{0, 255, 0}, 255, kGreen, {0, 100, 0, 255}, kBlack},
        {{255, 255, 255}, 255, kWhite, {100, 100, 100, 255}, kRed},
        {{255, 128, 0}, 255, {255, 128, 0, 255}, {100, 50, 0, 255}, kRed},
        {{0, 0, 255}, 255, kBlue, {0, 0, 100, 255}, kBlack},
        {{255, 255, 255}, 128, {128, 128, 128, 255}, {50, 50, 50, 255}, {128, 0, 0, 255}},
    };
    for (const Step& step : steps) {
        for (eng::Sprite* sprite : {right, left}) {
            sprite->setColor(step.color);
            sprite->setOpacity(step.opacity);
        }
        h.step();
        auto near = [](Color4B a, Color4B b) {
            return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
        };
        EXPECT_PRED2(near, at(100, 100), step.white);
        EXPECT_PRED2(near, at(100, 104), step.grey);  // the part's top row
        EXPECT_PRED2(near, at(200, 100), step.red);
        EXPECT_EQ(at(106, 100), kBlack);
    }
}

TEST_F(RenderTest, ChildrenBelowZeroDrawUnderTheirParentAndHiddenSubtreesNotAtAll) {
    auto* parent = eng::LayerColor::create({0, 0, 255, 255}, 100, 100);
    parent->setPosition(100, 100);
    auto* under = eng::LayerColor::create({255, 0, 0, 255}, 150, 50);  // sticks out to the right
    parent->addChild(under, -1);
    auto* over = eng::LayerColor::create({0, 255, 0, 255}, 20, 20);
    parent->addChild(over, 1);
    auto* hidden = eng::LayerColor::create({255, 255, 255, 255}, 480, 800);
    hidden->setVisible(false);
    hidden->addChild(eng::LayerColor::create({255, 255, 0, 255}, 480, 800));
    scene->addChild(hidden, 5);
    scene->addChild(parent);
    h.step();
    EXPECT_EQ(at(150, 120), kBlue);   // the parent hides the child drawn first
    EXPECT_EQ(at(220, 120), kRed);    // where the parent does not reach
    EXPECT_EQ(at(110, 110), kGreen);  // z >= 0 draws over the parent
    EXPECT_EQ(at(400, 700), kBlack);  // nothing of the hidden subtree
}

TEST_F(RenderTest, TheDesignSurfaceIsStretchedToTheOutputWithExactFit) {
    renderer = eng::SdlRenderer::createOffscreen(960, 1200);
    h.director().setRenderer(renderer.get());
    // The launch makes the view; here the test does.
    eng::View* view = eng::View::create("", eng::Rect(0, 0, 960, 1200));
    view->setDesignResolutionSize(480, 800, eng::ResolutionPolicy::ExactFit);
    h.director().setView(view);
    auto* quarter = eng::LayerColor::create({255, 0, 0, 255}, 240, 400);  // the bottom left quarter
    scene->addChild(quarter);
    h.step();
    EXPECT_EQ(renderer->pixelAt(0, 1199), kRed);
    EXPECT_EQ(renderer->pixelAt(479, 600), kRed);
    EXPECT_EQ(renderer->pixelAt(480, 1199), kBlack);
    EXPECT_EQ(renderer->pixelAt(0, 599), kBlack);
}

TEST_F(RenderTest, AFadeReplacementDarkensToBlackThenShowsTheNewScene) {
    scene->addChild(eng::LayerColor::create({255, 0, 0, 255}));
    auto* next = eng::Scene::create();
    next->addChild(eng::LayerColor::create({0, 0, 255, 255}));
    h.director().replaceSceneWithFade(next, 1.0f);
    // The fade starts in the first frame; frame k draws it (k - 1) / 60 s in.
    h.step(16);  // a quarter of the way: the old scene, half dark
    EXPECT_NEAR(at(10, 10).r, 128, 2);
    h.step(15);  // half way: black
    EXPECT_LE(at(10, 10).r + at(10, 10).b, 1);
    h.step(15);  // three quarters: the new scene, half dark
    EXPECT_NEAR(at(10, 10).b, 128, 2);
    EXPECT_EQ(h.scene(), scene);
    h.step(15);
    EXPECT_EQ(h.scene(), next);
    EXPECT_EQ(at(10, 10), kBlue);
}

TEST_F(RenderTest, SegmentsHaveTheirWidthAndRoundEnds) {
    struct Line : eng::Node {
        void draw(eng::Canvas& canvas, const eng::Affine& toWorld, uint8_t) const override {
            canvas.drawSegment(toWorld, {100, 100}, {300, 100}, 10, {255, 255, 255, 255});
        }
    };
    auto line = eng::RefPtr<Line>::adopt(new Line());
    scene->addChild(line.get());
    h.step();
    EXPECT_EQ(at(200, 100), kWhite);
    EXPECT_EQ(at(200, 103), kWhite);
    EXPECT_EQ(at(200, 107), kBlack);
    EXPECT_EQ(at(97, 100), kWhite);  // the round end reaches past the end point
    EXPECT_EQ(at(93, 100), kBlack);
}

TEST_F(RenderTest, ALabelInksInsideItsBoxWhereItsAlignmentPutsIt) {
    auto* label = eng::Label::createWithTTF("Hola mundo", TEST_FONT_BOLD, 32, {300, 100},
                                            eng::TextHAlignment::Center, eng::TextVAlignment::Top);
    label->setPosition(240, 400);  // the box spans x 90..390, y 350..450
    scene->addChild(label);
    h.step();
    int inked = 0, minX = 480, maxX = 0, minY = 800, maxY = 0;
    for (int y = 0; y < 800; ++y)
        for (int x = 0; x < 480; ++x) {
            const Color4B c = at(static_cast<float>(x), static_cast<float>(y));
            if (c.r < 128) continue;
            ++inked;
            minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    EXPECT_GT(inked, 200);
    EXPECT_GE(minX, 90);
    EXPECT_LE(maxX, 390);
    EXPECT_GE(minY, 350);
    EXPECT_LE(maxY, 450);
    EXPECT_NEAR((minX + maxX) / 2.0, 240, 4);  // centred across
    EXPECT_GT(minY, 400);                      // at the top of the box
}

// A label's text laid out in one texture spanning its whole block (the box's width, every line placed in it),
// drawn at the block's place: what a label must look like, however it keeps its texture.
class WholeBlock : public eng::Node {
public:
    explicit WholeBlock(const eng::Label& label) : label_(label) {
        setAnchorPoint(label.getAnchorPoint());
        setContentSize(label.getContentSize());
        setPosition(label.getPosition());
        TTF_Font* font =
            TTF_OpenFont(label.fontPath().c_str(), static_cast<int>(std::lround(label.getFontSize())));
        const float width = label.getContentSize().width;
        const float textHeight = label.lineHeight() * static_cast<float>(label.lines().size());
        SDL_Surface* block =
            SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(std::ceil(width)),
                                           static_cast<int>(std::ceil(textHeight)), 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(block, nullptr, SDL_MapRGBA(block->format, 255, 255, 255, 0));
        for (size_t i = 0; i < label.lines().size(); ++i) {
            const std::string& text = label.lines()[i];
            SDL_Surface* line =
                text.empty() ? nullptr : TTF_RenderUTF8_Blended(font, text.c_str(), {255, 255, 255, 255});
            if (!line) continue;
            const float free = width - label.measureWidth(text);
            float x = 0;
            if (label.getHorizontalAlignment() == eng::TextHAlignment::Center) x = free / 2;
            if (label.getHorizontalAlignment() == eng::TextHAlignment::Right) x = free;
            SDL_Rect where{static_cast<int>(std::lround(x)),
                           static_cast<int>(std::lround(label.lineHeight() * static_cast<float>(i))), 0, 0};
            SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(line, nullptr, block, &where);
            SDL_FreeSurface(line);
        }
        TTF_CloseFont(font);
        texture_ = eng::Texture::fromSurface("block", block);
        const float height = label.getContentSize().height;
        bottom_ = label.getVerticalAlignment() == eng::TextVAlignment::Top      ? height - textHeight
                  : label.getVerticalAlignment() == eng::TextVAlignment::Center ? (height - textHeight) / 2
                                                                                : 0;
    }
    void draw(eng::Canvas& canvas, const eng::Affine& toWorld, uint8_t opacity) const override {
        const eng::Size pixels = texture_->pixelSize();
        const eng::Rect source(0, 0, pixels.width, pixels.height);
        const float top = bottom_ + label_.lineHeight() * static_cast<float>(label_.lines().size());
        const eng::Rect dest(0, top - pixels.height, pixels.width, pixels.height);
        auto alpha = [opacity](uint8_t a) { return static_cast<uint8_t>(a * opacity / 255); };
        if (label_.isShadowEnabled()) {
            const eng::Color4B c = label_.shadowColor();
            const eng::Rect shadow(dest.minX() + label_.shadowOffset().width,
                                   dest.minY() + label_.shadowOffset().height, pixels.width, pixels.height);
            canvas.drawTexture(toWorld, *texture_, source, shadow, {c.r, c.g, c.b, alpha(c.a)});
        }
        const eng::Color4B c = label_.getTextColor();
        canvas.drawTexture(toWorld, *texture_, source, dest, {c.r, c.g, c.b, alpha(c.a)});
    }

private:
    const eng::Label& label_;
    eng::RefPtr<eng::Texture> texture_;
    float bottom_ = 0;
};

TEST_F(RenderTest, ALabelDrawsExactlyThePixelsOfItsWholeBlock) {
    using H = eng::TextHAlignment;
    using V = eng::TextVAlignment;
    struct Case {
        const char* text;
        eng::Size box;
        H h;
        V v;
        bool shadow;
        eng::Vec2 position;
    };
    const std::vector<Case> cases = {
        {"Hola mundo", {}, H::Left, V::Top, false, {240, 400}},
        {"Hola mundo", {300, 100}, H::Center, V::Top, true, {240.5f, 400.25f}},
        {"Hola mundo", {300, 100}, H::Right, V::Bottom, false, {240.7f, 399.6f}},
        {"Hola\n\nmundo y fin", {260, 200}, H::Center, V::Center, true, {200, 300}},
        {"Mini juego acabado, has conseguido diez segundos", {150, 0}, H::Center, V::Top, false, {240.3f, 500}},
        {"Supercalifragilistico", {40, 0}, H::Right, V::Top, true, {100, 600}},
        {"W", {4, 30}, H::Center, V::Center, false, {60, 60}},  // wider than its box: cut at the box's edges
        {"   \nmundo", {}, H::Right, V::Top, false, {300, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        eng::RefPtr<eng::Label> label(eng::Label::createWithTTF(c.text, TEST_FONT_BOLD, 28, c.box, c.h, c.v));
        label->setPosition(c.position);
        label->setTextColor({250, 200, 40, 230});
        if (c.shadow) label->enableShadow({20, 30, 200, 180}, {3, -2});
        scene->addChild(label.get());
        h.step();
        const eng::SurfacePtr drawn = renderer->copyLastFrame();
        label->removeFromParent();
        auto block = eng::RefPtr<WholeBlock>::adopt(new WholeBlock(*label));
        scene->addChild(block.get());
        h.step();
        const eng::SurfacePtr expected = renderer->copyLastFrame();
        block->removeFromParent();
        ASSERT_TRUE(drawn && expected);
        int differ = 0, inked = 0;
        for (int y = 0; y < 800; ++y)
            for (int x = 0; x < 480; ++x) {
                const auto* a = static_cast<const Uint8*>(drawn->pixels) + y * drawn->pitch + x * 4;
                const auto* b = static_cast<const Uint8*>(expected->pixels) + y * expected->pitch + x * 4;
                differ += std::memcmp(a, b, 4) != 0;
                inked += a[0] != 0 || a[1] != 0 || a[2] != 0;
            }
        EXPECT_EQ(differ, 0);
        EXPECT_GT(inked, 20);
    }
}

TEST_F(RenderTest, ANodeThatClipsItsChildrenKeepsThemInsideItsRectangle) {
    struct Window : eng::Node {
        bool childrenClipRect(eng::Rect& rect) const override {
            rect = eng::Rect(0, 0, 100, 100);
            return true;
        }
    };
    auto window = eng::RefPtr<Window>::adopt(new Window());
    window->setPosition(100, 100);
    window->addChild(eng::LayerColor::create({255, 0, 0, 255}, 300, 300));  // larger than the window
    auto* inner = eng::Node::create();
    window->addChild(inner);
    auto innerWindow = eng::RefPtr<Window>::adopt(new Window());
    innerWindow->setPosition(50, 50);  // overlaps the outer clip by a quarter
    innerWindow->addChild(eng::LayerColor::create({0, 255, 0, 255}, 300, 300));
    inner->addChild(innerWindow.get());
    scene->addChild(window.get());
    scene->addChild(eng::LayerColor::create({0, 0, 255, 255}, 20, 20));  // after the clipped subtree: not clipped
    h.step();
    EXPECT_EQ(at(120, 120), kRed);
    EXPECT_EQ(at(199, 199), kGreen);
    EXPECT_EQ(at(250, 250), kBlack);  // outside both clips
    EXPECT_EQ(at(120, 250), kBlack);
    EXPECT_EQ(at(10, 10), kBlue);
}

TEST_F(RenderTest, ANineSliceKeepsItsCornersAndStretchesItsEdgesAndCentre) {
    // 30 x 30 in bands of 10: each of the nine parts its own colour (rows from the top).
    const Color4B parts[3][3] = {{kRed, {200, 200, 0, 255}, kGreen},
                                 {{0, 200, 200, 255}, {200, 100, 50, 255}, {200, 0, 200, 255}},
                                 {kBlue, {100, 100, 100, 255}, kWhite}};
    auto texture = makeTexture(30, 30, [&](int x, int y) { return parts[y / 10][x / 10]; });
    eng::SpriteFrame* frame = eng::SpriteFrame::create("nueve.png", texture.get(), {0, 0, 30, 30});
    frame->setCentre({10, 10, 10, 10});
    eng::SpriteFrameCache::instance().addSpriteFrame(frame, "nueve.png");
    auto* box = eng::Scale9Sprite::create("nueve.png", {100, 50});
    box->setAnchorPoint({0, 0});
    box->setPosition(100, 200);
    box->setContentSize({200, 100});  // re-laid: x 100..300, y 200..300
    scene->addChild(box);
    h.step();
    struct Probe {
        float x, y;
        int row, col;
    };
    for (const Probe p : {
             // Corners: 10 x 10 pixels each, to their last pixel.
             Probe{100, 299, 0, 0}, Probe{109, 290, 0, 0}, Probe{299, 299, 0, 2}, Probe{290, 290, 0, 2},
             Probe{100, 200, 2, 0}, Probe{109, 209, 2, 0}, Probe{299, 200, 2, 2}, Probe{290, 209, 2, 2},
             // Edges stretched along their side, from the pixel next to a corner.
             Probe{110, 299, 0, 1}, Probe{289, 290, 0, 1}, Probe{200, 205, 2, 1}, Probe{100, 210, 1, 0},
             Probe{109, 289, 1, 0}, Probe{299, 250, 1, 2}, Probe{290, 289, 1, 2},
             // The centre, both ways.
             Probe{110, 210, 1, 1}, Probe{200, 250, 1, 1}, Probe{289, 289, 1, 1}}) {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
        EXPECT_EQ(at(p.x, p.y), parts[p.row][p.col]);
    }
    EXPECT_EQ(at(99, 250), kBlack);
    EXPECT_EQ(at(300, 250), kBlack);
    EXPECT_EQ(at(200, 300), kBlack);
    EXPECT_NE(test::saveScreenshot("RenderTest.NineSlice"), "");
}

TEST_F(RenderTest, EachTextureIsUploadedOnceAndDroppedWhenItDies) {
    auto texture = makeTexture(8, 8, [](int, int) { return kGreen; });
    auto* a = spriteOf(texture.get());
    auto* b = spriteOf(texture.get());
    scene->addChild(a);
    scene->addChild(b);
    h.step();
    SDL_Texture* first = renderer->textureFor(*texture);
    h.step(3);
    EXPECT_EQ(renderer->textureFor(*texture), first);
    EXPECT_EQ(renderer->cachedTextureCount(), 1u);

    a->removeFromParent();
    b->removeFromParent();
    texture.reset();
    h.step();
    EXPECT_EQ(renderer->cachedTextureCount(), 0u);
}

TEST_F(RenderTest, ACaptureWritesTheFrameToTheWritableFolderAndCallsBackInTheNextFrame) {
    scene->addChild(eng::LayerColor::create({0, 128, 255, 255}));
    std::vector<std::pair<bool, std::string>> results;
    eng::captureScreen([&](bool ok, const std::string& path) { results.emplace_back(ok, path); }, "shot.png");
    EXPECT_TRUE(results.empty());
    h.step();
    EXPECT_TRUE(results.empty());  // saved while drawing, reported on the main thread afterwards
    h.step();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].first);
    EXPECT_EQ(results[0].second, test::writableFolder() + "shot.png");
    SDL_Surface* png = IMG_Load(results[0].second.c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 480);
    EXPECT_EQ(png->h, 800);
    SDL_FreeSurface(png);
}

TEST(ScreenCapture, WithoutARendererTheSceneIsDrawnOffscreenAndAFailureIsReported) {
    test::Harness h;
    auto* scene = eng::Scene::create();
    scene->addChild(eng::LayerColor::create({0, 255, 0, 255}));
    h.director().runWithScene(scene);
    std::vector<std::pair<bool, std::string>> results;
    auto record = [&](bool ok, const std::string& path) { results.emplace_back(ok, path); };
    eng::captureScreen(record, "headless.png");
    eng::captureScreen(record, "missing-folder/x.png");
    h.step();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(results[0].first);
    EXPECT_FALSE(results[1].first);
    SDL_Surface* png = IMG_Load(results[0].second.c_str());
    ASSERT_NE(png, nullptr);
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(*static_cast<Uint32*>(png->pixels), png->format, &r, &g, &b);
    EXPECT_EQ(g, 255);
    SDL_FreeSurface(png);
}

}  // namespace

namespace {

// A node that clips its children to its own rectangle, as a list view does.
struct Recorte : eng::Node {
    bool childrenClipRect(eng::Rect& rect) const override {
        rect = eng::Rect(0, 0, getContentSize().width, getContentSize().height);
        return true;
    }
};

// What lies wholly outside the clip (a list's rows scrolled out of view, something off the output) gets no texture
// of the renderer's at all; what shows even by one pixel is drawn as before.
TEST_F(RenderTest, PicturesWhollyClippedAwayMakeNoTexture) {
    auto* ventana = new Recorte();
    ventana->autorelease();
    ventana->setContentSize({100, 100});
    ventana->setPosition(100, 100);
    scene->addChild(ventana);
    auto dentro = makeTexture(10, 10, [](int, int) { return kRed; });
    auto borde = makeTexture(10, 10, [](int, int) { return kBlue; });
    auto fuera = makeTexture(10, 10, [](int, int) { return kGreen; });
    auto lejos = makeTexture(10, 10, [](int, int) { return kWhite; });
    const std::pair<eng::Texture*, eng::Vec2> sitios[] = {
        {dentro.get(), {50, 50}}, {borde.get(), {104, 50}}, {fuera.get(), {50, 300}}, {lejos.get(), {-900, 50}}};
    for (const auto& [textura, donde] : sitios) {
        auto* s = spriteOf(textura);
        s->setPosition(donde);
        s->setColor({200, 200, 200});  // tinted, so a copy would be made too
        ventana->addChild(s);
    }
    h.step();
    EXPECT_EQ(renderer->cachedTextureCount(), 2u) << "only the two that show";
    EXPECT_EQ(at(150, 150), Color4B({200, 0, 0, 255}));
    EXPECT_EQ(at(199, 150), Color4B({0, 0, 200, 255}));
    EXPECT_EQ(at(201, 150), kBlack);
}

}  // namespace
