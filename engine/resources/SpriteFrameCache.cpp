// The sprite-frame cache and the sheet loader.
#include "engine/resources/SpriteFrameCache.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Reset.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/PropertyList.h"
#include "engine/resources/TextureCache.h"

namespace eng {

namespace {
// Keeps sprite frames by name and fills that map from sprite-sheet property lists.
// addSpriteFramesWithFile reads the sheet through plist::parseFile, gets its image through
// TextureCache and makes a SpriteFrame of the entries that pass the checks, leaving out the others
// one by one. frameForImage asks the map first and falls back to a whole image file. The callers
// of instance share one cache, which the reset hook registered here empties.
const bool resetRegistered = addResetHook([] { SpriteFrameCache::instance().removeAll(); });

std::string folderOf(const std::string& path) {
    // The slash is kept so that a name can be appended directly: "ui/main.plist" gives "ui/", and
    // "main.plist" gives "".
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The sheet image: beside the property list first, then wherever FileUtils finds the name.
RefPtr<Texture> sheetTexture(const std::string& plistPath, const std::string& imageName) {
    if (imageName.empty()) return {};
    std::string path;
    // An absolute image name is not joined to the sheet's folder and goes straight to the second
    // lookup.
    if (imageName[0] != '/') path = FileUtils::fullPathForFilename(folderOf(plistPath) + imageName);
    if (path.empty()) path = FileUtils::fullPathForFilename(imageName);
    if (path.empty()) return {};
    return TextureCache::instance().addImage(path);
}

bool readRect(const Value& entry, Rect& rect) {
    if (entry.type() != Value::Type::Map) return false;
    for (const char* key : {"x", "y", "w", "h"}) {
        // An absent member reads as null, so this refuses an incomplete rectangle, where asDouble
        // alone would turn the gap into 0.
        const Value& v = entry[key];
        if (v.isNull() || !std::isfinite(v.asDouble())) return false;
    }
    rect = Rect(static_cast<float>(entry["x"].asDouble()), static_cast<float>(entry["y"].asDouble()),
                static_cast<float>(entry["w"].asDouble()), static_cast<float>(entry["h"].asDouble()));
    // On false the rectangle may already hold the refused numbers, so callers must not use it
    // then.
    return rect.minX() >= 0 && rect.minY() >= 0 && rect.size.width > 0 && rect.size.height > 0;
}
}  // namespace

SpriteFrameCache& SpriteFrameCache::instance() {
    (void)resetRegistered;
    static SpriteFrameCache cache;
    return cache;
}

size_t SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    const std::string path = FileUtils::fullPathForFilename(plist);
    if (path.empty()) {
        log("SpriteFrameCache: no sprite sheet \"%s\"", plist.c_str());
        return 0;
    }
    const Value sheet = plist::parseFile(path);
    // Refers into the sheet, which must outlive it. A failed read gives a null sheet, whose
    // lookups give null as well, so the check below covers that case too.
    const Value& frames = sheet["frames"];
    const std::string imageName = sheet["metadata"]["texture"].asString();
    if (frames.type() != Value::Type::Map || imageName.empty()) {
        log("SpriteFrameCache: \"%s\" is not a sprite sheet (frames and metadata/texture)", plist.c_str());
        return 0;
    }
    RefPtr<Texture> texture = sheetTexture(path, imageName);
    if (!texture) {
        log("SpriteFrameCache: the image \"%s\" of \"%s\" cannot be read", imageName.c_str(), plist.c_str());
        texture = RefPtr<Texture>::adopt(new Texture(imageName, Size()));
    }
    const Size imageSize = texture->pixelSize();
    const bool hasPixels = texture->surface() != nullptr;
    size_t added = 0;
    for (const auto& [name, entry] : frames.asMap()) {
        Rect rect;
        if (!readRect(entry, rect) ||
            (hasPixels && (rect.maxX() > imageSize.width || rect.maxY() > imageSize.height))) {
            log("SpriteFrameCache: frame \"%s\" of \"%s\" left out (bad or outside its image)", name.c_str(),
                plist.c_str());
            continue;
        }
        SpriteFrame* frame = SpriteFrame::create(name, texture.get(), rect);
        // A bad centre costs only the centre; the frame itself is still added.
        if (Rect centre; readCentre(entry, rect.size, name, centre)) frame->setCentre(centre);
        frames_[name] = frame;
        // Replaced frames count too, so the result can exceed the growth of size().
        ++added;
    }
    return added;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame) frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeAll() {
    frames_.clear();
}

SpriteFrame* SpriteFrameCache::frameForImage(const std::string& name) {
    if (SpriteFrame* frame = instance().getSpriteFrameByName(name)) return frame;
    Texture* texture = TextureCache::instance().addImage(name);
    if (!texture) return nullptr;
    // The new frame is not stored under the name, so each call that gets here makes another one;
    // only the texture is shared through its cache.
    return SpriteFrame::create(name, texture, Rect(0, 0, texture->pixelSize().width, texture->pixelSize().height));
}

bool SpriteFrameCache::readCentre(const Value& owner, const Size& frameSize, const std::string& from,
                                  Rect& centre) {
    // A missing centre is normal and passes without a log line; only one that is present but
    // unusable is reported.
    if (owner.type() != Value::Type::Map || owner["centre"].isNull()) return false;
    if (!readRect(owner["centre"], centre) || centre.maxX() > frameSize.width || centre.maxY() > frameSize.height) {
        log("SpriteFrameCache: the centre of \"%s\" is malformed or outside it", from.c_str());
        return false;
    }
    return true;
}

}  // namespace eng
