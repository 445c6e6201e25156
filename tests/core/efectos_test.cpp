// The star explosion and the input fields on a running scene: the explosion's presets and its run, and the
// fields' fonts, limits and kinds as typing shows them.
#include <gtest/gtest.h>

#include "core/Particulas.h"
#include "core/Utilidades.h"
#include "engine/resources/FileUtils.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/Label.h"
#include "tests/support/Harness.h"
#include "tests/support/Images.h"
#include "tests/support/TestEnvironment.h"

namespace {

using eng::Color4F;
using eng::EditBox;
using eng::FileUtils;

// Members are built in the order written, so the harness is ready before the scene is created.
struct EfectosTest : ::testing::Test {
    test::Harness h;
    std::string root = test::writableFolder() + "assets/";
    eng::Scene* escena = eng::Scene::create();

    // The images and the search path must be in place before a test creates an explosion or a
    // field, since both look their image up by bare name.
    void SetUp() override {
        ASSERT_TRUE(FileUtils::createDirectories(root + "img"));
        FileUtils::setAssetRoot(root);
        FileUtils::setSearchPaths({"img"});
        ASSERT_TRUE(test::writePng(root + "img/stars.png", 32, 32));
        // The content is PNG although the name ends in .jpg. The name has to match the one the
        // input field asks for.
        ASSERT_TRUE(test::writePng(root + "img/campo_input.jpg", 40, 20));
        h.director().runWithScene(escena);
        h.step();
    }
};

TEST_F(EfectosTest, TheExplosionIs700StarsFromTheCentreOfTheWindowIn01Seconds) {
    Particulas* p = Particulas::createExplosion();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getTotalParticles(), 700);
    EXPECT_FLOAT_EQ(p->getDuration(), 0.1f);
    // Follows from the two values above: 700 stars spread over 0.1 s make 7000 a second.
    EXPECT_FLOAT_EQ(p->getEmissionRate(), 7000);
    EXPECT_EQ(p->getGravity(), eng::Vec2(0, 0));
    EXPECT_EQ(p->getSpeed(), 700);
    EXPECT_EQ(p->getSpeedVar(), 400);
    EXPECT_EQ(p->getRadialAccel() + p->getRadialAccelVar() + p->getTangentialAccel() + p->getTangentialAccelVar(),
              0);
    EXPECT_EQ(p->getAngle(), 90);
    EXPECT_EQ(p->getAngleVar(), 360);
    // Half of the 480 by 800 design size, so a change of that size moves the expected centre.
    EXPECT_EQ(p->getPosition(), eng::Vec2(240, 400));
    EXPECT_EQ(p->getPosVar(), eng::Vec2(0, 0));
    EXPECT_EQ(p->getLife(), 5);
    EXPECT_EQ(p->getLifeVar(), 2);
    EXPECT_EQ(p->getStartSize(), 15);
    EXPECT_EQ(p->getStartSizeVar(), 10);
    EXPECT_EQ(p->getEndSize(), eng::ParticleSystemQuad::kEndSizeEqualToStartSize);
    EXPECT_EQ(p->getStartColor(), (Color4F{0.7f, 0.1f, 0.2f, 1.0f}));
    EXPECT_EQ(p->getStartColorVar(), (Color4F{0.5f, 0.5f, 0.5f, 0}));
    // The end alpha is 0 with a variance of 0, and the start alpha is exactly 1, so every star
    // begins opaque and fades out completely whatever its colour.
    EXPECT_EQ(p->getEndColor(), (Color4F{0.5f, 0.5f, 0.5f, 0}));
    EXPECT_EQ(p->getEndColorVar(), (Color4F{0.5f, 0.5f, 0.5f, 0}));
    ASSERT_NE(p->getTexture(), nullptr);
    EXPECT_EQ(p->getTexture()->pixelSize(), eng::Size(32, 32));
    EXPECT_FALSE(p->isBlendAdditive());
    EXPECT_FALSE(p->isAutoRemoveOnFinish());
}

TEST_F(EfectosTest, TheExplosionBurstsAndRunsOutLikeThePopupUsesIt) {
    Particulas* p = Particulas::createExplosion();
    // These changes come after the preset. The longer duration keeps the emission running for 2 s,
    // while the rate stays at 7000 a second, so the 700 places fill within the first 0.2 s.
    p->setAutoRemoveOnFinish(true);
    p->setDuration(2);
    p->setLife(2);
    p->setPosition(198, 191);
    escena->addChild(p, 10);
    h.advance(0.2);
    EXPECT_GT(p->getParticleCount(), 650);  // 7000 a second: full at once
    h.advance(2);
    // At 2.2 s the emission of 2 s has ended, but stars born shortly before are still alive. Being
    // inactive therefore does not mean that the node can go yet.
    EXPECT_FALSE(p->isActive());
    EXPECT_GT(p->getParticleCount(), 0);
    // The last star is born at 2 s and gone by 6 s at the latest; the clock now reaches 6.3 s. The
    // node is looked up in the scene and not through p, which may no longer be valid once it has
    // removed itself.
    h.advance(4.1);  // the last ones live up to 2 + 2 s
    EXPECT_EQ(h.findType<Particulas>(), nullptr);
}

TEST_F(EfectosTest, WithoutTheStarImageTheExplosionIsStillThere) {
    // The file must go before the explosion is created, because the preset looks for its texture
    // at that moment.
    ASSERT_TRUE(FileUtils::removeFile(root + "img/stars.png"));
    Particulas* p = Particulas::createExplosion();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getTexture(), nullptr);
    escena->addChild(p);
    h.advance(0.5);
    EXPECT_GT(p->getParticleCount(), 0);
}

// Kind 1 hides what is typed and kind 2 asks for the e-mail keyboard. The 7 stands for an unknown
// kind, which has to behave like the plain kind 0 instead of failing.
TEST_F(EfectosTest, InputFieldsShowTheirKindAsTheyAreTyped) {
    struct Caso {
        int tipo;
        const char* tecleado;
        const char* visto;
        EditBox::InputMode modo;
        EditBox::InputFlag bandera;
    };
    const Caso casos[] = {
        {0, "Ana Ruiz", "Ana Ruiz", EditBox::InputMode::SingleLine, EditBox::InputFlag::InitialCapsSentence},
        {1, "clave12", "*******", EditBox::InputMode::SingleLine, EditBox::InputFlag::Password},
        {2, "ana@correo.es", "ana@correo.es", EditBox::InputMode::EmailAddress,
         EditBox::InputFlag::InitialCapsSentence},
        {7, "Otro", "Otro", EditBox::InputMode::SingleLine, EditBox::InputFlag::InitialCapsSentence},
    };
    // Each field sits 100 above the last and is 60 high, so they do not overlap. As y is raised
    // right after the field is added, the position check takes the 100 off again.
    float y = 100;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        EditBox* campo = Utilidades::campoInput("TXT_NOMBRE", {240, y}, {400, 60}, 20, c.tipo);
        ASSERT_NE(campo, nullptr);
        escena->addChild(campo);
        y += 100;
        EXPECT_EQ(campo->getPosition(), eng::Vec2(240, y - 100));
        EXPECT_EQ(campo->getContentSize(), eng::Size(400, 60));
        EXPECT_EQ(campo->getInputMode(), c.modo);
        EXPECT_EQ(campo->getInputFlag(), c.bandera);
        EXPECT_EQ(campo->getReturnType(), EditBox::ReturnType::Done);
        EXPECT_EQ(campo->getMaxLength(), 20);
        EXPECT_EQ(campo->displayedText(), "TXT_NOMBRE");
        h.typeInto(campo, c.tecleado);
        // The masking affects the display alone: for "clave12" the field shows seven stars and
        // still returns the real text.
        EXPECT_EQ(campo->getText(), c.tecleado);
        EXPECT_EQ(campo->displayedText(), c.visto);
    }
}

TEST_F(EfectosTest, AnInputFieldUsesTheFormFontsOverItsBackgroundAndKeepsToItsLength) {
    EditBox* campo = Utilidades::campoInput("TXT_MAIL", {240, 400}, {300, 50}, 5, 0);
    escena->addChild(campo);
    // The placeholder and the typed text must share font and size; their colour is what tells them
    // apart.
    for (eng::Label* etiqueta : {campo->textLabel(), campo->placeholderLabel()}) {
        EXPECT_EQ(etiqueta->getFontFile(), "RobotoCondensed-Regular.ttf");
        EXPECT_EQ(etiqueta->getFontSize(), 26);
    }
    EXPECT_EQ(campo->textLabel()->getColor(), eng::Color3B::black());
    EXPECT_EQ(campo->placeholderLabel()->getColor(), (eng::Color3B{166, 166, 166}));
    eng::Sprite* fondo = h.findByImage("campo_input.jpg");
    ASSERT_NE(fondo, nullptr);
    EXPECT_EQ(fondo->getParent(), campo);
    // The image is 40 by 20, so the background must have been stretched to the size asked for and
    // not have kept its own.
    EXPECT_EQ(fondo->getContentSize(), eng::Size(300, 50));

    h.typeInto(campo, "abcdefgh");
    // The limit of 5 cuts the typing off and keeps the beginning; the rest is dropped without an
    // error.
    EXPECT_EQ(campo->getText(), "abcde");
    // A null placeholder must be accepted and read back as an empty text.
    EXPECT_EQ(Utilidades::campoInput(nullptr, {0, 0}, {10, 10}, 0, 0)->getPlaceHolder(), "");
}

}  // namespace
