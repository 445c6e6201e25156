// The asset generator: draws the placeholder art of the manifest into the built asset folder (images as PNG or
// JPEG by their extension, sprite sheets as one PNG with its property list).
//
//   assetgen --manifest assets/manifest.txt --out build/test/assets --font RobotoCondensed-Bold.ttf
//            [--captions FILE] [--stamp FILE]
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "tools/assetgen/Manifest.h"

namespace {

using assetgen::Art;
using assetgen::Shape;

constexpr int kSheetMaxWidth = 1024;
constexpr int kSheetPadding = 2;
constexpr int kMaxCaptionSize = 32;
constexpr int kMinCaptionSize = 8;

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

Surface newSurface(int w, int h) {
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    if (!s) throw std::runtime_error(std::string("cannot make a surface: ") + SDL_GetError());
    SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    return s;
}

// The caption face, opened once per size.
class Fonts {
public:
    explicit Fonts(std::string path) : path_(std::move(path)) {}
    ~Fonts() {
        for (auto& [size, font] : fonts_) TTF_CloseFont(font);
    }
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;
    TTF_Font* at(int size) {
        TTF_Font*& font = fonts_[size];
        if (!font) font = TTF_OpenFont(path_.c_str(), size);
        if (!font) throw std::runtime_error(std::string("cannot open the caption font: ") + TTF_GetError());
        return font;
    }

private:
    std::string path_;
    std::map<int, TTF_Font*> fonts_;
};

void putPixel(SDL_Surface* s, int x, int y, SDL_Color c) {
    auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
}

SDL_Color edgeOf(SDL_Color c) {
    return {static_cast<Uint8>(c.r * 7 / 10), static_cast<Uint8>(c.g * 7 / 10), static_cast<Uint8>(c.b * 7 / 10),
            static_cast<Uint8>(std::max<int>(c.a, 160))};
}

// The art's shape in its colour, with a darker edge, at (ox, oy) of the surface.
void paintShape(SDL_Surface* s, const Art& art, int ox, int oy) {
    const SDL_Color fill{art.r, art.g, art.b, art.a};
    const SDL_Color edge = edgeOf(fill);
    const int w = art.width, h = art.height;
    const int line = std::clamp(std::min(w, h) / 16, 2, 4);
    const float rx = static_cast<float>(w) / 2, ry = static_cast<float>(h) / 2;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool rim = x < line || y < line || x >= w - line || y >= h - line;
            bool inside = true, onEdge = rim;
            if (art.shape == Shape::Round || art.shape == Shape::Ring) {
                const float dx = (static_cast<float>(x) + 0.5f - rx) / rx,
                            dy = (static_cast<float>(y) + 0.5f - ry) / ry;
                const float d = std::sqrt(dx * dx + dy * dy);
                inside = d <= 1;
                onEdge = d > 1 - static_cast<float>(line) / std::min(rx, ry);
            }
            if (!inside) continue;
            const bool outlineOnly = art.shape == Shape::Ring || art.shape == Shape::Border;
            if (onEdge) {
                putPixel(s, ox + x, oy + y, edge);
            } else if (!outlineOnly) {
                putPixel(s, ox + x, oy + y, fill);
            }
        }
    }
}

double contrast(const SDL_Color& a, const SDL_Color& b) {
    return assetgen::contrastRatio({a.r, a.g, a.b}, {b.r, b.g, b.b});
}

// A caption of one letter (an ASCII letter, or a two-byte one such as Ñ) names the art: it is drawn large.
bool oneLetter(const std::string& caption) {
    if (caption.size() == 1) return std::isalpha(static_cast<unsigned char>(caption[0])) != 0;
    return caption.size() == 2 && static_cast<unsigned char>(caption[0]) == 0xC3;
}

// The caption centred on the art, in the largest size up to kMaxCaptionSize (a lone letter: 60% of the height)
// that fits, in white or dark ink, whichever stands out more from the art; none when nothing fits.
// Where each caption went: "<name>\t<x> <y> <w> <h>\t#rrggbb\t<caption>", the box in the art's pixels from its
// top left (the tests read it to find the texts the art carries).
std::string captionLines;

std::string captionKey(const std::string& name) {
    const size_t slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

void paintCaption(SDL_Surface* s, const Art& art, int ox, int oy, Fonts& fonts) {
    if (art.caption.empty()) return;
    const SDL_Color fill{art.r, art.g, art.b, 255}, white{255, 255, 255, 255}, darkInk{32, 32, 32, 255};
    const SDL_Color ink = art.a > 96 && contrast(fill, white) > contrast(fill, darkInk) ? white : darkInk;
    const int largest =
        oneLetter(art.caption) ? art.height * 6 / 10 : std::min(kMaxCaptionSize, art.height * 6 / 10);
    for (int size = largest; size >= kMinCaptionSize; --size) {
        TTF_Font* font = fonts.at(size);
        int tw = 0, th = 0;
        TTF_SizeUTF8(font, art.caption.c_str(), &tw, &th);
        if (tw > art.width * 9 / 10 || th > art.height) continue;
        Surface text(TTF_RenderUTF8_Blended(font, art.caption.c_str(), ink));
        if (!text) return;
        SDL_Rect at{ox + (art.width - text->w) / 2, oy + (art.height - text->h) / 2, text->w, text->h};
        SDL_SetSurfaceBlendMode(text.get(), SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(text.get(), nullptr, s, &at);
        char line[128];
        std::snprintf(line, sizeof line, "\t%d %d %d %d\t#%02x%02x%02x\t", at.x - ox, at.y - oy, at.w, at.h, ink.r,
                      ink.g, ink.b);
        captionLines += captionKey(art.name) + line + art.caption + "\n";
        return;
    }
}

void paint(SDL_Surface* s, const Art& art, int ox, int oy, Fonts& fonts) {
    paintShape(s, art, ox, oy);
    paintCaption(s, art, ox, oy, fonts);
}

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

void save(SDL_Surface* s, const std::filesystem::path& path) {
    std::filesystem::create_directories(path.parent_path());
    const std::string name = path.string();
    int result = 0;
    if (endsWith(name, ".jpg")) {
        // JPEG has no alpha: the art over black.
        Surface opaque = newSurface(s->w, s->h);
        SDL_FillRect(opaque.get(), nullptr, SDL_MapRGBA(opaque->format, 0, 0, 0, 255));
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(s, nullptr, opaque.get(), nullptr);
        result = IMG_SaveJPG(opaque.get(), name.c_str(), 90);
    } else {
        result = IMG_SavePNG(s, name.c_str());
    }
    if (result != 0) throw std::runtime_error("cannot write " + name + ": " + SDL_GetError());
}

void writeText(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

int usage(const char* self) {
    std::fprintf(stderr, "usage: %s --manifest FILE --out DIR --font TTF [--captions FILE] [--stamp FILE]\n", self);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string manifestPath, out, font, stamp, captions;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--manifest") {
            manifestPath = argv[i + 1];
        } else if (arg == "--out") {
            out = argv[i + 1];
        } else if (arg == "--font") {
            font = argv[i + 1];
        } else if (arg == "--captions") {
            captions = argv[i + 1];
        } else if (arg == "--stamp") {
            stamp = argv[i + 1];
        } else {
            return usage(argv[0]);
        }
    }
    if (manifestPath.empty() || out.empty() || font.empty() || argc % 2 == 0) return usage(argv[0]);
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "assetgen: %s\n", TTF_GetError());
        return 1;
    }
    int written = 0;
    try {
        const assetgen::Manifest manifest = assetgen::readManifest(manifestPath);
        Fonts fonts(font);
        const std::filesystem::path root(out);
        for (const Art& art : manifest.images) {
            Surface s = newSurface(art.width, art.height);
            paint(s.get(), art, 0, 0, fonts);
            save(s.get(), root / art.name);
            ++written;
        }
        for (const assetgen::Sheet& sheet : manifest.sheets) {
            int w = 0, h = 0;
            const auto places = assetgen::packFrames(sheet.frames, kSheetMaxWidth, kSheetPadding, w, h);
            Surface s = newSurface(w, h);
            for (size_t i = 0; i < sheet.frames.size(); ++i)
                paint(s.get(), sheet.frames[i], places[i].x, places[i].y, fonts);
            save(s.get(), root / sheet.image);
            writeText(root / sheet.plist, assetgen::sheetPropertyList(sheet, places));
            written += 2;
        }
        if (!captions.empty()) writeText(captions, captionLines);
        if (!stamp.empty()) writeText(stamp, std::to_string(written) + " files\n");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        TTF_Quit();
        return 1;
    }
    TTF_Quit();
    std::printf("assetgen: %d files in %s\n", written, out.c_str());
    return 0;
}
