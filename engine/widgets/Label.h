// Text labels drawn with TrueType fonts: a font file and size, an optional box with horizontal and vertical
// alignment, explicit and word-wrapped lines, colour and shadow. Sizes are measured with the real face; the
// text is rendered into a texture of the text's own size only when text, font, box or alignment change, and
// drawn from it at its place in the box.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/resources/FontCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/Texture.h"

struct SDL_Surface;

namespace eng {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

class Label : public Node {
public:
    // `fontFile` is found through FileUtils; an unknown font falls back to the default face (FontCache). A box
    // of width 0 has no fixed width (no wrapping); of height 0, the height of its lines.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& box = Size(), TextHAlignment hAlign = TextHAlignment::Left,
                                TextVAlignment vAlign = TextVAlignment::Top);
    // The same (the system's fonts are the asset pack's files).
    static Label* createWithSystemFont(const std::string& text, const std::string& fontFile, float fontSize,
                                       const Size& box = Size(), TextHAlignment hAlign = TextHAlignment::Left,
                                       TextVAlignment vAlign = TextVAlignment::Top);
    bool init(const std::string& text, const std::string& fontFile, float fontSize, const Size& box,
              TextHAlignment hAlign, TextVAlignment vAlign);
    std::string typeName() const override { return "Label"; }
    std::string describe() const override;

    // The text as given (bytes that are not UTF-8 are kept here and shown as U+FFFD).
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFont(const std::string& fontFile, float fontSize);
    const std::string& getFontFile() const { return fontFile_; }
    float getFontSize() const { return fontSize_; }
    // The face file in use (the default face's after a fallback); empty when there is none.
    const std::string& fontPath() const { return fontPath_; }
    void setDimensions(float width, float height);
    Size getDimensions() const { return box_; }
    void setAlignment(TextHAlignment hAlign);
    void setAlignment(TextHAlignment hAlign, TextVAlignment vAlign);
    void setHorizontalAlignment(TextHAlignment hAlign) { setAlignment(hAlign, vAlign_); }
    void setVerticalAlignment(TextVAlignment vAlign) { setAlignment(hAlign_, vAlign); }
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    TextVAlignment getVerticalAlignment() const { return vAlign_; }
    // The node colour is the text colour; the alpha multiplies the node's opacity.
    void setTextColor(const Color4B& color);
    Color4B getTextColor() const;
    // Drawn under the text, offset in points (y up). Blur is not drawn.
    void enableShadow(const Color4B& color = {0, 0, 0, 255}, const Size& offset = Size(2, -2), int blur = 0);
    void disableShadow() { shadow_ = false; }
    bool isShadowEnabled() const { return shadow_; }
    Color4B shadowColor() const { return shadowColor_; }
    Size shadowOffset() const { return shadowOffset_; }

    // The laid-out lines (explicit breaks and wrapping inside the box width), top first.
    const std::vector<std::string>& lines() const { return lines_; }
    float lineHeight() const { return lineHeight_; }
    // The width of `text` in this label's face and size (0 without a face).
    float measureWidth(const std::string& text) const;
    // The rendered text, as large as its lines (not the box), made on first use after a change; null when
    // there is nothing to draw (an empty text, no face).
    Texture* texture() const;
    // Where draw puts that texture, in node space (empty when there is nothing to draw).
    Rect textureRect() const;

    void draw(Canvas& canvas, const Affine& toWorld, uint8_t opacity) const override;

    Label() = default;
    ~Label() override;

private:
    struct FreeSurface {
        void operator()(SDL_Surface* s) const;
    };
    using Surface = std::unique_ptr<SDL_Surface, FreeSurface>;

    void relayout();
    void wrapParagraph(const std::string& paragraph);
    void addLine(std::string line, float width, Surface image = nullptr);
    // A line that is laid out as it is: rendered once, its image's width taken as its measure and the image kept
    // for the texture.
    void addRenderedLine(std::string line);
    // The width of a valid UTF-8 line.
    float widthOf(const std::string& line) const;
    // Where the rendered block lies in node space.
    Rect textRect() const;

    std::string text_;
    std::string fontFile_;
    float fontSize_ = 12;
    std::string fontPath_;
    TTF_Font* font_ = nullptr;
    Size box_;
    TextHAlignment hAlign_ = TextHAlignment::Left;
    TextVAlignment vAlign_ = TextVAlignment::Top;
    uint8_t textAlpha_ = 255;
    bool shadow_ = false;
    Color4B shadowColor_{0, 0, 0, 255};
    Size shadowOffset_{2, -2};

    std::vector<std::string> lines_;
    std::vector<float> lineWidths_;
    mutable std::vector<Surface> lineImages_;  // white images of the lines rendered while laying out, until drawn
    float lineHeight_ = 0;
    float blockWidth_ = 0;
    bool laidOut_ = false;
    mutable RefPtr<Texture> texture_;
    mutable bool textureDirty_ = true;
    mutable Vec2 textureOrigin_;  // the texture's top left in the block, in pixels from the block's top left
};

}  // namespace eng
