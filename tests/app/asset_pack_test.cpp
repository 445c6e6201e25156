// The built asset pack against its manifest: every image and sheet frame at its size, the sheets' property lists
// in the frame cache's format, the fonts, the sounds and the string table; and the manifest reader itself.
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "core/Aplicacion.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/PropertyList.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "tests/support/Harness.h"
#include "tools/assetgen/Manifest.h"

namespace {

// Compares the built pack with the manifest it was made from, decoding the files directly with SDL
// and then loading some of them through the engine's search paths and frame cache. The pack tests
// read the manifest afresh and join its relative names to this root folder, so they need the
// assets built beforehand. The Manifest tests need no pack: they give short texts to parseManifest
// and made-up frames to packFrames. Several loops are preceded by a check that there is something
// to loop over, since an empty list would pass unnoticed.
const std::string kPack = GAME_ASSETS_DIR;

// A size of 0 by 0 stands for an image that could not be loaded.
struct ImageSize {
    int w = 0, h = 0;
};

// A missing or unreadable file gives the zero size instead of stopping the test, so the caller's
// comparison fails with the image's name. The surface is freed here and only the numbers leave.
ImageSize sizeOf(const std::string& path) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) return {};
    const ImageSize size{s->w, s->h};
    SDL_FreeSurface(s);
    return size;
}

TEST(AssetPack, EveryManifestImageExistsAtItsSize) {
    const assetgen::Manifest manifest = assetgen::readManifest(ASSET_MANIFEST);
    // Guards against a manifest read as nearly empty, with which the loop below would check next
    // to nothing.
    ASSERT_GT(manifest.images.size(), 100u);
    for (const assetgen::Art& art : manifest.images) {
        const ImageSize size = sizeOf(kPack + "/" + art.name);
        EXPECT_EQ(size.w, art.width) << art.name;
        EXPECT_EQ(size.h, art.height) << art.name;
    }
}

// Each wheel letter of the rosco (a to z and ñ), in blue, green and red: the letter stands tall on its disc
// (shown at half size on the board) and its ink stands out from the colour (contrast 3 or more).
TEST(AssetPack, EveryWheelLetterReadsClearlyInItsThreeColours) {
    std::vector<std::string> letras;
    for (char l = 'a'; l <= 'z'; ++l) letras.emplace_back(1, l);
    // The two bytes are ñ in UTF-8, so this entry is a two-byte string. With it there are 27
    // letters, and 81 images over the three colours.
    letras.emplace_back("\xC3\xB1");
    for (const char* color : {"azul", "verde", "rojo"}) {
        for (const std::string& letra : letras) {
            const std::string nombre =
                std::string("img/letras_tablero/rosco_letra_") + color + "_" + letra + ".png";
            SCOPED_TRACE(nombre);
            SDL_Surface* cargada = IMG_Load((kPack + "/" + nombre).c_str());
            ASSERT_NE(cargada, nullptr);
            // The file may be stored in another pixel format. RGBA32 fixes four bytes per pixel in
            // the order red, green, blue, alpha, which the pixel lambda depends on.
            SDL_Surface* s = SDL_ConvertSurfaceFormat(cargada, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(cargada);
            ASSERT_NE(s, nullptr);
            auto pixel = [s](int x, int y) {
                // Rows are stepped by pitch, not by width times 4, because SDL may pad them. The
                // lambda checks no bounds and reads the surface in place, so it must not be called
                // after the surface is freed.
                const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
                return assetgen::Rgb{p[0], p[1], p[2]};
            };
            // The disc's own colour, left of the letter; the ink, what differs from it most in the middle.
            const assetgen::Rgb fondo = pixel(s->w * 15 / 100, s->h / 2);
            // 1 is the lowest contrast ratio there is, that of two equal colours.
            double mejor = 1;
            // Starts inside out, so the first ink pixel sets both ends. With no ink in an image 80
            // high, the height comes to -1 - 80 + 1 = -80 and the check below fails.
            int arriba = s->h, abajo = -1;
            // Only the middle is scanned, to keep the disc's edge and corners out. In an 80 by 80
            // image that is rows 10 to 69 and columns 20 to 59, with the background sampled at
            // (12, 40).
            for (int y = s->h / 8; y < s->h * 7 / 8; ++y) {
                for (int x = s->w / 4; x < s->w * 3 / 4; ++x) {
                    const double c = assetgen::contrastRatio(pixel(x, y), fondo);
                    mejor = std::max(mejor, c);
                    // Pixels under a ratio of 2 count as disc. The limit is lower than the 3 asked
                    // of the best pixel, so softened edges still add to the letter's height.
                    if (c < 2) continue;
                    arriba = std::min(arriba, y);
                    abajo = std::max(abajo, y);
                }
            }
            // Saved because the surface is freed before the height is checked.
            const int alto = s->h;
            SDL_FreeSurface(s);
            EXPECT_GE(mejor, 3.0);
            // Both end rows count, hence the 1. An image 80 high needs 80 * 35 / 100 = 28 rows
            // from the top of the ink to its bottom.
            EXPECT_GE(abajo - arriba + 1, alto * 35 / 100);
        }
    }
}

TEST(AssetPack, EverySheetListsItsFramesInsideItsImage) {
    const assetgen::Manifest manifest = assetgen::readManifest(ASSET_MANIFEST);
    ASSERT_FALSE(manifest.sheets.empty());
    for (const assetgen::Sheet& sheet : manifest.sheets) {
        const auto text = eng::FileUtils::readFile(kPack + "/" + sheet.plist);
        ASSERT_TRUE(text) << sheet.plist;
        const eng::Value plist = eng::plist::parse(*text);
        const std::string texture = plist["metadata"]["texture"].asString();
        // The property list names its texture relative to its own folder, while the manifest gives
        // the path from the pack's root. For img/juego2/letras.plist the folder is img/juego2/. A
        // name without a slash gives an empty folder, since npos + 1 wraps to 0.
        const std::string folder = sheet.plist.substr(0, sheet.plist.rfind('/') + 1);
        EXPECT_EQ(folder + texture, sheet.image);
        const ImageSize image = sizeOf(kPack + "/" + sheet.image);
        // A zero size means the image did not load, and the bounds checks below would then mean
        // nothing.
        ASSERT_GT(image.w, 0) << sheet.image;
        const eng::ValueMap& frames = plist["frames"].asMap();
        // The equal count catches frames that only the property list has; the loop below catches
        // those that only the manifest has.
        EXPECT_EQ(frames.size(), sheet.frames.size()) << sheet.plist;
        for (const assetgen::Art& art : sheet.frames) {
            const eng::Value& f = plist["frames"][art.name];
            ASSERT_EQ(f.type(), eng::Value::Type::Map) << art.name;
            EXPECT_EQ(f["w"].asInt(), art.width) << art.name;
            EXPECT_EQ(f["h"].asInt(), art.height) << art.name;
            EXPECT_GE(f["x"].asInt(), 0);
            EXPECT_GE(f["y"].asInt(), 0);
            // The sum may equal the image's width, since x + width is the first column past the
            // frame. The same holds for the height.
            EXPECT_LE(f["x"].asInt() + art.width, image.w) << art.name;
            EXPECT_LE(f["y"].asInt() + art.height, image.h) << art.name;
        }
    }
}

TEST(AssetPack, TheSheetsHoldTheFramesTheScreensAskFor) {
    const assetgen::Manifest manifest = assetgen::readManifest(ASSET_MANIFEST);
    // Gives the first sheet that lists the frame, or an empty text when none does, so a missing
    // frame fails its comparison without stopping the others.
    auto sheetOf = [&](const std::string& frame) -> std::string {
        for (const auto& sheet : manifest.sheets)
            for (const auto& art : sheet.frames)
                if (art.name == frame) return sheet.plist;
        return "";
    };
    EXPECT_EQ(sheetOf("letra_teclado_a.png"), "img/letras_teclado.plist");
    EXPECT_EQ(sheetOf("letra_teclado_z.png"), "img/letras_teclado.plist");
    EXPECT_EQ(sheetOf("letra_teclado_\xC3\xB1.png"), "img/letras_teclado.plist");  // ñ, the reorder round's
    EXPECT_EQ(sheetOf("cargando_13.png"), "img/cargando.plist");
    EXPECT_EQ(sheetOf("explosion_globos_9.png"), "img/juego1/explosion_globos.plist");
    EXPECT_EQ(sheetOf("q.png"), "img/juego2/letras.plist");
    EXPECT_EQ(sheetOf("q_on.png"), "img/juego2/letras_tocadas.plist");
}

TEST(AssetPack, FontsSoundsAndTheStringTableAreInPlace) {
    // SDL_ttf must be started before a font is opened, and it returns 0 on success.
    ASSERT_EQ(TTF_Init(), 0);
    for (const char* font : {"fonts/RobotoCondensed-Bold.ttf", "fonts/RobotoCondensed-Regular.ttf"}) {
        TTF_Font* f = TTF_OpenFont((kPack + "/" + font).c_str(), 20);
        EXPECT_NE(f, nullptr) << font;
        if (f) TTF_CloseFont(f);
    }
    TTF_Quit();

    std::ifstream sounds(ASSET_SOUNDS);
    std::string line;
    int count = 0;
    // The first word of each line is the file's name, and a line with no space is taken whole. If
    // the list cannot be opened the loop never runs, and the count of 0 fails afterwards.
    while (std::getline(sounds, line)) {
        if (line.empty() || line[0] == '#') continue;
        const std::string name = line.substr(0, line.find(' '));
        const auto data = eng::FileUtils::readFile(kPack + "/" + name);
        ASSERT_TRUE(data) << name;
        // Fatal, because the next check reads the first bytes by index.
        ASSERT_GT(data->size(), 100u) << name;
        // An ID3 tag or an MPEG frame sync.
        const auto* b = reinterpret_cast<const unsigned char*>(data->data());
        // A frame sync is eleven set bits: a byte FF, then the top three bits of the next. FF FB
        // passes, as FB & E0 is E0; FF 1B does not, as 1B & E0 is 0.
        EXPECT_TRUE(data->compare(0, 3, "ID3") == 0 || (b[0] == 0xFF && (b[1] & 0xE0) == 0xE0)) << name;
        ++count;
    }
    EXPECT_GT(count, 0);

    const eng::Value table = eng::plist::parseFile(kPack + "/idiomas/string_es.plist");
    ASSERT_EQ(table.type(), eng::Value::Type::Map);
    for (const char* key : {"ERROR_CONEXION", "old_token", "menos_de_un_minuto", "dias", "y", "horas", "minutos",
                            "TXT_COMPARTIR_RESULTADO", "caducada", "cancelada"})
        EXPECT_FALSE(table[key].asString().empty()) << key;
}

TEST(AssetPack, TheEngineFindsImagesAndSheetFramesThroughTheGameSearchPaths) {
    test::Harness h;
    eng::FileUtils::setAssetRoot(kPack);
    // The names below carry no folder, so they can be found only through the search paths set up
    // here over the asset root.
    Aplicacion::prepararMotor();
    const struct {
        const char* image;
        eng::Size size;
    } files[] = {{"fondo.jpg", {480, 800}},
                 {"rosco_letra_azul_q.png", {80, 80}},
                 {"globlos_5.png", {200, 240}},
                 {"item_pal.png", {370, 74}},
                 {"espacio_respuesta.png", {44, 58}}};
    for (const auto& f : files) EXPECT_EQ(eng::Sprite::create(f.image)->getContentSize(), f.size) << f.image;

    // Each call returns the number of frames it added, so 0 means the sheet gave nothing. The
    // lookups by frame name further down depend on these loads.
    for (const char* sheet : {"letras_teclado.plist", "cargando.plist", "explosion_globos.plist", "letras.plist",
                              "letras_tocadas.plist"})
        EXPECT_GT(eng::SpriteFrameCache::instance().addSpriteFramesWithFile(sheet), 0u) << sheet;
    eng::SpriteFrame* key = eng::SpriteFrameCache::instance().getSpriteFrameByName("letra_teclado_m.png");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->originalSize(), eng::Size(44, 60));
    // The frame must have real pixels behind it, not just an entry in the cache.
    EXPECT_NE(key->texture()->surface(), nullptr);
    EXPECT_NE(eng::SpriteFrameCache::instance().getSpriteFrameByName("cargando_13.png"), nullptr);
    EXPECT_NE(eng::SpriteFrameCache::instance().getSpriteFrameByName("z_on.png"), nullptr);
}

TEST(Manifest, RangesExpandInStepAndSheetsGatherTheirFrames) {
    const assetgen::Manifest m = assetgen::parseManifest(
        "# a comment\n"
        "image img/b_{1-3}.png 10x20 #ff000080 round \"N {1-3}\"\n"
        "sheet img/keys.plist\n"
        "frame key_{a-c}.png 4x5 #00ff00 \"{A-C}\"\n");
    ASSERT_EQ(m.images.size(), 3u);
    // The range in the name and the one in the caption advance together, so the third image is
    // b_3.png with the caption N 3.
    EXPECT_EQ(m.images[2].name, "img/b_3.png");
    EXPECT_EQ(m.images[2].caption, "N 3");
    // The fourth pair of digits in the colour is the alpha: #ff000080 gives 0x80.
    EXPECT_EQ(m.images[0].a, 0x80);
    EXPECT_EQ(m.images[0].shape, assetgen::Shape::Round);
    ASSERT_EQ(m.sheets.size(), 1u);
    // The text names only the property list; the image path is derived from it by changing the
    // extension to .png.
    EXPECT_EQ(m.sheets[0].image, "img/keys.png");
    ASSERT_EQ(m.sheets[0].frames.size(), 3u);
    EXPECT_EQ(m.sheets[0].frames[1].name, "key_b.png");
    EXPECT_EQ(m.sheets[0].frames[1].caption, "B");
}

// A section of its own can add frames to a sheet named earlier; frames after a new sheet go on that one.
TEST(Manifest, ASheetNamedAgainTakesTheFramesThatFollow) {
    const assetgen::Manifest m = assetgen::parseManifest(
        "sheet img/keys.plist\n"
        "frame key_a.png 4x5 #00ff00\n"
        "sheet img/other.plist\n"
        "frame other_1.png 4x5 #00ff00\n"
        "sheet img/keys.plist\n"
        "frame key_\xC3\xB1.png 4x5 #00ff00 \"\xC3\x91\"\n"
        "sheet img/third.plist\n"
        "frame third_1.png 4x5 #00ff00\n");
    // Four sheet lines give three sheets: the second keys.plist line reopens the first entry,
    // which keeps its place at index 0 and gains the ñ frame.
    ASSERT_EQ(m.sheets.size(), 3u);
    ASSERT_EQ(m.sheets[0].frames.size(), 2u);
    EXPECT_EQ(m.sheets[0].frames[1].name, "key_\xC3\xB1.png");
    EXPECT_EQ(m.sheets[0].frames[1].caption, "\xC3\x91");
    ASSERT_EQ(m.sheets[1].frames.size(), 1u);
    ASSERT_EQ(m.sheets[2].frames.size(), 1u);
    EXPECT_EQ(m.sheets[2].frames[0].name, "third_1.png");
    // A frame name stays once across the reopened sheet.
    EXPECT_THROW(assetgen::parseManifest("sheet a.plist\nframe f.png 4x4 #000000\nsheet b.plist\n"
                                         "frame g.png 4x4 #000000\nsheet a.plist\nframe f.png 4x4 #000000\n"),
                 std::runtime_error);
}

TEST(Manifest, AFaultNamesItsLine) {
    // In order: a size without its height, a colour that is not hexadecimal, a frame before any
    // sheet, a repeated image name, two ranges of different lengths (3 and 2), and an unknown
    // shape. Where the second line is at fault the first is valid, which shows that lines are
    // counted from 1.
    const struct {
        const char* text;
        const char* fault;
    } cases[] = {
        {"image a.png 10x10 #ff0000\nimage b.png 10 #ff0000\n", "line 2"},
        {"image a.png 10x10 red\n", "line 1"},
        {"frame f.png 10x10 #ff0000\n", "line 1"},
        {"image a.png 10x10 #ff0000\nimage a.png 5x5 #00ff00\n", "line 2"},
        {"image x_{1-3}_{a-b}.png 10x10 #ff0000\n", "line 1"},
        {"image a.png 10x10 #ff0000 wavy\n", "line 1"},
    };
    for (const auto& c : cases) {
        try {
            assetgen::parseManifest(c.text);
            // Reached only if the faulty text was accepted. An exception of another type is not
            // caught here, and gtest reports it as a failure.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
        }
    }
}

TEST(Manifest, FramesArePackedWithoutOverlapWithinTheWidth) {
    std::vector<assetgen::Art> frames(30);
    // The widths repeat 40, 50, 60, 70 and add up to 1630, so at a width limit of 200 the frames
    // cannot fit in one row and the packer has to wrap.
    for (size_t i = 0; i < frames.size(); ++i)
        frames[i].width = 40 + static_cast<int>(i % 4) * 10, frames[i].height = 30;
    int w = 0, h = 0;
    // The places come back in the order of the frames, and w and h receive the size of the sheet.
    const auto places = assetgen::packFrames(frames, 200, 2, w, h);
    EXPECT_LE(w, 200);
    for (size_t i = 0; i < frames.size(); ++i) {
        EXPECT_LE(places[i].x + frames[i].width, w);
        EXPECT_LE(places[i].y + frames[i].height, h);
        for (size_t j = 0; j < i; ++j) {
            // Two frames are apart if one ends at or before the start of the other, across or
            // down. Touching edges are allowed. Comparing each frame with those before it covers
            // every pair once.
            const bool apart =
                places[i].x >= places[j].x + frames[j].width || places[j].x >= places[i].x + frames[i].width ||
                places[i].y >= places[j].y + frames[j].height || places[j].y >= places[i].y + frames[i].height;
            EXPECT_TRUE(apart) << i << " and " << j;
        }
    }
}

}  // namespace
