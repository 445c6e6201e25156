// The visual helpers on a running scene: sprites from sheets or files, the tap pulse, frame animations played
// once or for ever, the generic avatar and the bobbing action, with what a missing frame or file gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/MoveSlow.h"
#include "core/Utilidades.h"
#include "engine/base/Log.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/SpriteFrameCache.h"
#include "tests/support/Harness.h"
#include "tests/support/Images.h"
#include "tests/support/TestEnvironment.h"

namespace {

using eng::FileUtils;
using eng::Rect;
using eng::Size;

struct VisualTest : ::testing::Test {
    test::Harness h;
    std::string root = test::writableFolder() + "assets/";
    eng::Scene* escena = eng::Scene::create();
    eng::Node* capa = eng::Node::create();

    void SetUp() override {
        ASSERT_TRUE(FileUtils::createDirectories(root + "img"));
        FileUtils::setAssetRoot(root);
        FileUtils::setSearchPaths({"img"});
        ASSERT_TRUE(test::writePng(root + "img/efectos.png", 100, 40));
        ASSERT_TRUE(test::writeSheet(root + "img/efectos.plist", "efectos.png",
                                     {{"boton.png", Rect(0, 0, 20, 10)},
                                      {"globo_1.png", Rect(20, 0, 30, 40)},
                                      {"globo_2.png", Rect(50, 0, 30, 40)},
                                      {"globo_3.png", Rect(80, 0, 20, 20)}}));
        ASSERT_TRUE(test::writePng(root + "img/suelto.png", 30, 16));
        ASSERT_TRUE(test::writePng(root + "img/avatar_generico.png", 88, 88));
        eng::LogSink::instance().capture(true, true);
        escena->addChild(capa);
        h.director().runWithScene(escena);
        h.step();
    }
    void TearDown() override { eng::LogSink::instance().capture(false); }

    static std::string frameDe(const eng::Sprite* sprite) {
        return sprite->getSpriteFrame() ? sprite->getSpriteFrame()->name() : "";
    }
};

TEST_F(VisualTest, SpritesComeFromTheLoadedSheetsElseFromTheFileOfThatNameNeverNull) {
    Utilidades::crearFicheroPlist("efectos.plist");
    Utilidades::crearFicheroPlist("no_existe.plist");  // adds nothing
    EXPECT_EQ(eng::SpriteFrameCache::instance().size(), 4u);

    struct Caso {
        const char* nombre;
        Size tamano;
        bool deHoja;
        bool avisa;
    };
    for (const Caso& c : {Caso{"boton.png", Size(20, 10), true, false},
                          Caso{"suelto.png", Size(30, 16), false, true},
                          Caso{"nada.png", Size(0, 0), false, true}}) {
        SCOPED_TRACE(c.nombre);
        eng::LogSink::instance().clear();
        eng::Sprite* sprite = Utilidades::createImgDePlist(c.nombre);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getContentSize(), c.tamano);
        eng::SpriteFrame* enHoja = eng::SpriteFrameCache::instance().getSpriteFrameByName(c.nombre);
        EXPECT_EQ(enHoja != nullptr && sprite->getSpriteFrame() == enHoja, c.deHoja);
        EXPECT_EQ(eng::LogSink::instance().contains(std::string("no exite la imagen ") + c.nombre +
                                                    " en ningun plist"),
                  c.avisa);
        capa->addChild(sprite);  // an empty sprite is still a node like any other
    }
    h.step();
    EXPECT_NE(Utilidades::createImgDePlist(nullptr), nullptr);
}

TEST_F(VisualTest, TheTapPulseGoesFromTheXScalePlusAFifthAndBackOnBothAxes) {
    eng::Sprite* boton = eng::Sprite::create("suelto.png");
    boton->setScale(0.5f, 0.8f);
    capa->addChild(boton);
    Utilidades::animacionBoton(boton);
    h.step(3);  // 0.05 s
    EXPECT_FLOAT_EQ(boton->getScaleX(), 0.7f);
    EXPECT_FLOAT_EQ(boton->getScaleY(), 0.7f);
    h.step(3);
    EXPECT_FLOAT_EQ(boton->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(boton->getScaleY(), 0.5f);
    EXPECT_EQ(boton->getNumberOfRunningActions(), 0u);
    Utilidades::animacionBoton(nullptr);
}

TEST_F(VisualTest, AnAnimationPlayedOnceShowsEachFrameInTurnThenRemovesItsSprite) {
    Utilidades::crearFicheroPlist("efectos.plist");
    eng::Sprite* sprite = Utilidades::mostrarAnimacion(capa, "globo", {100, 200}, 3, 0.1f, 7);
    ASSERT_NE(sprite, nullptr);
    eng::WeakRef<eng::Sprite> vivo(sprite);
    EXPECT_EQ(sprite->getParent(), capa);
    EXPECT_EQ(sprite->getLocalZOrder(), 7);
    EXPECT_EQ(sprite->getPosition(), eng::Vec2(100, 200));
    EXPECT_EQ(frameDe(sprite), "globo_1.png");
    EXPECT_EQ(sprite->getContentSize(), Size(30, 40));

    std::vector<std::string> vistos;
    for (int i = 0; i < 17; ++i) {
        h.step();
        if (vistos.empty() || vistos.back() != frameDe(sprite)) vistos.push_back(frameDe(sprite));
    }
    EXPECT_EQ(vistos, (std::vector<std::string>{"globo_1.png", "globo_2.png", "globo_3.png"}));
    EXPECT_EQ(sprite->getParent(), capa);
    h.step(2);  // 0.3 s have passed
    EXPECT_EQ(capa->getChildrenCount(), 0u);
    EXPECT_FALSE(vivo);
}

TEST_F(VisualTest, AnEndlessAnimationStartsOverAfterItsLastFrameAndStays) {
    Utilidades::crearFicheroPlist("efectos.plist");
    eng::Sprite* sprite = Utilidades::mostrarAnimacionInfinita(capa, "globo", {10, 20}, 2, 0.5f, -1);
    EXPECT_EQ(sprite->getLocalZOrder(), -1);
    h.advance(0.5);
    EXPECT_EQ(frameDe(sprite), "globo_2.png");  // only the frames asked for
    h.advance(0.5);
    EXPECT_EQ(frameDe(sprite), "globo_1.png");
    h.advance(30);
    EXPECT_EQ(sprite->getParent(), capa);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
}

TEST_F(VisualTest, AnimationsOfFramesNoSheetHoldGiveEmptySpritesAndCarryOn) {
    eng::Sprite* vez = Utilidades::mostrarAnimacion(capa, "globo", {0, 0}, 3, 0.1f, 0);
    eng::Sprite* siempre = Utilidades::mostrarAnimacionInfinita(capa, "globo", {0, 0}, 3, 0.1f, 0);
    eng::Sprite* sinCapa = Utilidades::mostrarAnimacion(nullptr, "globo", {0, 0}, 0, 0.1f, 0);
    ASSERT_NE(vez, nullptr);
    ASSERT_NE(siempre, nullptr);
    ASSERT_NE(sinCapa, nullptr);
    EXPECT_EQ(vez->getContentSize(), Size(0, 0));
    EXPECT_TRUE(eng::LogSink::instance().contains("no exite la imagen globo_2.png en ningun plist"));
    h.advance(1);
    EXPECT_EQ(capa->getChildrenCount(), 1u);
    EXPECT_EQ(capa->getChildren().at(0), siempre);
}

TEST_F(VisualTest, TheGenericAvatarIsTheSameImageWhateverTheText) {
    for (const char* texto : {"", "Ana", "zorro"}) {
        eng::Sprite* avatar = Utilidades::obtenerImagenLetra(texto);
        ASSERT_NE(avatar, nullptr);
        EXPECT_EQ(avatar->imageName(), "avatar_generico.png");
        EXPECT_EQ(avatar->getContentSize(), Size(88, 88));
    }
}

// MoveSlow

struct MoveSlowTest : ::testing::Test {
    test::Harness h;
    eng::Scene* escena = eng::Scene::create();
    eng::Node* nodo = eng::Node::create();
    void SetUp() override {
        nodo->setPosition(100, 200);
        escena->addChild(nodo);
        h.director().runWithScene(escena);
        h.step();
    }
};

TEST_F(MoveSlowTest, BobsATenthAFrameDownFirstTurningBeyondTenEitherWay) {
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
    EXPECT_NEAR(*fondo, -10.05f, 0.1);
    EXPECT_NEAR(fondo - ys.begin(), 100, 1);
    const auto cima = std::max_element(fondo, ys.begin() + 400);
    EXPECT_NEAR(*cima, 10.05f, 0.1);
    EXPECT_NEAR(cima - fondo, 202, 2);
    EXPECT_LT(ys[450], ys[400]);
    EXPECT_GE(*std::min_element(ys.begin(), ys.end()), -10.2f);
    EXPECT_LE(*std::max_element(ys.begin(), ys.end()), 10.2f);
}

TEST_F(MoveSlowTest, TheTargetGoesBackToItsStartWhenTheActionEndsOrIsStopped) {
    nodo->runAction(MoveSlow::create(1));
    h.step(30);
    nodo->setPositionX(150);  // held at the start x while it runs
    h.step();
    EXPECT_EQ(nodo->getPositionX(), 100);
    EXPECT_NEAR(nodo->getPositionY(), 200 - 3.1f, 1e-3);
    h.step(29);  // 1 s
    EXPECT_EQ(nodo->getPosition(), eng::Vec2(100, 200));
    EXPECT_EQ(nodo->getNumberOfRunningActions(), 0u);

    nodo->runAction(MoveSlow::create(60));
    h.step(40);
    EXPECT_LT(nodo->getPositionY(), 200);
    nodo->stopAllActions();
    EXPECT_EQ(nodo->getPosition(), eng::Vec2(100, 200));
}

}  // namespace
