// Edit boxes through the test driver: focus by tapping, typing, the limit in characters, deletion, the password
// mask, the placeholder, line breaks, the return key and its delegate, and boxes that are hidden.
#include <gtest/gtest.h>

#include "engine/resources/FileUtils.h"
#include "engine/resources/FontCache.h"
#include "engine/widgets/EditBox.h"
#include "tests/support/Harness.h"
#include "tests/support/Images.h"

namespace {

using eng::EditBox;

// A screen that is its boxes' delegate, as the game's screens are.
struct Screen : eng::Layer, eng::EditBoxDelegate {
    std::vector<std::pair<EditBox*, std::string>> returns;
    void editBoxReturn(EditBox* box) override { returns.emplace_back(box, box->getText()); }
};

struct EditBoxTest : ::testing::Test {
    test::Harness h;
    eng::Scene* scene = eng::Scene::create();
    Screen* screen = nullptr;

    void SetUp() override {
        const std::string root = test::makeAssetRoot();
        ASSERT_TRUE(test::writePng(root + "campo_input.jpg", 20, 20, {255, 255, 255, 255}));
        eng::FontCache::setDefaultFontFile(TEST_FONT_REGULAR);
        screen = new Screen();
        screen->init();
        screen->autorelease();
        scene->addChild(screen);
        h.director().runWithScene(scene);
    }
    // A box set up as the game's input fields are.
    EditBox* field(const std::string& placeholder, eng::Vec2 at, int maxLength,
                   EditBox::InputFlag flag = EditBox::InputFlag::InitialCapsSentence) {
        EditBox* box = EditBox::create({400, 50}, "campo_input.jpg");
        box->setPosition(at);
        box->setFont(TEST_FONT_REGULAR, 26);
        box->setFontColor(eng::Color3B::black());
        box->setPlaceHolder(placeholder);
        box->setPlaceholderFont(TEST_FONT_REGULAR, 26);
        box->setPlaceholderFontColor(eng::Color3B{128, 128, 128});
        box->setMaxLength(maxLength);
        box->setReturnType(EditBox::ReturnType::Done);
        box->setInputMode(EditBox::InputMode::SingleLine);
        box->setInputFlag(flag);
        box->setDelegate(screen);
        screen->addChild(box);
        return box;
    }
};

TEST_F(EditBoxTest, ATapGivesTheFocusAndTypingFillsTheBox) {
    EditBox* box = field("usuario", {240, 560}, 13);
    EXPECT_EQ(box->getContentSize(), eng::Size(400, 50));
    EXPECT_EQ(box->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
    ASSERT_NE(h.findByText("usuario"), nullptr);  // the placeholder shows while empty
    EXPECT_EQ(h.findByImage("campo_input.jpg")->getContentSize(), eng::Size(400, 50));  // stretched

    h.type("antes");  // no focus yet
    EXPECT_EQ(box->getText(), "");
    h.typeInto(box, "juan");
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(box->getText(), "juan");  // typed as it comes: the capitals hint is the phone keyboard's
    EXPECT_EQ(test::Harness::textOf(box), "juan");
    EXPECT_EQ(h.findByText("usuario"), nullptr);
    EXPECT_NE(h.findByText("juan"), nullptr);
    h.type(" carlos");
    h.pressBackspace();
    EXPECT_EQ(box->getText(), "juan carlo");

    // A tap elsewhere takes the focus away; a tap on another box moves it there.
    h.tap({240, 100});
    EXPECT_FALSE(box->hasFocus());
    h.type("x");
    EXPECT_EQ(box->getText(), "juan carlo");
    EditBox* other = field("clave", {240, 430}, 50);
    h.tap(box);
    h.tap(other);
    EXPECT_TRUE(other->hasFocus());
    EXPECT_FALSE(box->hasFocus());
}

TEST_F(EditBoxTest, TheLimitCountsCharactersNotBytes) {
    EditBox* box = field("", {240, 400}, 5);
    h.typeInto(box, "a\xC3\xB1o");  // año
    h.type("s\xC3\xB1\xC3\xB1\xC3\xB1");
    EXPECT_EQ(box->getText(), "a\xC3\xB1os\xC3\xB1");
    h.pressBackspace();
    EXPECT_EQ(box->getText(), "a\xC3\xB1os");
    h.type("\xE2\x82\xAC\xE2\x82\xAC");  // one more fits
    EXPECT_EQ(box->getText(), "a\xC3\xB1os\xE2\x82\xAC");
    box->setText("abcdefgh");
    EXPECT_EQ(box->getText(), "abcde");
    // Bad bytes become U+FFFD; line breaks are dropped in a single-line box.
    box->setText("");
    h.type("a\nb\xFF");
    EXPECT_EQ(box->getText(), "ab\xEF\xBF\xBD");
    for (int i = 0; i < 6; ++i) h.pressBackspace();
    EXPECT_EQ(box->getText(), "");
}

TEST_F(EditBoxTest, APasswordIsShownMasked) {
    EditBox* box = field("clave", {240, 430}, 50, EditBox::InputFlag::Password);
    h.typeInto(box, "se\xC3\xB1or");
    EXPECT_EQ(box->getText(), "se\xC3\xB1or");
    EXPECT_EQ(box->displayedText(), "*****");
    EXPECT_EQ(h.findByText("se\xC3\xB1or"), nullptr);
    EXPECT_NE(h.findByText("*****"), nullptr);
    EXPECT_EQ(box->getInputFlag(), EditBox::InputFlag::Password);

    // A long text shows its end inside the box.
    h.type(std::string(60, 'x'));
    const std::string shown = box->textLabel()->getString();
    EXPECT_LT(shown.size(), 50u);
    EXPECT_LE(box->textLabel()->getContentSize().width, 400);
    EXPECT_EQ(box->getText().size(), 51u);  // 5 characters (6 bytes) + 45 of the 60
}

TEST_F(EditBoxTest, TheReturnKeyTellsTheDelegateAndEndsTheFocus) {
    EditBox* chat = field("", {240, 35}, 100);
    chat->setReturnType(EditBox::ReturnType::Send);
    h.typeInto(chat, "hola");
    h.pressReturn();
    ASSERT_EQ(screen->returns.size(), 1u);
    EXPECT_EQ(screen->returns[0], std::make_pair(chat, std::string("hola")));
    EXPECT_FALSE(chat->hasFocus());
    h.pressReturn();  // no focus: nothing
    EXPECT_EQ(screen->returns.size(), 1u);
    h.pressReturnIn(chat);
    EXPECT_EQ(screen->returns.size(), 2u);

    // The delegate may clear the box.
    screen->returns.clear();
    struct Clearing : eng::EditBoxDelegate {
        void editBoxReturn(EditBox* box) override { box->setText(""); }
    } clearing;
    chat->setDelegate(&clearing);
    h.typeInto(chat, "otra");
    h.pressReturn();
    EXPECT_EQ(chat->getText(), "");
    EXPECT_NE(h.findByText(""), nullptr);
}

TEST_F(EditBoxTest, AHiddenBoxTakesNoTapsNorTyping) {
    EditBox* box = field("usuario", {240, 560}, 13);
    h.typeInto(box, "ana");
    box->setVisible(false);  // as a screen does before it shows an alert
    h.type("xx");
    h.pressBackspace();
    h.pressReturn();
    EXPECT_EQ(box->getText(), "ana");
    EXPECT_TRUE(screen->returns.empty());
    EXPECT_FALSE(box->hasFocus());  // input for a hidden box closes its keyboard
    box->setVisible(true);
    h.type("y");
    EXPECT_EQ(box->getText(), "ana");
    box->setVisible(false);
    h.tap(box);
    EXPECT_FALSE(box->hasFocus());

    // Leaving the scene drops the focus; so does a destroyed delegate stop being called.
    box->setVisible(true);
    h.tap(box);
    EXPECT_TRUE(box->hasFocus());
    eng::RefPtr<EditBox> keep(box);
    box->removeFromParentAndCleanup(false);
    EXPECT_EQ(h.director().getTextFocusNode(), nullptr);
}

TEST_F(EditBoxTest, ADestroyedDelegateIsNotCalled) {
    EditBox* box = field("", {240, 400}, 10);
    auto* other = new Screen();
    other->init();
    box->setDelegate(other);
    EXPECT_EQ(box->getDelegate(), other);
    other->release();
    EXPECT_EQ(box->getDelegate(), nullptr);
    h.typeInto(box, "a");
    h.pressReturn();  // nothing to call, nothing breaks
    EXPECT_FALSE(box->hasFocus());
}

}  // namespace
