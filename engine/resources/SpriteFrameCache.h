// Named sprite frames, loaded from our sprite-sheet property lists: a dictionary "frames" of frame name to
// {"x", "y", "w", "h"} (pixels of the sheet image, from its top left) and a dictionary "metadata" whose
// "texture" names the sheet image. A frame drawn as a nine-slice may add "centre": {"x", "y", "w", "h"}, the
// part that stretches, in pixels of the frame from its top left (see Scale9Sprite). The reset hook empties
// the cache.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/base/RefPtr.h"
#include "engine/resources/Value.h"
#include "engine/scene/Texture.h"

namespace eng {

class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();

    // Adds the frames of the sheet `plist` (found through FileUtils); a frame of the same name is replaced.
    // The image is sought beside the property list, then through FileUtils. A sheet that is missing or not
    // in this format adds nothing and logs; an unreadable image still gives its frames (sized, without
    // pixels); a frame that lies outside its image is left out with a log line. Returns the frames added.
    size_t addSpriteFramesWithFile(const std::string& plist);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null when no loaded sheet holds the name.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    size_t size() const { return frames_.size(); }
    void removeAll();

    // A frame for an image name as widgets take it: a cached frame of that name, else the whole image file;
    // null and a log line when neither exists.
    static SpriteFrame* frameForImage(const std::string& name);
    // Reads a "centre" dictionary {"x", "y", "w", "h"} of `owner` that lies inside a frame of `frameSize`;
    // false when there is none, and a log line naming `from` when it is malformed or outside the frame.
    static bool readCentre(const Value& owner, const Size& frameSize, const std::string& from, Rect& centre);

private:
    SpriteFrameCache() = default;
    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
};

}  // namespace eng
