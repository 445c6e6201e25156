// TrueType faces (SDL2_ttf) opened once per file and size, and the default face that stands in for a font file
// that cannot be found or opened: the asset pack's "fonts/RobotoCondensed-Regular.ttf", or a configured file.
// The reset hook closes every face and forgets the configured file.
#pragma once

#include <map>
#include <set>
#include <string>
#include <unordered_map>

typedef struct _TTF_Font TTF_Font;

namespace eng {

class FontCache {
public:
    static FontCache& instance();

    struct Face {
        TTF_Font* font = nullptr;  // null when no face at all could be opened
        std::string path;
        explicit operator bool() const { return font != nullptr; }
    };
    // The face of the font file `name` (found through FileUtils) at `pointSize` (rounded, at least 1); the
    // default face when that file is missing or unreadable (logged once per name); an empty face, logged once,
    // when even the default is missing.
    Face face(const std::string& name, float pointSize);

    // The file of the default face used when "fonts/RobotoCondensed-Regular.ttf" is not in the asset pack.
    static void setDefaultFontFile(const std::string& path);
    // The full path of the default face; empty when it exists nowhere.
    std::string defaultFontPath() const;

    void clear();

private:
    FontCache() = default;
    ~FontCache();
    TTF_Font* open(const std::string& path, int pointSize);

    std::unordered_map<std::string, std::map<int, TTF_Font*>> fonts_;  // by full path, then point size
    std::set<std::string> reported_;
    bool reportedNoDefault_ = false;
    std::string configuredDefault_;
};

}  // namespace eng
