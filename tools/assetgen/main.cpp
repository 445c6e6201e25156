// The asset generator: draws the art of the manifest with cairo into the built asset folder (images as PNG or
// JPEG by their extension, sprite sheets as one PNG with its property list), in one style: rounded shapes lit from
// above, pictograms from an icon font, captions in the game's bold face in whichever ink reads best on the art.
//
//   assetgen --manifest assets/manifest.txt --out build/test/assets --font RobotoCondensed-Bold.ttf
//            --icons forkawesome-webfont.ttf [--captions FILE] [--stamp FILE]
//
// --captions writes, per caption, "<name>\t<x> <y> <w> <h>\t#rrggbb\t<text>": the box of its ink in the art's
// pixels from its top left and its colour (the tests read the texts the art carries from it).
#include <SDL.h>
#include <SDL_image.h>
#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/assetgen/Manifest.h"

namespace {

using assetgen::Art;
using assetgen::Rgba;
using assetgen::Shape;

constexpr int kSheetMaxWidth = 1024;
constexpr int kSheetPadding = 2;
constexpr int kMaxCaptionSize = 32;
constexpr int kMinCaptionSize = 8;
constexpr double kMinContrast = 3.0;
constexpr double kPi = std::numbers::pi;

// ---- colours

struct Colour {
    double r = 0, g = 0, b = 0, a = 1;
};

Colour of(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    return {r / 255.0, g / 255.0, b / 255.0, a / 255.0};
}
Colour of(const Art& art) {
    return of(art.r, art.g, art.b, art.a);
}
Colour of(const Rgba& c) {
    return of(c.r, c.g, c.b, c.a);
}
// Lighter (k > 1, towards white) or darker (k < 1).
Colour shade(Colour c, double k) {
    auto f = [k](double v) { return k >= 1 ? v + (1 - v) * (k - 1) : v * k; };
    return {f(c.r), f(c.g), f(c.b), c.a};
}
Colour withAlpha(Colour c, double a) {
    c.a = a;
    return c;
}
void set(cairo_t* cr, Colour c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

// ---- fonts

class Face {
public:
    Face(FT_Library library, const std::string& path) {
        if (FT_New_Face(library, path.c_str(), 0, &ft_) != 0) throw std::runtime_error("cannot open the font " + path);
        face_ = cairo_ft_font_face_create_for_ft_face(ft_, 0);
        // cairo keeps the face while its caches hold it, and lets it go with its last use.
        static cairo_user_data_key_t key;
        cairo_font_face_set_user_data(face_, &key, ft_, [](void* f) { FT_Done_Face(static_cast<FT_Face>(f)); });
    }
    ~Face() { cairo_font_face_destroy(face_); }
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;
    cairo_font_face_t* cairo() const { return face_; }
    bool has(unsigned codepoint) const { return FT_Get_Char_Index(ft_, codepoint) != 0; }

private:
    FT_Face ft_ = nullptr;
    cairo_font_face_t* face_ = nullptr;
};

struct Fonts {
    Face* text;
    Face* icons;
};

// The pictograms by name: their code points in the icon font.
const std::map<std::string, unsigned>& pictograms() {
    static const std::map<std::string, unsigned> all = {
        {"back", 0xf053},      {"forward", 0xf054},  {"refresh", 0xf021},    {"options", 0xf0c9},
        {"chat", 0xf086},      {"comment", 0xf075},  {"facebook", 0xf09a},   {"twitter", 0xf099},
        {"share", 0xf1e0},     {"settings", 0xf013}, {"statistics", 0xf080}, {"ranking", 0xf091},
        {"add-friend", 0xf234}, {"rival", 0xf235},   {"friends", 0xf0c0},    {"user", 0xf007},
        {"guest", 0xf21b},     {"delete", 0xf1f8},   {"close", 0xf00d},      {"check", 0xf00c},
        {"bell", 0xf0f3},      {"bell-off", 0xf1f6}, {"sound-on", 0xf028},   {"sound-off", 0xf026},
        {"search", 0xf002},    {"random", 0xf074},   {"play", 0xf04b},       {"replay", 0xf01e},
        {"sign-in", 0xf090},   {"sign-out", 0xf08b}, {"gamepad", 0xf11b},    {"star", 0xf005},
        {"plus", 0xf067},      {"hourglass", 0xf252}, {"keyboard", 0xf11c},  {"arrows", 0xf047},
        {"link", 0xf0c1},      {"exchange", 0xf0ec}, {"question", 0xf128},   {"unplugged", 0xf127},
        {"trophy", 0xf091},    {"picture", 0xf03e},  {"clock", 0xf017},      {"mute", 0xf1f6},
        {"backspace", 0xf060}, {"lightbulb", 0xf0eb}, {"thumbs-down", 0xf165}, {"handshake", 0xf2b5},
        {"circle-o", 0xf10c},  {"envelope", 0xf0e0}, {"flag", 0xf024},       {"warning", 0xf071},
    };
    return all;
}

std::string utf8Of(unsigned cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

// ---- shapes

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

// A vertical light-to-shade gradient of `c` over y0..y1.
void fillLit(cairo_t* cr, Colour c, double y0, double y1, double light = 1.18, double dark = 0.82) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    const Colour top = shade(c, light), bottom = shade(c, dark);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

// A small deterministic generator, seeded by the art's name, for textures.
struct Random {
    explicit Random(const std::string& seed) {
        for (char c : seed) state = state * 131 + static_cast<unsigned char>(c);
    }
    double next() {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>((state >> 33) & 0xFFFFFF) / static_cast<double>(0x1000000);
    }
    uint64_t state = 88172645463325252ull;
};

void drawPictogram(cairo_t* cr, const Fonts& fonts, const std::string& name, double cx, double cy, double size,
                   Colour ink, bool withShadow = true) {
    const auto it = pictograms().find(name);
    if (it == pictograms().end()) throw std::runtime_error("unknown pictogram " + name);
    if (!fonts.icons->has(it->second)) throw std::runtime_error("the icon font has no pictogram " + name);
    const std::string glyph = utf8Of(it->second);
    cairo_set_font_face(cr, fonts.icons->cairo());
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, glyph.c_str(), &e);
    const double x = cx - e.width / 2 - e.x_bearing, y = cy - e.height / 2 - e.y_bearing;
    if (withShadow) {
        set(cr, of(0, 0, 0, 70));
        cairo_move_to(cr, x + 1, y + 1.5);
        cairo_show_text(cr, glyph.c_str());
    }
    set(cr, ink);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, glyph.c_str());
}

// A disc with light from above, a rim and a shine.
void drawDisc(cairo_t* cr, Colour c, double cx, double cy, double radius) {
    // Drop shadow.
    cairo_arc(cr, cx, cy + radius * 0.06, radius, 0, 2 * kPi);
    set(cr, of(0, 0, 0, 60));
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, radius * 0.97, 0, 2 * kPi);
    fillLit(cr, c, cy - radius, cy + radius, 1.12, 0.78);
    cairo_set_line_width(cr, std::max(1.5, radius * 0.07));
    set(cr, shade(c, 0.62));
    cairo_stroke(cr);
    // Shine on the upper half.
    cairo_save(cr);
    cairo_translate(cr, cx, cy - radius * 0.42);
    cairo_scale(cr, radius * 0.62, radius * 0.36);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    set(cr, of(255, 255, 255, 34));
    cairo_fill(cr);
}

void drawButton(cairo_t* cr, Colour c, double w, double h) {
    const double r = std::min(h * 0.32, 22.0);
    const double depth = std::max(2.0, h * 0.07);
    roundedRect(cr, 1, 1 + depth, w - 2, h - 2 - depth, r);
    set(cr, shade(c, 0.55));
    cairo_fill(cr);
    roundedRect(cr, 1, 1, w - 2, h - 2 - depth, r);
    fillLit(cr, c, 1, h - depth, 1.12, 0.9);
    cairo_set_line_width(cr, 1.5);
    set(cr, shade(c, 0.68));
    cairo_stroke(cr);
    // Gloss on the top half.
    roundedRect(cr, 5, 4, w - 10, (h - depth) * 0.42, r * 0.8);
    set(cr, of(255, 255, 255, 38));
    cairo_fill(cr);
}

void drawPanel(cairo_t* cr, Colour c, double w, double h) {
    const double r = std::min({18.0, w / 6, h / 6});
    roundedRect(cr, 1.5, 1.5, w - 3, h - 3, r);
    fillLit(cr, c, 0, h, 1.08, 0.92);
    cairo_set_line_width(cr, 3);
    set(cr, shade(c, c.r + c.g + c.b > 2.2 ? 0.78 : 1.35));
    cairo_stroke(cr);
    roundedRect(cr, 5, 5, w - 10, h - 10, std::max(2.0, r - 4));
    cairo_set_line_width(cr, 1);
    set(cr, of(255, 255, 255, 40));
    cairo_stroke(cr);
}

void drawTile(cairo_t* cr, Colour c, double w, double h) {
    const double r = std::min(w, h) * 0.16, depth = std::max(3.0, h * 0.08);
    roundedRect(cr, 1, 1 + depth, w - 2, h - 2 - depth, r);
    set(cr, shade(c, 0.6));
    cairo_fill(cr);
    roundedRect(cr, 1, 1, w - 2, h - 2 - depth, r);
    fillLit(cr, c, 1, h - depth, 1.06, 0.9);
    cairo_set_line_width(cr, 1.2);
    set(cr, shade(c, 0.7));
    cairo_stroke(cr);
    roundedRect(cr, 4, 3, w - 8, (h - depth) * 0.3, r * 0.7);
    set(cr, of(255, 255, 255, 60));
    cairo_fill(cr);
}

void drawBar(cairo_t* cr, Colour c, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    fillLit(cr, c, 0, h, 1.15, 0.85);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, w, std::max(1.0, h * 0.06));
    set(cr, of(255, 255, 255, 50));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, h - std::max(1.0, h * 0.06), w, std::max(1.0, h * 0.06));
    set(cr, shade(c, 0.6));
    cairo_fill(cr);
}

// A background: a deep gradient, soft rings and a fine diagonal weave.
void drawTexture(cairo_t* cr, Colour c, double w, double h, const std::string& seed) {
    cairo_rectangle(cr, 0, 0, w, h);
    fillLit(cr, c, 0, h, 1.1, 0.8);
    cairo_new_path(cr);
    Random random(seed);
    for (int i = 0; i < 26; ++i) {
        const double x = random.next() * w, y = random.next() * h, r = 12 + random.next() * std::min(w, h) * 0.16;
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        set(cr, withAlpha(shade(c, random.next() > 0.5 ? 1.25 : 0.8), 0.10));
        cairo_fill(cr);
    }
    cairo_set_line_width(cr, 1);
    set(cr, withAlpha(shade(c, 1.3), 0.05));
    for (double d = -h; d < w; d += 14) {
        cairo_move_to(cr, d, 0);
        cairo_line_to(cr, d + h, h);
    }
    cairo_stroke(cr);
}

void drawBalloons(cairo_t* cr, int count, double w, double h) {
    static const Colour colours[] = {of(231, 76, 60), of(241, 196, 15), of(46, 204, 113), of(52, 152, 219),
                                     of(155, 89, 182)};
    const double knotX = w / 2, knotY = h * 0.97;
    // Where each balloon floats, by how many are left.
    const double spots[5][2] = {{0.5, 0.22}, {0.25, 0.3}, {0.75, 0.3}, {0.33, 0.52}, {0.67, 0.52}};
    const double rx = w * 0.17, ry = h * 0.13;
    for (int i = count - 1; i >= 0; --i) {
        const double x = spots[i][0] * w, y = spots[i][1] * h;
        cairo_move_to(cr, x, y + ry);
        cairo_curve_to(cr, x - 8, y + ry + (knotY - y) * 0.4, knotX + 6, knotY - 40, knotX, knotY);
        cairo_set_line_width(cr, 1.5);
        set(cr, of(236, 240, 241, 230));
        cairo_stroke(cr);
        const Colour c = colours[i % 5];
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        fillLit(cr, c, y - ry, y + ry, 1.25, 0.75);
        cairo_set_line_width(cr, 1.5);
        set(cr, shade(c, 0.6));
        cairo_stroke(cr);
        // The knot, and the shine.
        cairo_move_to(cr, x, y + ry - 1);
        cairo_line_to(cr, x - 5, y + ry + 7);
        cairo_line_to(cr, x + 5, y + ry + 7);
        cairo_close_path(cr);
        set(cr, shade(c, 0.7));
        cairo_fill(cr);
        cairo_save(cr);
        cairo_translate(cr, x - rx * 0.38, y - ry * 0.4);
        cairo_rotate(cr, -0.5);
        cairo_scale(cr, rx * 0.22, ry * 0.32);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        set(cr, of(255, 255, 255, 110));
        cairo_fill(cr);
    }
    if (count == 0) {
        // Loose strings of the balloons that burst.
        for (int i = 0; i < 3; ++i) {
            const double x = w * (0.35 + 0.15 * i);
            cairo_move_to(cr, x, h * 0.55);
            cairo_curve_to(cr, x - 10, h * 0.7, knotX + 8, h * 0.85, knotX, knotY);
        }
        cairo_set_line_width(cr, 1.5);
        set(cr, of(236, 240, 241, 230));
        cairo_stroke(cr);
    }
    cairo_arc(cr, knotX, knotY, 3, 0, 2 * kPi);
    set(cr, of(236, 240, 241));
    cairo_fill(cr);
}

void drawAvatar(cairo_t* cr, Colour c, double w, double h) {
    const double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 2;
    drawDisc(cr, c, cx, cy, r);
    cairo_save(cr);
    cairo_arc(cr, cx, cy, r * 0.92, 0, 2 * kPi);
    cairo_clip(cr);
    set(cr, of(255, 255, 255, 225));
    cairo_arc(cr, cx, cy - r * 0.22, r * 0.34, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy + r * 0.78);
    cairo_scale(cr, r * 0.66, r * 0.55);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

void drawRing(cairo_t* cr, Colour c, double w, double h) {
    const double r = std::min(w, h) / 2 - 3;
    cairo_arc(cr, w / 2, h / 2, r, 0, 2 * kPi);
    cairo_set_line_width(cr, 4);
    set(cr, c);
    cairo_stroke(cr);
    cairo_arc(cr, w / 2, h / 2, r - 2.5, 0, 2 * kPi);
    cairo_set_line_width(cr, 1);
    set(cr, of(0, 0, 0, 60));
    cairo_stroke(cr);
}

// One step of the loading wheel: twelve dots, the lit one going round.
void drawSpinner(cairo_t* cr, Colour c, double w, double h, int step) {
    const double cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.36;
    for (int i = 0; i < 12; ++i) {
        const double angle = 2 * kPi * i / 12 - kPi / 2;
        const int behind = ((step - 1) - i + 24) % 12;
        cairo_arc(cr, cx + r * std::cos(angle), cy + r * std::sin(angle), std::min(w, h) * (0.085 - behind * 0.004),
                  0, 2 * kPi);
        set(cr, withAlpha(c, std::max(0.18, 1.0 - behind * 0.08)));
        cairo_fill(cr);
    }
}

// One step of a burst: a star of rays that grows and fades.
void drawBurst(cairo_t* cr, Colour c, double w, double h, int step) {
    const double t = std::clamp(step / 9.0, 0.1, 1.0);
    const double cx = w / 2, cy = h / 2, outer = std::min(w, h) / 2 * (0.35 + 0.65 * t), inner = outer * 0.45;
    for (int i = 0; i < 20; ++i) {
        const double angle = kPi * i / 10;
        const double r = i % 2 ? inner : outer;
        const double x = cx + r * std::cos(angle), y = cy + r * std::sin(angle);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    set(cr, withAlpha(c, 1.0 - t * 0.7));
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, inner * 0.6, 0, 2 * kPi);
    set(cr, of(255, 255, 255, static_cast<uint8_t>(200 * (1 - t) + 30)));
    cairo_fill(cr);
}

void drawShape(cairo_t* cr, const Art& art, const Fonts& fonts) {
    const bool inset = art.inset.w > 0;
    if (inset) cairo_translate(cr, art.inset.x, art.inset.y);
    const double w = inset ? art.inset.w : art.width, h = inset ? art.inset.h : art.height;
    const Colour c = of(art);
    switch (art.shape) {
        case Shape::Flat:
            cairo_rectangle(cr, 0, 0, w, h);
            set(cr, c);
            cairo_fill(cr);
            break;
        case Shape::Rect:
        case Shape::Border: {
            cairo_rectangle(cr, 0, 0, w, h);
            if (art.shape == Shape::Rect) {
                set(cr, c);
                cairo_fill_preserve(cr);
            }
            cairo_set_line_width(cr, std::clamp(std::min(w, h) / 16, 2.0, 4.0));
            set(cr, shade(c, 0.75));
            cairo_stroke(cr);
            break;
        }
        case Shape::Round:
            drawDisc(cr, c, w / 2, h / 2, std::min(w, h) / 2 - 2);
            break;
        case Shape::Ring:
            drawRing(cr, c, w, h);
            break;
        case Shape::Button:
            drawButton(cr, c, w, h);
            break;
        case Shape::Panel:
        case Shape::Picture:
            drawPanel(cr, c, w, h);
            break;
        case Shape::Tile:
            drawTile(cr, c, w, h);
            break;
        case Shape::Balloon:
            drawBalloons(cr, art.count, w, h);
            break;
        case Shape::Avatar:
            drawAvatar(cr, c, w, h);
            break;
        case Shape::Texture:
            drawTexture(cr, c, w, h, art.name);
            break;
        case Shape::Bar:
            drawBar(cr, c, w, h);
            break;
        case Shape::Spinner:
            drawSpinner(cr, c, w, h, art.frame);
            break;
        case Shape::Burst:
            drawBurst(cr, c, w, h, art.frame);
            break;
    }
    cairo_new_path(cr);
    for (const assetgen::Area& area : art.areas) {
        roundedRect(cr, area.box.x, area.box.y, area.box.w, area.box.h, std::min(10, area.box.h / 3));
        set(cr, of(area.colour));
        cairo_fill(cr);
    }
    if (!art.icon.empty()) {
        // On a disc the pictogram takes its middle; on a picture, the upper part (captions go below it).
        const bool disc = art.shape == Shape::Round;
        const double size = disc ? std::min(w, h) * 0.5 : std::min(w, h) * 0.55;
        const double cy = art.shape == Shape::Picture && !art.captions.empty() ? h * 0.4 : h / 2;
        drawPictogram(cr, fonts, art.icon, w / 2, cy, size,
                      art.shape == Shape::Flat || art.a < 128 ? shade(c, 0.5) : of(255, 255, 255));
    }
}

// ---- captions

double luminance(double r, double g, double b) {
    auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}
double contrastOf(double la, double lb) {
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The luminances of the art's opaque pixels under a box (at (ox, oy) of the surface).
std::vector<double> luminancesUnder(cairo_surface_t* s, int ox, int oy, const assetgen::Box& box) {
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s), sw = cairo_image_surface_get_width(s),
              sh = cairo_image_surface_get_height(s);
    std::vector<double> out;
    for (int y = oy + box.y; y < oy + box.y + box.h; ++y)
        for (int x = ox + box.x; x < ox + box.x + box.w; ++x) {
            if (x < 0 || y < 0 || x >= sw || y >= sh) continue;
            uint32_t p;
            std::memcpy(&p, data + y * stride + x * 4, 4);
            const double a = ((p >> 24) & 0xFF) / 255.0;
            if (a < 0.5) continue;
            out.push_back(luminance(((p >> 16) & 0xFF) / 255.0 / a, ((p >> 8) & 0xFF) / 255.0 / a,
                                    (p & 0xFF) / 255.0 / a));
        }
    return out;
}

// The caption in the largest size that fits its box, in white or dark ink, whichever stands out more from the
// art beneath it; a caption that cannot stand out by 3:1 stops the generator.
std::string paintCaption(cairo_t* cr, cairo_surface_t* s, const Art& art, const assetgen::Caption& caption, int ox,
                         int oy, const Fonts& fonts, const std::string& key) {
    assetgen::Box box = caption.box;
    if (box.w == 0) box = art.inset.w > 0 ? art.inset : assetgen::Box{0, 0, art.width, art.height};
    const bool oneLetter = caption.text.size() <= 2;
    int largest = caption.size ? caption.size
                               : (oneLetter ? box.h * 6 / 10 : std::min(kMaxCaptionSize, box.h * 6 / 10));
    cairo_set_font_face(cr, fonts.text->cairo());
    for (int size = largest; size >= kMinCaptionSize; --size) {
        cairo_set_font_size(cr, size);
        cairo_text_extents_t e;
        cairo_text_extents(cr, caption.text.c_str(), &e);
        if (e.width > box.w * 0.92 || e.height > box.h * 0.92) continue;
        const double x = box.x + (box.w - e.width) / 2 - e.x_bearing, y = box.y + (box.h - e.height) / 2 - e.y_bearing;
        const assetgen::Box ink{static_cast<int>(std::floor(x + e.x_bearing)) - 1,
                                static_cast<int>(std::floor(y + e.y_bearing)) - 1, static_cast<int>(e.width) + 3,
                                static_cast<int>(e.height) + 3};
        Colour colour = of(255, 255, 255);
        std::vector<double> under = luminancesUnder(s, ox, oy, ink);
        std::sort(under.begin(), under.end());
        // The darker and the lighter fifth of what lies beneath the letters (a shine or a rim aside).
        const double dark = under.empty() ? 0 : under[under.size() / 5];
        const double light = under.empty() ? 1 : under[under.size() * 4 / 5];
        const double onWhite = contrastOf(1, light), onDark = contrastOf(luminance(0.12, 0.12, 0.14), dark);
        if (caption.hasInk) {
            colour = of(caption.ink);
        } else if (onDark > onWhite) {
            colour = of(31, 31, 36);
        }
        const double lInk = luminance(colour.r, colour.g, colour.b);
        const double worst = std::min(contrastOf(lInk, dark), contrastOf(lInk, light));
        if (!under.empty() && worst < kMinContrast)
            throw std::runtime_error(art.name + ": the caption \"" + caption.text + "\" stands out by " +
                                     std::to_string(worst) + ":1 only");
        set(cr, colour);
        cairo_move_to(cr, ox + x, oy + y);
        cairo_show_text(cr, caption.text.c_str());
        char line[160];
        std::snprintf(line, sizeof line, "\t%d %d %d %d\t#%02x%02x%02x\t", ink.x, ink.y, ink.w, ink.h,
                      static_cast<int>(std::lround(colour.r * 255)), static_cast<int>(std::lround(colour.g * 255)),
                      static_cast<int>(std::lround(colour.b * 255)));
        return key + line + caption.text + "\n";
    }
    throw std::runtime_error(art.name + ": the caption \"" + caption.text + "\" does not fit");
}

std::string captionKey(const std::string& name) {
    const size_t slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

// Draws the art at (ox, oy) of the surface; its caption lines.
std::string paint(cairo_surface_t* s, const Art& art, int ox, int oy, const Fonts& fonts) {
    cairo_t* cr = cairo_create(s);
    cairo_rectangle(cr, ox, oy, art.width, art.height);
    cairo_clip(cr);
    cairo_translate(cr, ox, oy);
    drawShape(cr, art, fonts);
    cairo_identity_matrix(cr);
    std::string lines;
    for (const assetgen::Caption& caption : art.captions)
        lines += paintCaption(cr, s, art, caption, ox, oy, fonts, captionKey(art.name));
    cairo_destroy(cr);
    return lines;
}

// ---- files

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

void save(cairo_surface_t* s, const std::filesystem::path& path) {
    std::filesystem::create_directories(path.parent_path());
    const std::string name = path.string();
    if (!endsWith(name, ".jpg")) {
        if (cairo_surface_write_to_png(s, name.c_str()) != CAIRO_STATUS_SUCCESS)
            throw std::runtime_error("cannot write " + name);
        return;
    }
    // JPEG has no alpha: the art over black, through SDL_image.
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!rgb) throw std::runtime_error(std::string("cannot make a surface: ") + SDL_GetError());
    const unsigned char* data = cairo_image_surface_get_data(s);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t p;
            std::memcpy(&p, data + y * cairo_image_surface_get_stride(s) + x * 4, 4);
            auto* out = static_cast<uint8_t*>(rgb->pixels) + y * rgb->pitch + x * 4;
            out[0] = (p >> 16) & 0xFF, out[1] = (p >> 8) & 0xFF, out[2] = p & 0xFF, out[3] = 255;
        }
    const int result = IMG_SaveJPG(rgb, name.c_str(), 92);
    SDL_FreeSurface(rgb);
    if (result != 0) throw std::runtime_error("cannot write " + name + ": " + SDL_GetError());
}

void writeText(const std::filesystem::path& path, const std::string& text) {
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

cairo_surface_t* newSurface(int w, int h) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot make a surface");
    return s;
}

int usage(const char* self) {
    std::fprintf(stderr, "usage: %s --manifest FILE --out DIR --font TTF --icons TTF [--captions FILE] [--stamp FILE]\n",
                 self);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string manifestPath, out, font, icons, stamp, captions;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--manifest") {
            manifestPath = argv[i + 1];
        } else if (arg == "--out") {
            out = argv[i + 1];
        } else if (arg == "--font") {
            font = argv[i + 1];
        } else if (arg == "--icons") {
            icons = argv[i + 1];
        } else if (arg == "--captions") {
            captions = argv[i + 1];
        } else if (arg == "--stamp") {
            stamp = argv[i + 1];
        } else {
            return usage(argv[0]);
        }
    }
    if (manifestPath.empty() || out.empty() || font.empty() || icons.empty() || argc % 2 == 0) return usage(argv[0]);
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        std::fprintf(stderr, "assetgen: cannot start FreeType\n");
        return 1;
    }
    int written = 0;
    int status = 0;
    try {
        const assetgen::Manifest manifest = assetgen::readManifest(manifestPath);
        Face text(library, font), pictogramFace(library, icons);
        const Fonts fonts{&text, &pictogramFace};
        std::string captionLines;
        const std::filesystem::path root(out);
        for (const Art& art : manifest.images) {
            cairo_surface_t* s = newSurface(art.width, art.height);
            captionLines += paint(s, art, 0, 0, fonts);
            save(s, root / art.name);
            cairo_surface_destroy(s);
            ++written;
        }
        for (const assetgen::Sheet& sheet : manifest.sheets) {
            int w = 0, h = 0;
            const auto places = assetgen::packFrames(sheet.frames, kSheetMaxWidth, kSheetPadding, w, h);
            cairo_surface_t* s = newSurface(w, h);
            for (size_t i = 0; i < sheet.frames.size(); ++i)
                captionLines += paint(s, sheet.frames[i], places[i].x, places[i].y, fonts);
            save(s, root / sheet.image);
            cairo_surface_destroy(s);
            writeText(root / sheet.plist, assetgen::sheetPropertyList(sheet, places));
            written += 2;
        }
        if (!captions.empty()) writeText(captions, captionLines);
        if (!stamp.empty()) writeText(stamp, std::to_string(written) + " files\n");
        std::printf("assetgen: %d files in %s\n", written, out.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        status = 1;
    }
    FT_Done_FreeType(library);
    return status;
}
