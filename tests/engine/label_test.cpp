// Labels: sizes measured with the real face, lines and wrapping, box alignment, the fallback and missing faces,
// bad UTF-8, and the text rendered once into a texture.
#include "engine/widgets/Label.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/FontCache.h"
#include "tests/support/Harness.h"
#include "tests/support/Images.h"
#include "tests/support/RecordingCanvas.h"

namespace {

using eng::Label;
using eng::Size;
using eng::TextHAlignment;
using eng::TextVAlignment;

struct LabelTest : ::testing::Test {
    test::Harness h;
    void SetUp() override {
        eng::FontCache::setDefaultFontFile(TEST_FONT_REGULAR);
        eng::LogSink::instance().capture(true, true);
    }
    void TearDown() override { eng::LogSink::instance().capture(false); }
    static Label* bold(const std::string& text, Size box = {}, TextHAlignment ha = TextHAlignment::Left,
                       TextVAlignment va = TextVAlignment::Top) {
        return Label::createWithTTF(text, TEST_FONT_BOLD, 30, box, ha, va);
    }
    // Where the label's text lands, in its own space.
    static eng::Rect drawnRect(const Label* label) {
        test::RecordingCanvas canvas;
        label->draw(canvas, eng::Affine::identity(), 255);
        return canvas.calls.empty() ? eng::Rect() : canvas.calls.back().dest;
    }
};

TEST_F(LabelTest, SizesComeFromTheFace) {
    Label* a = bold("Hola");
    Label* b = bold("Hola, mundo");
    EXPECT_GT(a->getContentSize().width, 20);
    EXPECT_GT(b->getContentSize().width, a->getContentSize().width);
    EXPECT_NEAR(a->getContentSize().height, a->lineHeight(), 0.01);
    EXPECT_GT(a->lineHeight(), 30);  // a 30-point face has more than 30 px between lines
    EXPECT_EQ(a->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));

    // A bigger size and a wider face measure wider.
    EXPECT_GT(Label::createWithTTF("Hola", TEST_FONT_BOLD, 60, {})->getContentSize().width,
              a->getContentSize().width * 1.8);
    EXPECT_NE(Label::createWithTTF("Hola", TEST_FONT_REGULAR, 30)->getContentSize().width,
              a->getContentSize().width);

    Label* two = bold("Hola\nmundo");
    EXPECT_EQ(two->lines(), (std::vector<std::string>{"Hola", "mundo"}));
    EXPECT_NEAR(two->getContentSize().height, 2 * a->getContentSize().height, 0.01);
    EXPECT_NEAR(two->getContentSize().width, bold("mundo")->getContentSize().width, 0.01);

    Label* empty = bold("");
    EXPECT_EQ(empty->getContentSize(), Size(0, 0));
    EXPECT_EQ(empty->texture(), nullptr);
    empty->setString("x");
    EXPECT_GT(empty->getContentSize().width, 0);
}

TEST_F(LabelTest, WrapsInsideTheBoxWidth) {
    const std::string text = "Mini juego acabado, has conseguido diez segundos";
    Label* label = bold(text, Size(200, 0), TextHAlignment::Center);
    ASSERT_GT(label->lines().size(), 1u);
    for (const std::string& line : label->lines()) {
        EXPECT_LE(label->measureWidth(line), 200) << line;
        EXPECT_FALSE(line.empty());
        EXPECT_NE(line.front(), ' ');
    }
    EXPECT_EQ(label->getContentSize().width, 200);
    EXPECT_NEAR(label->getContentSize().height, label->lineHeight() * label->lines().size(), 0.01);
    EXPECT_EQ(label->getString(), text);

    // A word wider than the box is cut between letters; explicit breaks still hold.
    Label* narrow = bold("Supercalifragilistico\nfin", Size(60, 0));
    ASSERT_GT(narrow->lines().size(), 2u);
    std::string joined;
    for (size_t i = 0; i + 1 < narrow->lines().size(); ++i) joined += narrow->lines()[i];
    EXPECT_EQ(joined, "Supercalifragilistico");
    EXPECT_EQ(narrow->lines().back(), "fin");
}

TEST_F(LabelTest, ABoxAlignsItsText) {
    const Size box(300, 200);
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        float left;    // expected x of the text block's left edge, given its width w: 0, (300 - w) / 2, 300 - w
        float bottom;  // expected y given its height t: 200 - t, (200 - t) / 2, 0
    };
    Label* probe = bold("Hola");
    const float w = probe->getContentSize().width, t = probe->getContentSize().height;
    const std::vector<Case> cases = {
        {TextHAlignment::Left, TextVAlignment::Top, 0, 200 - t},
        {TextHAlignment::Center, TextVAlignment::Center, (300 - w) / 2, (200 - t) / 2},
        {TextHAlignment::Right, TextVAlignment::Bottom, 300 - w, 0},
    };
    for (const Case& c : cases) {
        Label* label = bold("Hola", box, c.h, c.v);
        EXPECT_EQ(label->getContentSize(), box);
        // The texture is as large as the line, not the box, and is drawn where the alignment puts the line.
        ASSERT_NE(label->texture(), nullptr);
        const eng::Rect drawn = drawnRect(label);
        EXPECT_NEAR(drawn.minY(), c.bottom, 1.0);
        EXPECT_NEAR(drawn.size.width, w, 1.0);
        EXPECT_NEAR(drawn.size.height, t, 1.0);
        const SDL_Surface* s = label->texture()->surface();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->w, static_cast<int>(drawn.size.width));
        // The first column holding ink tells where the line landed in the box.
        int firstInk = -1;
        for (int x = 0; x < s->w && firstInk < 0; ++x)
            for (int y = 0; y < s->h && firstInk < 0; ++y)
                if (static_cast<const uint8_t*>(s->pixels)[y * s->pitch + x * 4 + 3] > 0) firstInk = x;
        ASSERT_GE(firstInk, 0);
        EXPECT_NEAR(drawn.minX() + static_cast<float>(firstInk), c.left, 4.0);
    }
}

TEST_F(LabelTest, AnUnknownFontFallsBackToTheDefaultFace) {
    Label* label = Label::createWithTTF("Hola", "NoExiste.ttf", 30);
    EXPECT_EQ(label->fontPath(), TEST_FONT_REGULAR);
    EXPECT_GT(label->getContentSize().width, 0);
    EXPECT_TRUE(eng::LogSink::instance().contains("\"NoExiste.ttf\""));
    EXPECT_EQ(label->getFontFile(), "NoExiste.ttf");

    // The asset pack's copy is found through FileUtils before the configured file.
    const std::string root = test::makeAssetRoot();
    ASSERT_TRUE(eng::FileUtils::createDirectories(root + "fonts"));
    std::filesystem::copy_file(TEST_FONT_REGULAR, root + "fonts/RobotoCondensed-Regular.ttf");
    EXPECT_EQ(Label::createWithTTF("Hola", "otra.ttf", 30)->fontPath(),
              root + "fonts/RobotoCondensed-Regular.ttf");
    // and so is a font named by its file name alone, through a search path.
    eng::FileUtils::setSearchPaths({"fonts"});
    EXPECT_EQ(Label::createWithTTF("Hola", "RobotoCondensed-Regular.ttf", 30)->fontPath(),
              root + "fonts/RobotoCondensed-Regular.ttf");

    // A file that is there but is no font falls back too.
    ASSERT_TRUE(eng::FileUtils::writeDataToFile(root + "rota.ttf", "not a font"));
    EXPECT_EQ(Label::createWithTTF("Hola", "rota.ttf", 30)->fontPath(),
              root + "fonts/RobotoCondensed-Regular.ttf");
}

TEST_F(LabelTest, WithoutAnyFaceALabelStillWorksWithSizeZero) {
    eng::FontCache::setDefaultFontFile("");
    Label* label = Label::createWithTTF("Hola", "NoExiste.ttf", 30);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
    EXPECT_EQ(label->fontPath(), "");
    EXPECT_EQ(label->getString(), "Hola");
    EXPECT_EQ(label->texture(), nullptr);
    EXPECT_TRUE(eng::LogSink::instance().contains("no default font face"));
    EXPECT_EQ(Label::createWithTTF("Hola", "NoExiste.ttf", 30, Size(100, 40))->getContentSize(), Size(100, 40));
    test::RecordingCanvas canvas;
    label->draw(canvas, eng::Affine::identity(), 255);
    EXPECT_TRUE(canvas.calls.empty());
}

TEST_F(LabelTest, BadUtf8IsShownAsReplacementCharactersAndReadBackAsGiven) {
    const std::string bad =
        "a\xFF"
        "b\xC3";
    Label* label = bold(bad);
    EXPECT_EQ(label->getString(), bad);
    ASSERT_EQ(label->lines().size(), 1u);
    EXPECT_EQ(label->lines()[0],
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD");
    EXPECT_GT(label->getContentSize().width, bold("ab")->getContentSize().width);
    EXPECT_NE(label->texture(), nullptr);
    // Wrapping never cuts inside a character.
    Label* wrapped = bold("\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xFF", Size(30, 0));
    for (const std::string& line : wrapped->lines()) EXPECT_TRUE(eng::utf8::isValid(line)) << line;
}

TEST_F(LabelTest, TheTextIsRenderedOnceUntilTextFontOrBoxChange) {
    Label* label = bold("Hola");
    label->setTextColor({10, 20, 30, 128});
    label->enableShadow();
    test::RecordingCanvas canvas;
    label->draw(canvas, eng::Affine::identity(), 255);
    label->draw(canvas, eng::Affine::identity(), 200);
    ASSERT_EQ(canvas.calls.size(), 4u);  // shadow and text, twice
    const eng::Texture* first = canvas.calls[0].texture;
    for (const auto& call : canvas.calls) EXPECT_EQ(call.texture, first);
    EXPECT_EQ(canvas.calls[0].color, (eng::Color4B{0, 0, 0, 255}));
    EXPECT_EQ(canvas.calls[1].color, (eng::Color4B{10, 20, 30, 128}));
    EXPECT_EQ(canvas.calls[3].color, (eng::Color4B{10, 20, 30, 100}));
    EXPECT_NEAR(canvas.calls[0].dest.minX() - canvas.calls[1].dest.minX(), 2, 0.001);
    EXPECT_NEAR(canvas.calls[0].dest.minY() - canvas.calls[1].dest.minY(), -2, 0.001);

    label->setColor({1, 2, 3});
    label->setAlignment(TextHAlignment::Left, TextVAlignment::Top);  // no change
    EXPECT_EQ(label->texture(), first);
    eng::RefPtr<eng::Texture> old(label->texture());  // kept, so that a new one cannot take its address
    label->setString("Adiós");
    ASSERT_NE(label->texture(), nullptr);
    EXPECT_NE(label->texture(), old.get());
    old = label->texture();
    label->setDimensions(200, 50);
    EXPECT_NE(label->texture(), old.get());
}

TEST_F(LabelTest, DescribesItselfWithItsText) {
    auto* scene = eng::Scene::create();
    h.director().runWithScene(scene);
    scene->addChild(bold("Puntos"));
    EXPECT_NE(h.dumpTree().find("Label"), std::string::npos);
    EXPECT_NE(h.dumpTree().find("\"Puntos\""), std::string::npos);
}

}  // namespace
