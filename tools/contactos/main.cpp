// The contact sheet of a test run: every screenshot the tests saved, a quarter of its size, its name under it,
// in the order of the names, on one PNG.
//
//   contactos --dir build/test/test-output --out build/test/test-output/hoja_de_contactos.png --font TTF
//
// Screenshots of failures (the folder "fallos") and the sheet itself are left out.
#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kColumns = 10;
constexpr double kThumbWidth = 120, kThumbHeight = 200;
// The height leaves room for three lines of name under the picture: baselines fall at 213, 226 and
// 239 from the top of the cell, which ends at 246. Changing the text size or the thumbnail height
// means revisiting this sum and the three-line limit in lines().
constexpr double kCellWidth = 144, kCellHeight = 246, kMargin = 12;
constexpr double kNameSize = 11;

// The name split into lines that fit the cell (at '_', '.' or '/', else anywhere).
std::vector<std::string> lines(cairo_t* cr, const std::string& name) {
    std::vector<std::string> out;
    std::string line;
    for (char c : name) {
        line += c;
        cairo_text_extents_t e;
        cairo_text_extents(cr, line.c_str(), &e);
        // Measured with the font currently set on cr. The 8 units held back leave at least 4 on
        // each side once the line is centred.
        if (e.x_advance > kCellWidth - 8) {
            // The search starts one before the last character, the one that overflowed, so a cut
            // always leaves something for the next line.
            const size_t cut = line.find_last_of("_./", line.size() - 2);
            // A separator in the first half is ignored, as it would leave a very short line. With
            // 20 characters, a separator at index 12 gives a line of 13 that keeps it at the end;
            // one at index 8 gives a plain cut after 19.
            const size_t at = cut == std::string::npos || cut < line.size() / 2 ? line.size() - 1 : cut + 1;
            out.push_back(line.substr(0, at));
            line = line.substr(at);
        }
    }
    if (!line.empty()) out.push_back(line);
    if (out.size() > 3) out.resize(3);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    std::string dir, out, font;
    // Options come in pairs, so a last option without its value is not read and its variable stays
    // empty, which leads to the usage message.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--dir") dir = argv[i + 1];
        if (arg == "--out") out = argv[i + 1];
        if (arg == "--font") font = argv[i + 1];
    }
    if (dir.empty() || out.empty() || font.empty()) {
        std::fprintf(stderr, "usage: %s --dir DIR --out FILE.png --font TTF\n", argv[0]);
        return 2;
    }
    namespace fs = std::filesystem;
    std::vector<fs::path> shots;
    std::error_code error;
    if (fs::is_directory(dir, error))
        for (const auto& entry : fs::recursive_directory_iterator(dir, error)) {
            const fs::path rel = fs::relative(entry.path(), dir, error);
            if (!entry.is_regular_file() || entry.path().extension() != ".png") continue;
            // Only the first folder below dir is compared with "fallos"; a folder of that name
            // deeper down is still included.
            if (*rel.begin() == "fallos" || fs::absolute(entry.path()) == fs::absolute(out)) continue;
            shots.push_back(entry.path());
        }
    // Directory iteration has no specified order, so the sort is what keeps the sheet the same
    // between runs.
    std::sort(shots.begin(), shots.end(), [&](const fs::path& a, const fs::path& b) {
        return fs::relative(a, dir, error).string() < fs::relative(b, dir, error).string();
    });

    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, font.c_str(), 0, &face) != 0) {
        std::fprintf(stderr, "contactos: cannot open the font %s\n", font.c_str());
        return 1;
    }
    // Division rounded up: 23 shots give 32 / 10 = 3 rows. With no shots the minimum of one row
    // still yields a valid, empty sheet.
    const int rows = std::max<int>(1, (static_cast<int>(shots.size()) + kColumns - 1) / kColumns);
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(kColumns * kCellWidth + 2 * kMargin),
                                                        static_cast<int>(rows * kCellHeight + 2 * kMargin));
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.16, 0.17, 0.2);
    cairo_paint(cr);
    cairo_font_face_t* names = cairo_ft_font_face_create_for_ft_face(face, 0);
    // Face and size must be set before the loop, because lines() measures with them.
    cairo_set_font_face(cr, names);
    cairo_set_font_size(cr, kNameSize);
    for (size_t i = 0; i < shots.size(); ++i) {
        const double x = kMargin + static_cast<double>(i % kColumns) * kCellWidth;
        const double y = kMargin + static_cast<double>(i / kColumns) * kCellHeight;
        cairo_surface_t* shot = cairo_image_surface_create_from_png(shots[i].c_str());
        // A PNG that cannot be read leaves its picture area blank, but its name is still written.
        if (cairo_surface_status(shot) == CAIRO_STATUS_SUCCESS) {
            const double w = cairo_image_surface_get_width(shot), h = cairo_image_surface_get_height(shot);
            // The smaller ratio keeps the proportions and fits both limits: 480x800 gives 0.25,
            // while 800x480 gives 0.15 and a picture of 120x72.
            const double k = std::min(kThumbWidth / w, kThumbHeight / h);
            cairo_save(cr);
            // Moving before scaling keeps the offset in sheet units.
            cairo_translate(cr, x + (kCellWidth - w * k) / 2, y);
            cairo_scale(cr, k, k);
            cairo_set_source_surface(cr, shot, 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        cairo_surface_destroy(shot);
        // Needed for each shot, since cairo_restore brings back the colour in force before the
        // picture.
        cairo_set_source_rgb(cr, 0.92, 0.93, 0.95);
        std::string name = fs::relative(shots[i], dir, error).replace_extension().string();
        // Counted from the full thumbnail height, not the drawn one, so names line up across a
        // row.
        double ly = y + kThumbHeight + 13;
        for (const std::string& line : lines(cr, name)) {
            cairo_text_extents_t e;
            cairo_text_extents(cr, line.c_str(), &e);
            cairo_move_to(cr, x + (kCellWidth - e.x_advance) / 2, ly);
            cairo_show_text(cr, line.c_str());
            ly += kNameSize + 2;
        }
    }
    cairo_destroy(cr);
    const bool saved = cairo_surface_write_to_png(sheet, out.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(sheet);
    if (!saved) {
        std::fprintf(stderr, "contactos: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("contactos: %zu screenshots in %s\n", shots.size(), out.c_str());
    return 0;
}
