// Reading the manifest, packing sheets and writing their property lists.
#include "tools/assetgen/Manifest.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace assetgen {

namespace {

// Reads the text manifest of images and sprite sheets, places a sheet's frames and writes its
// property list. A manifest line passes through expand, which fills its ranges, then tokens, which
// cuts it into words, then readArt or the sheet branch of parseManifest, which build the result.
// The helpers throw std::runtime_error or let std::stoi throw, and parseManifest adds the line
// number. For a sheet, packFrames must run before sheetPropertyList, which reads the places by
// frame index. contrastRatio stands apart and compares two colours.
struct Range {
    size_t begin = 0, end = 0;  // the braces in the line
    std::vector<std::string> values;
};

// Both ends are included: a to c gives a, b, c, and 8 to 11 gives 8, 9, 10, 11. Numbers are
// written back without leading zeros, so 01 to 03 gives 1, 2, 3. A letter paired with a number
// falls through to std::stoi, which throws.
std::vector<std::string> rangeValues(const std::string& from, const std::string& to) {
    std::vector<std::string> values;
    const bool letters = from.size() == 1 && to.size() == 1 && std::isalpha(static_cast<unsigned char>(from[0])) &&
                         std::isalpha(static_cast<unsigned char>(to[0]));
    if (letters) {
        if (from[0] > to[0]) throw std::runtime_error("empty range");
        for (char c = from[0]; c <= to[0]; ++c) values.emplace_back(1, c);
        return values;
    }
    size_t usedFrom = 0, usedTo = 0;
    const int first = std::stoi(from, &usedFrom), last = std::stoi(to, &usedTo);
    // std::stoi stops at the first character it cannot use, so the counts must cover the whole
    // text, or 3x would pass as 3.
    if (usedFrom != from.size() || usedTo != to.size() || first > last) throw std::runtime_error("bad range");
    for (int i = first; i <= last; ++i) values.push_back(std::to_string(i));
    return values;
}

// The lines a manifest line stands for, its ranges filled in.
std::vector<std::string> expand(const std::string& line) {
    // Ranges advance together and are not combined: x{1-2}y{a-b} gives x1ya and x2yb, which is why
    // their lengths must agree. Quotes mean nothing at this stage, so braces inside a caption are
    // filled in as well.
    std::vector<Range> ranges;
    for (size_t open = line.find('{'); open != std::string::npos; open = line.find('{', open + 1)) {
        const size_t close = line.find('}', open);
        const size_t dash = line.find('-', open);
        // A dash beyond the closing brace belongs to later text, so {12} is refused even when a
        // dash follows it.
        if (close == std::string::npos || dash == std::string::npos || dash > close)
            throw std::runtime_error("unclosed range");
        Range r;
        r.begin = open;
        r.end = close;
        r.values = rangeValues(line.substr(open + 1, dash - open - 1), line.substr(dash + 1, close - dash - 1));
        if (!ranges.empty() && r.values.size() != ranges.front().values.size())
            throw std::runtime_error("ranges of different lengths");
        ranges.push_back(std::move(r));
    }
    if (ranges.empty()) return {line};
    std::vector<std::string> lines;
    for (size_t k = 0; k < ranges.front().values.size(); ++k) {
        std::string out;
        size_t at = 0;
        for (const Range& r : ranges) {
            out += line.substr(at, r.begin - at) + r.values[k];
            at = r.end + 1;
        }
        lines.push_back(out + line.substr(at));
    }
    return lines;
}

// Words, with a double-quoted caption kept whole.
std::vector<std::string> tokens(const std::string& line) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        if (line[i] == '"') {
            const size_t close = line.find('"', i + 1);
            if (close == std::string::npos) throw std::runtime_error("unclosed caption");
            // The quotes stay on, as readArt knows a caption by its first character. A quote in
            // the middle of a word does not open a caption.
            out.push_back(line.substr(i, close - i + 1));
            i = close + 1;
            continue;
        }
        size_t j = i;
        while (j < line.size() && !std::isspace(static_cast<unsigned char>(line[j]))) ++j;
        out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

int hexByte(const std::string& text, size_t at) {
    size_t used = 0;
    const int v = std::stoi(text.substr(at, 2), &used, 16);
    // 1g converts one character and is refused here; g1 makes std::stoi throw.
    if (used != 2) throw std::runtime_error("bad colour " + text);
    return v;
}

// #FF800040 gives 255, 128, 0 and alpha 64; without the last two digits alpha is 255.
Rgba readColour(const std::string& colour) {
    if ((colour.size() != 7 && colour.size() != 9) || colour[0] != '#') throw std::runtime_error("bad colour " + colour);
    Rgba c;
    c.r = static_cast<uint8_t>(hexByte(colour, 1));
    c.g = static_cast<uint8_t>(hexByte(colour, 3));
    c.b = static_cast<uint8_t>(hexByte(colour, 5));
    c.a = colour.size() == 9 ? static_cast<uint8_t>(hexByte(colour, 7)) : 255;
    return c;
}

std::vector<std::string> splitCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) parts.push_back(part);
    return parts;
}

int readInt(const std::string& text) {
    size_t used = 0;
    const int v = std::stoi(text, &used);
    if (used != text.size()) throw std::runtime_error("bad number " + text);
    return v;
}

// Reads the first four parts and leaves more to the caller, as area carries a colour in the fifth.
// X and Y may be negative; width and height must be above zero.
Box readBox(const std::vector<std::string>& parts, const std::string& option) {
    if (parts.size() < 4) throw std::runtime_error("expected X,Y,W,H in " + option);
    Box b{readInt(parts[0]), readInt(parts[1]), readInt(parts[2]), readInt(parts[3])};
    if (b.w <= 0 || b.h <= 0) throw std::runtime_error("empty box in " + option);
    return b;
}

const std::pair<const char*, Shape> kShapes[] = {
    {"rect", Shape::Rect},       {"flat", Shape::Flat},       {"round", Shape::Round},
    {"ring", Shape::Ring},       {"border", Shape::Border},   {"button", Shape::Button},
    {"panel", Shape::Panel},     {"tile", Shape::Tile},       {"balloon", Shape::Balloon},
    {"avatar", Shape::Avatar},   {"texture", Shape::Texture}, {"bar", Shape::Bar},
    {"picture", Shape::Picture}, {"spinner", Shape::Spinner}, {"burst", Shape::Burst},
};

Art readArt(const std::vector<std::string>& words) {
    if (words.size() < 4) throw std::runtime_error("expected: name WxH #colour [style] [options] [\"caption\"]");
    Art art;
    art.name = words[1];
    const size_t x = words[2].find('x');
    if (x == std::string::npos) throw std::runtime_error("bad size " + words[2]);
    art.width = std::stoi(words[2].substr(0, x));
    art.height = std::stoi(words[2].substr(x + 1));
    if (art.width <= 0 || art.height <= 0 || art.width > 4096 || art.height > 4096)
        throw std::runtime_error("bad size " + words[2]);
    const Rgba colour = readColour(words[3]);
    art.r = colour.r, art.g = colour.g, art.b = colour.b, art.a = colour.a;
    Caption next;  // the box and size the next caption takes
    for (size_t i = 4; i < words.size(); ++i) {
        const std::string& w = words[i];
        if (w.front() == '"') {
            next.text = w.substr(1, w.size() - 2);
            if (art.captions.empty()) art.caption = next.text;
            art.captions.push_back(next);
            // at, size and ink hold for one caption, then start afresh: in at=0,0,9,9 "A" "B" the
            // box goes to A, and B has the defaults.
            next = Caption{};
            continue;
        }
        const size_t eq = w.find('=');
        if (eq == std::string::npos) {
            // A word without = is a style and must match an entry whole; with several, the last
            // one holds.
            const auto shape = std::find_if(std::begin(kShapes), std::end(kShapes),
                                            [&](const auto& s) { return w == s.first; });
            if (shape == std::end(kShapes)) throw std::runtime_error("unknown style " + w);
            art.shape = shape->second;
            continue;
        }
        const std::string key = w.substr(0, eq), value = w.substr(eq + 1);
        if (key == "icon") {
            art.icon = value;
        } else if (key == "at") {
            next.box = readBox(splitCommas(value), w);
        } else if (key == "size") {
            next.size = readInt(value);
        } else if (key == "ink") {
            next.hasInk = true;
            next.ink = readColour(value);
        } else if (key == "area") {
            const std::vector<std::string> parts = splitCommas(value);
            if (parts.size() != 5) throw std::runtime_error("expected X,Y,W,H,#colour in " + w);
            art.areas.push_back({readBox(parts, w), readColour(parts[4])});
        } else if (key == "inset") {
            art.inset = readBox(splitCommas(value), w);
        } else if (key == "count") {
            art.count = readInt(value);
        } else if (key == "frame") {
            art.frame = readInt(value);
        } else {
            throw std::runtime_error("unknown option " + w);
        }
    }
    return art;
}

// Escapes what matters in element text; quotes stay, so the result does not suit an attribute
// value. Characters are taken one at a time from the input, so an added & is not escaped again.
std::string xmlEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace

Manifest parseManifest(const std::string& text) {
    Manifest manifest;
    // paths holds image names and both files of a sheet together, so an image cannot take the name
    // of a sheet's picture. frameNames spans the sheets: two of them cannot share a frame name.
    std::set<std::string> paths, frameNames;
    // The sheet the next frames go on: the last one named, also when it is named again.
    size_t actual = 0;
    std::istringstream in(text);
    std::string raw;
    for (int number = 1; std::getline(in, raw); ++number) {
        try {
            // Blank lines and lines starting with '#' are comments (colours hold a '#' too).
            if (const size_t first = raw.find_first_not_of(" \t"); first == std::string::npos || raw[first] == '#')
                continue;
            for (const std::string& line : expand(raw)) {
                const std::vector<std::string> words = tokens(line);
                if (words.empty()) continue;
                const std::string& kind = words[0];
                if (kind == "image") {
                    Art art = readArt(words);
                    if (!paths.insert(art.name).second) throw std::runtime_error("given twice: " + art.name);
                    manifest.images.push_back(std::move(art));
                } else if (kind == "sheet") {
                    if (words.size() != 2) throw std::runtime_error("expected: sheet <path>.plist");
                    const std::string& plist = words[1];
                    // Seven characters are the six of .plist and at least one before them; testing
                    // the size first also keeps the substr start from wrapping below zero.
                    if (plist.size() < 7 || plist.substr(plist.size() - 6) != ".plist")
                        throw std::runtime_error("a sheet is named by its .plist");
                    const auto abierta = std::find_if(manifest.sheets.begin(), manifest.sheets.end(),
                                                      [&](const Sheet& h) { return h.plist == plist; });
                    // A sheet named again is reopened instead of refused as a duplicate, so its
                    // frames may be spread over the manifest.
                    if (abierta != manifest.sheets.end()) {
                        actual = static_cast<size_t>(abierta - manifest.sheets.begin());
                        continue;
                    }
                    Sheet sheet;
                    sheet.plist = plist;
                    sheet.image = plist.substr(0, plist.size() - 6) + ".png";
                    if (!paths.insert(sheet.plist).second || !paths.insert(sheet.image).second)
                        throw std::runtime_error("given twice: " + plist);
                    manifest.sheets.push_back(std::move(sheet));
                    actual = manifest.sheets.size() - 1;
                } else if (kind == "frame") {
                    // actual starts at 0, which is an index only once a sheet exists.
                    if (manifest.sheets.empty()) throw std::runtime_error("a frame before any sheet");
                    Art art = readArt(words);
                    if (!frameNames.insert(art.name).second)
                        throw std::runtime_error("frame given twice: " + art.name);
                    manifest.sheets[actual].frames.push_back(std::move(art));
                } else {
                    throw std::runtime_error("unknown kind " + kind);
                }
            }
        } catch (const std::exception& e) {
            throw std::runtime_error("line " + std::to_string(number) + ": " + e.what());
        }
    }
    // Checked after the last line, as a sheet may get its frames later, when it is named again.
    for (const Sheet& sheet : manifest.sheets)
        if (sheet.frames.empty()) throw std::runtime_error(sheet.plist + " has no frames");
    return manifest;
}

// An empty file gives an empty manifest. Parse errors pass through with their line number but
// without the path.
Manifest readManifest(const std::string& path) {
    std::ifstream file(path);
    if (!file) throw std::runtime_error("cannot read " + path);
    std::stringstream text;
    text << file.rdbuf();
    return parseManifest(text.str());
}

// Fills shelves from left to right in the order given, without sorting. With maxWidth 100, padding
// 2 and frames of 40x10, 50x20 and 30x5, the places are (2,2), (44,2) and (2,24), as the third
// would reach 128; the sheet is 96 by 31.
std::vector<Placement> packFrames(const std::vector<Art>& frames, int maxWidth, int padding, int& sheetWidth,
                                  int& sheetHeight) {
    std::vector<Placement> places;
    int x = padding, y = padding, shelf = 0;
    sheetWidth = 0;
    for (const Art& f : frames) {
        // x > padding keeps the first frame of a shelf from opening another one: a frame too wide
        // for maxWidth is placed anyway, and sheetWidth then exceeds maxWidth.
        if (x > padding && x + f.width + padding > maxWidth) {
            x = padding;
            y += shelf + padding;
            shelf = 0;
        }
        places.push_back({x, y});
        x += f.width + padding;
        shelf = std::max(shelf, f.height);
        sheetWidth = std::max(sheetWidth, x);
    }
    // No frames leave a width of 0 and a height of twice the padding.
    sheetHeight = y + shelf + padding;
    return places;
}

// places must hold an entry for each frame, in the same order, as packFrames returns them.
std::string sheetPropertyList(const Sheet& sheet, const std::vector<Placement>& places) {
    const size_t slash = sheet.image.rfind('/');
    const std::string texture = slash == std::string::npos ? sheet.image : sheet.image.substr(slash + 1);
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n";
    for (size_t i = 0; i < sheet.frames.size(); ++i) {
        const Art& f = sheet.frames[i];
        out += "    <key>" + xmlEscape(f.name) + "</key>\n    <dict>";
        out += "<key>x</key><integer>" + std::to_string(places[i].x) + "</integer>";
        out += "<key>y</key><integer>" + std::to_string(places[i].y) + "</integer>";
        out += "<key>w</key><integer>" + std::to_string(f.width) + "</integer>";
        out += "<key>h</key><integer>" + std::to_string(f.height) + "</integer></dict>\n";
    }
    out += "  </dict>\n  <key>metadata</key>\n  <dict>\n    <key>texture</key>\n    <string>" +
           xmlEscape(texture) + "</string>\n  </dict>\n</dict>\n</plist>\n";
    return out;
}

// The WCAG contrast ratio. The lighter colour is the dividend, so the order of the arguments does
// not matter: equal colours give 1, black and white 1.05 / 0.05 = 21.
double contrastRatio(Rgb a, Rgb b) {
    auto luminance = [](Rgb c) {
        auto linear = [](uint8_t v) {
            const double x = v / 255.0;
            // Undoes the sRGB curve, which is a straight line near black: 10 / 255 is about 0.0392
            // and takes the first branch, 11 / 255 the power.
            return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace assetgen
