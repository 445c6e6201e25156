// Opening, caching and falling back between TrueType faces.
#include "engine/resources/FontCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Reset.h"
#include "engine/resources/FileUtils.h"

namespace eng {

namespace {
constexpr const char* kDefaultFaceInAssets = "fonts/RobotoCondensed-Regular.ttf";
constexpr int kMaxPointSize = 512;

// Registers the hook during static initialization; the cache itself is created when instance() is
// first called.
const bool resetRegistered = addResetHook([] { FontCache::instance().clear(); });
}  // namespace

FontCache& FontCache::instance() {
    (void)resetRegistered;
    static FontCache cache;
    return cache;
}

FontCache::~FontCache() {
    clear();
}

// Closes the fonts that face() handed out, so no TTF_Font pointer may be used after this.
// Forgetting the reports lets each message be logged once more.
void FontCache::clear() {
    for (auto& [path, sizes] : fonts_)
        for (auto& [size, font] : sizes) TTF_CloseFont(font);
    fonts_.clear();
    reported_.clear();
    reportedNoDefault_ = false;
    configuredDefault_.clear();
}

void FontCache::setDefaultFontFile(const std::string& path) {
    instance().configuredDefault_ = path;
}

std::string FontCache::defaultFontPath() const {
    std::string path = FileUtils::fullPathForFilename(kDefaultFaceInAssets);
    // The configured file is consulted only when the asset pack lacks its own.
    if (path.empty() && !configuredDefault_.empty()) path = FileUtils::fullPathForFilename(configuredDefault_);
    return path;
}

TTF_Font* FontCache::open(const std::string& path, int pointSize) {
    if (auto it = fonts_.find(path); it != fonts_.end())
        if (auto size = it->second.find(pointSize); size != it->second.end()) return size->second;
    // SDL_ttf is started when the first font is needed; if that fails, the caller sees the same
    // null as for an unusable file.
    if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
    TTF_Font* font = TTF_OpenFont(path.c_str(), pointSize);
    // Failures are not stored, so the next request tries the file again.
    if (font) fonts_[path][pointSize] = font;
    return font;
}

FontCache::Face FontCache::face(const std::string& name, float pointSize) {
    // lround has no defined result for NaN or infinity, so those become 1. 12.5 gives 13, 0.2
    // gives 1 and 900 gives 512.
    const int size =
        std::clamp(static_cast<int>(std::lround(std::isfinite(pointSize) ? pointSize : 1)), 1, kMaxPointSize);
    const std::string path = name.empty() ? std::string() : FileUtils::fullPathForFilename(name);
    if (!path.empty())
        if (TTF_Font* font = open(path, size)) return {font, path};
    // An empty name asks for the default face and is not reported; insert tells whether a name is
    // new.
    if (!name.empty() && reported_.insert(name).second)
        log("Label: no usable font file \"%s\", using the default face", name.c_str());
    const std::string fallback = defaultFontPath();
    if (!fallback.empty())
        if (TTF_Font* font = open(fallback, size)) return {font, fallback};
    if (!reportedNoDefault_) {
        reportedNoDefault_ = true;
        log("Label: no default font face (%s), texts have no size", kDefaultFaceInAssets);
    }
    return {};
}

}  // namespace eng
