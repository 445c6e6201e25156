// Network pictures on a running scene: the cached road, the download over the scripted transport with its own
// time-outs, answers that are not pictures or not 200, cache names taken only from safe URL pieces, and the
// placeholder that names no file.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "core/ImagenFB.h"
#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/resources/FileUtils.h"
#include "tests/support/Harness.h"
#include "tests/support/Images.h"
#include "tests/support/ScriptedHttp.h"
#include "tests/support/TestEnvironment.h"

namespace {

using eng::FileUtils;
using eng::Size;
using test::ScriptedHttp;

// Digits only, so it passes as a file name: split at each slash, the profile URL gives "https:",
// "", "graph.facebook.com", "100004321", "picture", and the fourth piece names the cache file
// 100004321.jpg.
const std::string kIdFB = "100004321";

// Members are built in declaration order: the harness exists before the scripted transport is
// installed, and the scene comes last. Each test starts a picture load, answers it by request
// index, and steps a frame so the reply is handled.
struct ImagenFBTest : ::testing::Test {
    test::Harness h;
    std::shared_ptr<ScriptedHttp> http = ScriptedHttp::install();
    std::string root = test::writableFolder() + "assets/";
    std::string cache = FileUtils::getWritablePath();
    eng::Scene* escena = eng::Scene::create();

    void SetUp() override {
        ASSERT_TRUE(FileUtils::createDirectories(root));
        FileUtils::setAssetRoot(root);
        // The placeholder is 50 by 50 and the test pictures have other sizes, so the content size
        // alone tells which image a sprite shows.
        ASSERT_TRUE(test::writePng(root + "user.jpg", 50, 50));
        // The game's own requests go out with the client's time-outs.
        eng::HttpClient::shared().setTimeoutForConnect(20);
        // The 20 and 30 seconds differ from the 10 and 15 of a picture request, so a value carried
        // over in either direction would show in the checks.
        eng::HttpClient::shared().setTimeoutForRead(30);
        // Several tests tell the cached road, a saved download and a rejected answer apart by
        // their log text, so capture has to be on before any load.
        eng::LogSink::instance().capture(true, true);
        h.director().runWithScene(escena);
        h.step();
    }
    void TearDown() override {
        eng::LogSink::instance().capture(false);
        eng::HttpClient::destroyShared();
    }

    // A PNG of that size, as bytes.
    std::string png(int lado, eng::Color4B color = {0, 128, 255, 255}) {
        // The picture passes through a file that is removed before returning, so it does not turn
        // up in a later folder listing.
        const std::string path = test::writableFolder() + "tmp.png";
        EXPECT_TRUE(test::writePng(path, lado, lado, color));
        std::string bytes = FileUtils::readFile(path).value_or("");
        FileUtils::removeFile(path);
        return bytes;
    }
    // The scene holds the sprite, which keeps the returned raw pointer usable across frames. The
    // position (100, 200) is the base for the checks on whether a load moved it.
    ImagenFB* nueva(const char* placeholder = "user.jpg") {
        ImagenFB* imagen = ImagenFB::crear(placeholder);
        imagen->setPosition(100, 200);
        escena->addChild(imagen);
        return imagen;
    }
    // The suffix is added whatever the name already ends in: "rosco_pro.png" becomes
    // "rosco_pro.png.jpg".
    std::string rutaDe(const std::string& nombre) const { return cache + nombre + ".jpg"; }
    // Looks at the top level only and skips folders, giving a set that can be compared as a whole
    // before and after a load.
    std::set<std::string> ficherosCache() const {
        std::set<std::string> nombres;
        for (const auto& e : std::filesystem::directory_iterator(cache))
            if (e.is_regular_file()) nombres.insert(e.path().filename().string());
        return nombres;
    }
};

TEST_F(ImagenFBTest, StartsHiddenOverItsPlaceholderAndIsAValidSpriteEvenWhenThatNamesNoFile) {
    ImagenFB* imagen = nueva();
    EXPECT_FALSE(imagen->isVisible());
    EXPECT_FALSE(imagen->desplazar);
    EXPECT_EQ(imagen->getContentSize(), Size(50, 50));

    for (const char* sinFichero : {"fondo_avatar_fb_listado", "avatar_generico_trans", ""}) {
        ImagenFB* vacia = ImagenFB::crear(sinFichero);
        ASSERT_NE(vacia, nullptr);
        EXPECT_FALSE(vacia->isVisible());
        EXPECT_EQ(vacia->getContentSize(), Size(0, 0));
        escena->addChild(vacia);
    }
    EXPECT_NE(ImagenFB::crear(nullptr), nullptr);
    // The sprites without a texture are in the running scene, so these frames also show that such
    // a sprite can be visited.
    h.step(2);
}

TEST_F(ImagenFBTest, FacebookPictureUrlsCarryTheIdEncoded) {
    EXPECT_EQ(ImagenFB::urlPerfilFacebook(kIdFB),
              "https://graph.facebook.com/100004321/picture?type=square&width=100&height=100");
    // Slash, space and question mark are escaped while the dots stay, so the id remains one path
    // piece and cannot add a query of its own.
    EXPECT_EQ(ImagenFB::urlPerfilFacebook("../a b?x"),
              "https://graph.facebook.com/..%2Fa%20b%3Fx/picture?type=square&width=100&height=100");
}

TEST_F(ImagenFBTest, APictureDownloadedOnceShowsFromTheCacheWithoutARequestAndIsNotMoved) {
    ASSERT_TRUE(test::writePng(rutaDe(kIdFB), 100, 100));
    ImagenFB* imagen = nueva();
    imagen->desplazar = true;
    imagen->cargar(ImagenFB::urlPerfilFacebook(kIdFB).c_str(), true, "");
    // Checked without stepping a frame: the cached road finishes inside cargar.
    EXPECT_EQ(http->count(), 0u);
    EXPECT_TRUE(imagen->isVisible());
    EXPECT_EQ(imagen->getContentSize(), Size(100, 100));
    EXPECT_EQ(imagen->getRuta(), rutaDe(kIdFB));
    // The shift asked for with desplazar applies to a downloaded picture, not to one read from the
    // cache.
    EXPECT_EQ(imagen->getPosition(), eng::Vec2(100, 200));
    EXPECT_TRUE(eng::LogSink::instance().contains("CARGA IMAGEN = " + rutaDe(kIdFB)));
    EXPECT_TRUE(eng::LogSink::instance().contains("carga cache"));
}

TEST_F(ImagenFBTest, ADownloadGoesOutAtOnceWithItsOwnTimeOutsAndShowsOnceThePictureIsSaved) {
    eng::HttpClient::shared().send(eng::HttpRequest::create());  // a game request holding the queue
    ImagenFB* imagen = nueva();
    imagen->desplazar = true;
    const std::string url = ImagenFB::urlPerfilFacebook(kIdFB);
    imagen->cargar(url.c_str(), true, "");

    // The first request is still unanswered, so a count of two means the picture did not wait in
    // the queue behind it.
    ASSERT_EQ(http->count(), 2u);
    const ScriptedHttp::Request descarga = http->at(1);
    EXPECT_EQ(descarga.url, url);
    EXPECT_FALSE(descarga.isPost());
    EXPECT_TRUE(descarga.immediate);
    EXPECT_EQ(descarga.connectTimeout, 10);
    EXPECT_EQ(descarga.readTimeout, 15);
    // The client's time-outs, and so those of the next game request, are as they were.
    EXPECT_EQ(eng::HttpClient::shared().timeoutForConnect(), 20);
    EXPECT_EQ(eng::HttpClient::shared().timeoutForRead(), 30);
    EXPECT_EQ(http->at(0).connectTimeout, 20);
    EXPECT_EQ(http->at(0).readTimeout, 30);

    h.step(5);
    EXPECT_FALSE(imagen->isVisible());
    const std::string foto = png(100);
    http->answer(1, 200, foto);
    h.step();
    EXPECT_TRUE(imagen->isVisible());
    EXPECT_EQ(imagen->getContentSize(), Size(100, 100));
    // Each coordinate rises by 25, which here is half the growth from the 50 pixel placeholder to
    // the 100 pixel picture.
    EXPECT_EQ(imagen->getPosition(), eng::Vec2(125, 225));
    // The file holds the reply's bytes exactly as received, not a re-encoded image.
    EXPECT_EQ(FileUtils::readFile(rutaDe(kIdFB)).value_or(""), foto);
    EXPECT_TRUE(eng::LogSink::instance().contains("guarda imagen = " + rutaDe(kIdFB)));

    // Now cached: the next sprite of this id asks nothing.
    ImagenFB* otra = nueva();
    otra->cargar(url.c_str(), true, "");
    EXPECT_EQ(http->count(), 2u);
    EXPECT_TRUE(otra->isVisible());
}

TEST_F(ImagenFBTest, WithoutTheCacheItAlwaysDownloadsAndRewritesTheFile) {
    ASSERT_TRUE(test::writePng(rutaDe(kIdFB), 100, 100));
    ImagenFB* imagen = nueva();
    imagen->cargar(ImagenFB::urlPerfilFacebook(kIdFB).c_str(), false, "");
    ASSERT_EQ(http->count(), 1u);
    EXPECT_FALSE(imagen->isVisible());
    // From here on this string hides the fixture's nueva(), so the sprite has to be created above
    // it.
    const std::string nueva = png(64, {255, 0, 0, 255});
    http->answer(0, 200, nueva);
    h.step();
    EXPECT_TRUE(imagen->isVisible());
    // 64 matches neither the cached 100 nor the placeholder's 50, so only the new download can
    // give this size.
    EXPECT_EQ(imagen->getContentSize(), Size(64, 64));
    EXPECT_EQ(FileUtils::readFile(rutaDe(kIdFB)).value_or(""), nueva);
}

TEST_F(ImagenFBTest, AnswersThatAreNotAPictureLeaveItHiddenOverItsPlaceholderAndWriteNothing) {
    struct Caso {
        const char* nombre;
        long status;  // 0: the transfer fails
        std::string cuerpo;
        const char* registro;
    };
    // A status other than 200 rejects even a valid picture. The cut one keeps its first 30 bytes,
    // which include the whole PNG signature but end inside the header chunk, so recognising the
    // signature is not enough to accept it.
    const Caso casos[] = {
        {"404", 404, "Not Found", "Error al cargar imagen FB 404"},
        {"500 with a picture", 500, png(10), "Error al cargar imagen FB 500"},
        {"a failed transfer", 0, "", "Error al cargar imagen FB 0"},
        {"an HTML page", 200, "<html><body>login</body></html>", "no es una imagen"},
        {"an empty body", 200, "", "no es una imagen"},
        {"a cut picture", 200, png(40).substr(0, 30), "no es una imagen"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Several cases expect the same message, so one left from an earlier case would satisfy
        // the check below.
        eng::LogSink::instance().clear();
        ImagenFB* imagen = nueva();
        imagen->desplazar = true;
        imagen->cargar(ImagenFB::urlPerfilFacebook(kIdFB).c_str(), true, "");
        const size_t i = http->count() - 1;
        if (c.status == 0)
            http->fail(i, "timed out");
        else
            http->answer(i, c.status, c.cuerpo);
        h.step();
        EXPECT_FALSE(imagen->isVisible());
        EXPECT_EQ(imagen->getContentSize(), Size(50, 50));
        EXPECT_EQ(imagen->getPosition(), eng::Vec2(100, 200));
        EXPECT_TRUE(eng::LogSink::instance().contains(c.registro));
        // The next case depends on this too: all of them use the same id, and a file left behind
        // would be shown from the cache with no request to answer.
        EXPECT_FALSE(FileUtils::isFileExist(rutaDe(kIdFB)));
    }
}

TEST_F(ImagenFBTest, ACachedFileThatDoesNotLoadIsDownloadedAgain) {
    ASSERT_TRUE(FileUtils::writeDataToFile(rutaDe(kIdFB), "not a picture"));
    ImagenFB* imagen = nueva();
    imagen->cargar(ImagenFB::urlPerfilFacebook(kIdFB).c_str(), true, "");
    EXPECT_FALSE(imagen->isVisible());
    ASSERT_EQ(http->count(), 1u);
    const std::string foto = png(100);
    http->answer(0, 200, foto);
    h.step();
    EXPECT_TRUE(imagen->isVisible());
    // The download replaces the unreadable file, so the next load can use the cache.
    EXPECT_EQ(FileUtils::readFile(rutaDe(kIdFB)).value_or(""), foto);
}

TEST_F(ImagenFBTest, OtherGameIconsAreNamedByTheFifthPieceOfTheirUrl) {
    ImagenFB* icono = nueva();
    icono->cargar("https://juegos.test/iconos/rosco_pro.png", true, "otro");
    // The non-empty third argument selects the fifth piece instead of the fourth. The path is
    // already set here, before the reply arrives.
    EXPECT_EQ(icono->getRuta(), rutaDe("rosco_pro.png"));
    http->answer(0, 200, png(90));
    h.step();
    EXPECT_TRUE(icono->isVisible());
    EXPECT_TRUE(FileUtils::isFileExist(rutaDe("rosco_pro.png")));
}

TEST_F(ImagenFBTest, UrlPiecesThatAreNoSafeFileNameGiveNoCacheFileButThePictureStillShows) {
    // With an empty third argument the fourth piece is judged: "..", ".", nothing, one with
    // percent signs, one with a space, or none at all. With "otro" it is the fifth:
    // "icono.png?v=2" has characters that are refused, and the last URL stops at four pieces.
    const std::pair<const char*, const char*> casos[] = {
        {"https://graph.test/../picture", ""},
        {"https://graph.test/./picture", ""},
        {"https://graph.test//picture", ""},
        {"https://graph.test/a%2F..%2Fb/picture", ""},
        {"https://graph.test/12 34/picture", ""},
        {"https://graph.test", ""},
        {"https://juegos.test/iconos/icono.png?v=2", "otro"},
        {"https://juegos.test/iconos", "otro"},
    };
    // Comparing the whole listing catches a stray file under any name, not just an expected one.
    const std::set<std::string> antes = ficherosCache();
    for (const auto& [url, otro] : casos) {
        SCOPED_TRACE(url);
        ImagenFB* imagen = nueva();
        imagen->cargar(url, true, otro);
        EXPECT_EQ(imagen->getRuta(), "");
        // Every earlier request in the loop has been answered, so the first pending one belongs to
        // this sprite.
        const auto descarga = http->firstPending();
        ASSERT_TRUE(descarga);
        EXPECT_EQ(descarga->url, url);
        http->answer(descarga->index, 200, png(30));
        h.step();
        EXPECT_TRUE(imagen->isVisible());
        EXPECT_EQ(imagen->getContentSize(), Size(30, 30));
        EXPECT_EQ(ficherosCache(), antes);
    }
}

TEST_F(ImagenFBTest, TheRequestKeepsTheSpriteAliveUntilItsReplyIsHandled) {
    eng::WeakRef<ImagenFB> viva;
    {
        ImagenFB* suelta = ImagenFB::crear("user.jpg");  // in no scene: only the request holds it
        viva = suelta;
        suelta->cargar(ImagenFB::urlPerfilFacebook(kIdFB).c_str(), true, "");
    }
    // Frames pass with no reply, so a reference that lasted only until the end of a frame would be
    // gone by the check below.
    h.step(3);
    ASSERT_TRUE(viva);
    http->answer(0, 200, png(20));
    h.step();
    EXPECT_TRUE(FileUtils::isFileExist(rutaDe(kIdFB)));
    // The sprite may still be held during the frame that handles the reply; one more frame passes
    // before it is expected to be gone.
    h.step();
    EXPECT_FALSE(viva);
}

TEST_F(ImagenFBTest, ALaterLoadWinsWhileAnEarlierDownloadStillFillsItsOwnCacheFile) {
    ASSERT_TRUE(test::writePng(rutaDe("222"), 70, 70));
    ImagenFB* imagen = nueva();
    imagen->cargar(ImagenFB::urlPerfilFacebook("111").c_str(), true, "");
    imagen->cargar(ImagenFB::urlPerfilFacebook("222").c_str(), true, "");
    // The second load is served from the cache at once, while request 0, for "111", is still open.
    EXPECT_EQ(imagen->getRuta(), rutaDe("222"));
    EXPECT_EQ(imagen->getContentSize(), Size(70, 70));

    const std::string foto = png(100);
    http->answer(0, 200, foto);
    h.step();
    EXPECT_EQ(FileUtils::readFile(rutaDe("111")).value_or(""), foto);
    // The late reply saved its file under the path of its own request, and the sprite kept the
    // picture of the last call to cargar.
    EXPECT_EQ(imagen->getContentSize(), Size(70, 70));
    EXPECT_EQ(imagen->imageName(), rutaDe("222"));
}

}  // namespace
