// The screen utilities and effects on a running scene: sprites from sheets or files, the tap pulse, frame
// animations played once or for ever, the generic avatar, the star explosion, the input fields as typing shows
// them, and the bobbing action, with what a missing frame or file gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/MoveSlow.h"
#include "core/Particulas.h"
#include "core/Utilidades.h"
#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/Label.h"
#include "tests/support/Harness.h"
#include "tests/support/Images.h"
#include "tests/support/TestEnvironment.h"

namespace {

using eng::Color4F;
using eng::EditBox;
using eng::FileUtils;
using eng::Rect;
using eng::Size;

// Each test gets its own asset folder with small images of known sizes, so a size read from a
// sprite tells which image or frame it came from.
struct VisualTest : ::testing::Test {
    // Members are built in the order they are declared and destroyed in reverse, so this one
    // exists before the nodes are created and goes after the other members.
    test::Harness h;
    std::string root = test::writableFolder() + "assets/";
    eng::Scene* escena = eng::Scene::create();
    eng::Node* capa = eng::Node::create();

    void SetUp() override {
        ASSERT_TRUE(FileUtils::createDirectories(root + "img"));
        FileUtils::setAssetRoot(root);
        FileUtils::setSearchPaths({"img"});
        ASSERT_TRUE(test::writePng(root + "img/efectos.png", 100, 40));
        // The four frames lie side by side and fill the 100 pixels of the image's width: 20 + 30 +
        // 30 + 20. The third balloon has a size of its own. Writing the sheet does not load it: a
        // test that needs the frames calls crearFicheroPlist.
        ASSERT_TRUE(test::writeSheet(root + "img/efectos.plist", "efectos.png",
                                     {{"boton.png", Rect(0, 0, 20, 10)},
                                      {"globo_1.png", Rect(20, 0, 30, 40)},
                                      {"globo_2.png", Rect(50, 0, 30, 40)},
                                      {"globo_3.png", Rect(80, 0, 20, 20)}}));
        // On no sheet, so it exercises the fallback to a file.
        ASSERT_TRUE(test::writePng(root + "img/suelto.png", 30, 16));
        ASSERT_TRUE(test::writePng(root + "img/avatar_generico.png", 88, 88));
        ASSERT_TRUE(test::writePng(root + "img/stars.png", 32, 32));
        ASSERT_TRUE(test::writePng(root + "img/campo_input.jpg", 40, 20));
        // Lets the tests look for warnings. The sink is one shared instance, so TearDown ends the
        // capture before the next test.
        eng::LogSink::instance().capture(true, true);
        escena->addChild(capa);
        h.director().runWithScene(escena);
        h.step();
    }
    void TearDown() override { eng::LogSink::instance().capture(false); }

    // Gives "" for a sprite without a frame, so the callers can compare names with no null check.
    static std::string frameDe(const eng::Sprite* sprite) {
        return sprite->getSpriteFrame() ? sprite->getSpriteFrame()->name() : "";
    }
};

TEST_F(VisualTest, SpritesComeFromTheLoadedSheetsElseFromTheFileOfThatNameNeverNull) {
    Utilidades::crearFicheroPlist("efectos.plist");
    Utilidades::crearFicheroPlist("no_existe.plist");  // adds nothing
    // Still the four frames of the first sheet after the second, missing one was asked for.
    EXPECT_EQ(eng::SpriteFrameCache::instance().size(), 4u);

    struct Caso {
        const char* nombre;
        Size tamano;
        bool deHoja;
        bool avisa;
    };
    // The middle row has an image and still expects the warning: it is about the sheets, and is
    // logged before or without regard to whether a file supplies the picture.
    for (const Caso& c :
         {Caso{"boton.png", Size(20, 10), true, false}, Caso{"suelto.png", Size(30, 16), false, true},
          Caso{"nada.png", Size(0, 0), false, true}}) {
        SCOPED_TRACE(c.nombre);
        eng::LogSink::instance().clear();
        eng::Sprite* sprite = Utilidades::createImgDePlist(c.nombre);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getContentSize(), c.tamano);
        eng::SpriteFrame* enHoja = eng::SpriteFrameCache::instance().getSpriteFrameByName(c.nombre);
        // The null check comes first: with a name on no sheet, a sprite without a frame would
        // otherwise compare null with null and pass for one from a sheet.
        EXPECT_EQ(enHoja != nullptr && sprite->getSpriteFrame() == enHoja, c.deHoja);
        EXPECT_EQ(
            eng::LogSink::instance().contains(std::string("no exite la imagen ") + c.nombre + " en ningun plist"),
            c.avisa);
        capa->addChild(sprite);  // an empty sprite is still a node like any other
    }
    h.step();
    // A null name also gives a sprite, so callers need not check the result.
    EXPECT_NE(Utilidades::createImgDePlist(nullptr), nullptr);
}

TEST_F(VisualTest, TheTapPulseGoesFromTheXScalePlusAFifthAndBackOnBothAxes) {
    eng::Sprite* boton = eng::Sprite::create("suelto.png");
    // Unequal scales show which axis the pulse reads: 0.5 + 0.2 gives 0.7 on both, and both return
    // to 0.5, so the 0.8 of the y axis is lost.
    boton->setScale(0.5f, 0.8f);
    capa->addChild(boton);
    Utilidades::animacionBoton(boton);
    h.step(3);  // 0.05 s
    EXPECT_FLOAT_EQ(boton->getScaleX(), 0.7f);
    EXPECT_FLOAT_EQ(boton->getScaleY(), 0.7f);
    h.step(3);
    EXPECT_FLOAT_EQ(boton->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(boton->getScaleY(), 0.5f);
    // The pulse lasts six frames, 0.1 s, and leaves no action behind.
    EXPECT_EQ(boton->getNumberOfRunningActions(), 0u);
    // Nothing to compare: the call with no button must simply return.
    Utilidades::animacionBoton(nullptr);
}

// Taps faster than the pulse leave the button at its own size.
TEST_F(VisualTest, ATapWhileThePulseRunsLeavesTheButtonAtItsOwnSize) {
    eng::Sprite* boton = eng::Sprite::create("suelto.png");
    capa->addChild(boton);
    Utilidades::animacionBoton(boton);
    h.step(3);  // 0.05 s: at its largest
    Utilidades::animacionBoton(boton);
    Utilidades::animacionBoton(boton);
    // The two extra taps neither add an action nor restart the pulse, so three more steps finish
    // it. Had they taken the enlarged 1.2 as the button's size, it would not have come back to 1.
    EXPECT_EQ(boton->getNumberOfRunningActions(), 1u);
    h.step(3);
    EXPECT_FLOAT_EQ(boton->getScaleX(), 1.0f);
    EXPECT_EQ(boton->getNumberOfRunningActions(), 0u);
    Utilidades::animacionBoton(boton);  // a new tap pulses again
    h.step(3);
    EXPECT_FLOAT_EQ(boton->getScaleX(), 1.2f);
}

TEST_F(VisualTest, AnAnimationPlayedOnceShowsEachFrameInTurnThenRemovesItsSprite) {
    Utilidades::crearFicheroPlist("efectos.plist");
    // The frame names are built from the prefix, an underscore and a number counted from 1: three
    // frames of "globo" are globo_1.png to globo_3.png. The last arguments are the count, the
    // seconds each frame stays and the z order.
    eng::Sprite* sprite = Utilidades::mostrarAnimacion(capa, "globo", {100, 200}, 3, 0.1f, 7);
    ASSERT_NE(sprite, nullptr);
    // The sprite removes itself when it ends, which would leave the raw pointer dangling. The weak
    // reference can still be asked afterwards.
    eng::WeakRef<eng::Sprite> vivo(sprite);
    EXPECT_EQ(sprite->getParent(), capa);
    EXPECT_EQ(sprite->getLocalZOrder(), 7);
    EXPECT_EQ(sprite->getPosition(), eng::Vec2(100, 200));
    EXPECT_EQ(frameDe(sprite), "globo_1.png");
    EXPECT_EQ(sprite->getContentSize(), Size(30, 40));

    std::vector<std::string> vistos;
    // Seventeen steps are about 0.283 s, just short of the 0.3 s that three frames take, so the
    // raw pointer is still good inside the loop. A name is noted when it changes, not at each
    // step.
    for (int i = 0; i < 17; ++i) {
        h.step();
        if (vistos.empty() || vistos.back() != frameDe(sprite)) vistos.push_back(frameDe(sprite));
    }
    EXPECT_EQ(vistos, (std::vector<std::string>{"globo_1.png", "globo_2.png", "globo_3.png"}));
    EXPECT_EQ(sprite->getParent(), capa);
    h.step(2);  // 0.3 s have passed
    EXPECT_EQ(capa->getChildrenCount(), 0u);
    // Destroyed, not just detached: nothing else was keeping it.
    EXPECT_FALSE(vivo);
}

TEST_F(VisualTest, AnEndlessAnimationStartsOverAfterItsLastFrameAndStays) {
    Utilidades::crearFicheroPlist("efectos.plist");
    // Two of the three balloon frames at half a second each make a cycle of one second, so
    // globo_3.png must not show up.
    eng::Sprite* sprite = Utilidades::mostrarAnimacionInfinita(capa, "globo", {10, 20}, 2, 0.5f, -1);
    EXPECT_EQ(sprite->getLocalZOrder(), -1);
    h.advance(0.5);
    EXPECT_EQ(frameDe(sprite), "globo_2.png");  // only the frames asked for
    h.advance(0.5);
    EXPECT_EQ(frameDe(sprite), "globo_1.png");
    h.advance(30);
    EXPECT_EQ(sprite->getParent(), capa);
    // After thirty more cycles it is still the same single action, so repeating does not pile
    // actions up.
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
}

TEST_F(VisualTest, AnimationsOfFramesNoSheetHoldGiveEmptySpritesAndCarryOn) {
    // No sheet is loaded in this test, so each frame name misses the cache.
    eng::Sprite* vez = Utilidades::mostrarAnimacion(capa, "globo", {0, 0}, 3, 0.1f, 0);
    eng::Sprite* siempre = Utilidades::mostrarAnimacionInfinita(capa, "globo", {0, 0}, 3, 0.1f, 0);
    // Without a layer and with no frames the call still returns a sprite, which is attached to
    // nothing.
    eng::Sprite* sinCapa = Utilidades::mostrarAnimacion(nullptr, "globo", {0, 0}, 0, 0.1f, 0);
    ASSERT_NE(vez, nullptr);
    ASSERT_NE(siempre, nullptr);
    ASSERT_NE(sinCapa, nullptr);
    EXPECT_EQ(vez->getContentSize(), Size(0, 0));
    EXPECT_TRUE(eng::LogSink::instance().contains("no exite la imagen globo_2.png en ningun plist"));
    // One second is past the 0.3 s of the first animation, which has removed itself even though
    // its frames were empty. Its pointer must not be used from here on, and the endless one is the
    // child that remains.
    h.advance(1);
    EXPECT_EQ(capa->getChildrenCount(), 1u);
    EXPECT_EQ(capa->getChildren().at(0), siempre);
}

TEST_F(VisualTest, TheGenericAvatarIsTheSameImageWhateverTheText) {
    // The empty text is included because it has no first letter to choose an image by.
    for (const char* texto : {"", "Ana", "zorro"}) {
        eng::Sprite* avatar = Utilidades::obtenerImagenLetra(texto);
        ASSERT_NE(avatar, nullptr);
        EXPECT_EQ(avatar->imageName(), "avatar_generico.png");
        EXPECT_EQ(avatar->getContentSize(), Size(88, 88));
    }
}

TEST_F(VisualTest, TheExplosionIs700StarsFromTheCentreOfTheWindowIn01Seconds) {
    Particulas* p = Particulas::createExplosion();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getTotalParticles(), 700);
    EXPECT_FLOAT_EQ(p->getDuration(), 0.1f);
    // 700 stars over 0.1 s make 7000 a second.
    EXPECT_FLOAT_EQ(p->getEmissionRate(), 7000);
    EXPECT_EQ(p->getGravity(), eng::Vec2(0, 0));
    // With the variance below, speeds run from 300 to 1100.
    EXPECT_EQ(p->getSpeed(), 700);
    EXPECT_EQ(p->getSpeedVar(), 400);
    EXPECT_EQ(p->getRadialAccel() + p->getRadialAccelVar() + p->getTangentialAccel() + p->getTangentialAccelVar(),
              0);
    EXPECT_EQ(p->getAngle(), 90);
    // A variance of 360 degrees spreads the stars in every direction, so the base angle of 90
    // gives no visible aim.
    EXPECT_EQ(p->getAngleVar(), 360);
    EXPECT_EQ(p->getPosition(), eng::Vec2(240, 400));
    EXPECT_EQ(p->getPosVar(), eng::Vec2(0, 0));
    EXPECT_EQ(p->getLife(), 5);
    EXPECT_EQ(p->getLifeVar(), 2);
    EXPECT_EQ(p->getStartSize(), 15);
    EXPECT_EQ(p->getStartSizeVar(), 10);
    EXPECT_EQ(p->getEndSize(), eng::ParticleSystemQuad::kEndSizeEqualToStartSize);
    EXPECT_EQ(p->getStartColor(), (Color4F{0.7f, 0.1f, 0.2f, 1.0f}));
    EXPECT_EQ(p->getStartColorVar(), (Color4F{0.5f, 0.5f, 0.5f, 0}));
    EXPECT_EQ(p->getEndColor(), (Color4F{0.5f, 0.5f, 0.5f, 0}));
    EXPECT_EQ(p->getEndColorVar(), (Color4F{0.5f, 0.5f, 0.5f, 0}));
    ASSERT_NE(p->getTexture(), nullptr);
    EXPECT_EQ(p->getTexture()->pixelSize(), eng::Size(32, 32));
    EXPECT_FALSE(p->isBlendAdditive());
    // Removal is left to the caller: without setAutoRemoveOnFinish(true) the node stays in its
    // parent after the last star.
    EXPECT_FALSE(p->isAutoRemoveOnFinish());
}

TEST_F(VisualTest, TheExplosionBurstsAndRunsOutLikeThePopupUsesIt) {
    Particulas* p = Particulas::createExplosion();
    p->setAutoRemoveOnFinish(true);
    // The values of createExplosion are changed before the node is added. The life variance stays
    // at 2, so a star lives between 0 and 4 s.
    p->setDuration(2);
    p->setLife(2);
    p->setPosition(198, 191);
    capa->addChild(p, 10);
    h.advance(0.2);
    // Some stars have very short lives, so the count is compared with a little less than the full
    // 700.
    EXPECT_GT(p->getParticleCount(), 650);  // 7000 a second: full at once
    h.advance(2);
    // At 2.2 s the two seconds of emission are over, but stars already launched are still alive:
    // inactive does not mean finished.
    EXPECT_FALSE(p->isActive());
    EXPECT_GT(p->getParticleCount(), 0);
    h.advance(4.1);  // the last ones live up to 2 + 2 s
    // Searched by type because the system has removed itself by now, 6.3 s in, and p may no longer
    // be used.
    EXPECT_EQ(h.findType<Particulas>(), nullptr);
}

TEST_F(VisualTest, WithoutTheStarImageTheExplosionIsStillThere) {
    // Must go before the explosion is created, since SetUp has already written it.
    ASSERT_TRUE(FileUtils::removeFile(root + "img/stars.png"));
    Particulas* p = Particulas::createExplosion();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getTexture(), nullptr);
    capa->addChild(p);
    h.advance(0.5);
    // The stars are still emitted and counted without a texture, so the duration and removal logic
    // does not depend on the image.
    EXPECT_GT(p->getParticleCount(), 0);
}

TEST_F(VisualTest, InputFieldsShowTheirKindAsTheyAreTyped) {
    // tipo selects the keyboard mode and flag, and visto is what the field displays once tecleado
    // has been typed.
    struct Caso {
        int tipo;
        const char* tecleado;
        const char* visto;
        EditBox::InputMode modo;
        EditBox::InputFlag bandera;
    };
    // Type 1 hides the text, one asterisk for each of the seven characters of "clave12". Type 2
    // changes the input mode alone. Type 7 stands for an unlisted number and behaves like 0.
    const Caso casos[] = {
        {0, "Ana Ruiz", "Ana Ruiz", EditBox::InputMode::SingleLine, EditBox::InputFlag::InitialCapsSentence},
        {1, "clave12", "*******", EditBox::InputMode::SingleLine, EditBox::InputFlag::Password},
        {2, "ana@correo.es", "ana@correo.es", EditBox::InputMode::EmailAddress,
         EditBox::InputFlag::InitialCapsSentence},
        {7, "Otro", "Otro", EditBox::InputMode::SingleLine, EditBox::InputFlag::InitialCapsSentence},
    };
    float y = 100;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        EditBox* campo = Utilidades::campoInput("TXT_NOMBRE", {240, y}, {400, 60}, 20, c.tipo);
        ASSERT_NE(campo, nullptr);
        capa->addChild(campo);
        // Moves on to the next row before the checks, hence the y - 100 below. Rows 100 apart keep
        // fields 60 high from overlapping.
        y += 100;
        EXPECT_EQ(campo->getPosition(), eng::Vec2(240, y - 100));
        EXPECT_EQ(campo->getContentSize(), eng::Size(400, 60));
        EXPECT_EQ(campo->getInputMode(), c.modo);
        EXPECT_EQ(campo->getInputFlag(), c.bandera);
        EXPECT_EQ(campo->getReturnType(), EditBox::ReturnType::Done);
        EXPECT_EQ(campo->getMaxLength(), 20);
        // Nothing has been typed yet, so the placeholder is displayed, in plain letters even for
        // the password field.
        EXPECT_EQ(campo->displayedText(), "TXT_NOMBRE");
        h.typeInto(campo, c.tecleado);
        // The mask affects the display alone: getText still returns the password as typed.
        EXPECT_EQ(campo->getText(), c.tecleado);
        EXPECT_EQ(campo->displayedText(), c.visto);
    }
}

TEST_F(VisualTest, AnInputFieldUsesTheFormFontsOverItsBackgroundAndKeepsToItsLength) {
    EditBox* campo = Utilidades::campoInput("TXT_MAIL", {240, 400}, {300, 50}, 5, 0);
    capa->addChild(campo);
    for (eng::Label* etiqueta : {campo->textLabel(), campo->placeholderLabel()}) {
        EXPECT_EQ(etiqueta->getFontFile(), "RobotoCondensed-Regular.ttf");
        EXPECT_EQ(etiqueta->getFontSize(), 26);
    }
    EXPECT_EQ(campo->textLabel()->getColor(), eng::Color3B::black());
    EXPECT_EQ(campo->placeholderLabel()->getColor(), (eng::Color3B{112, 112, 112}));
    eng::Sprite* fondo = h.findByImage("campo_input.jpg");
    ASSERT_NE(fondo, nullptr);
    // The background is a child of the field, so it moves and goes away with it.
    EXPECT_EQ(fondo->getParent(), campo);
    // The 40 by 20 image is stretched to the size of the field.
    EXPECT_EQ(fondo->getContentSize(), eng::Size(300, 50));

    h.typeInto(campo, "abcdefgh");
    // The limit of 5 keeps the first five characters and drops the rest.
    EXPECT_EQ(campo->getText(), "abcde");
    // A null placeholder becomes an empty one.
    EXPECT_EQ(Utilidades::campoInput(nullptr, {0, 0}, {10, 10}, 0, 0)->getPlaceHolder(), "");
}

// MoveSlow

struct MoveSlowTest : ::testing::Test {
    test::Harness h;
    eng::Scene* escena = eng::Scene::create();
    eng::Node* nodo = eng::Node::create();
    void SetUp() override {
        // Placed before any action runs, because the bobbing is measured from the position at its
        // start. The offsets in the tests are taken from this 200.
        nodo->setPosition(100, 200);
        escena->addChild(nodo);
        h.director().runWithScene(escena);
        h.step();
    }
};

TEST_F(MoveSlowTest, BobsATenthAFrameDownFirstTurningBeyondTenEitherWay) {
    // 500 frames are about 8.3 s, well inside the 60 s, so the end of the action cannot disturb
    // the samples.
    nodo->runAction(MoveSlow::create(60));
    std::vector<float> ys;
    for (int i = 0; i < 500; ++i) {
        h.step();
        ys.push_back(nodo->getPositionY() - 200);
        EXPECT_EQ(nodo->getPositionX(), 100);
    }
    EXPECT_NEAR(ys[0], -0.1f, 1e-4);
    EXPECT_NEAR(ys[1], -0.2f, 1e-4);
    // Down to just past -10, up to just past +10, down again: a full swing of 20 takes about 200 frames.
    const auto fondo = std::min_element(ys.begin(), ys.begin() + 200);
    // The turn comes once the offset has passed 10. A hundred steps of 0.1 add up to about 10, and
    // rounding decides whether one more is taken, so the lowest point is -10.0 or -10.1 and the
    // expected value sits between them.
    EXPECT_NEAR(*fondo, -10.05f, 0.1);
    EXPECT_NEAR(fondo - ys.begin(), 100, 1);
    // Starts at the lowest point, so the peak found is the one that follows it.
    const auto cima = std::max_element(fondo, ys.begin() + 400);
    EXPECT_NEAR(*cima, 10.05f, 0.1);
    // From -10.1 to +10.1 is 20.2, or 202 steps of 0.1.
    EXPECT_NEAR(cima - fondo, 202, 2);
    // The peak falls near index 302, so both samples lie on the way down, roughly at +0.3 and
    // -4.7.
    EXPECT_LT(ys[450], ys[400]);
    // These bounds cover all 500 frames, so the swing does not grow from one turn to the next.
    EXPECT_GE(*std::min_element(ys.begin(), ys.end()), -10.2f);
    EXPECT_LE(*std::max_element(ys.begin(), ys.end()), 10.2f);
}

TEST_F(MoveSlowTest, TheTargetGoesBackToItsStartWhenTheActionEndsOrIsStopped) {
    nodo->runAction(MoveSlow::create(1));
    h.step(30);
    // The action writes x as well as y at each step, so anything else that moves the node
    // meanwhile is overruled.
    nodo->setPositionX(150);  // held at the start x while it runs
    h.step();
    EXPECT_EQ(nodo->getPositionX(), 100);
    // 31 steps of 0.1: correcting x did not disturb the descent.
    EXPECT_NEAR(nodo->getPositionY(), 200 - 3.1f, 1e-3);
    h.step(29);  // 1 s
    // 30 + 1 + 29 steps complete the second. Without the return the node would be left near 194.
    EXPECT_EQ(nodo->getPosition(), eng::Vec2(100, 200));
    EXPECT_EQ(nodo->getNumberOfRunningActions(), 0u);

    nodo->runAction(MoveSlow::create(60));
    h.step(40);
    EXPECT_LT(nodo->getPositionY(), 200);
    nodo->stopAllActions();
    // No step is run after the stop, so it is the stop itself that puts the node back from about
    // 196.
    EXPECT_EQ(nodo->getPosition(), eng::Vec2(100, 200));
}

}  // namespace
