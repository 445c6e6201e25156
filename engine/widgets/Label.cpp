// Label layout (lines, wrapping, alignment), measurement and rendering into a texture.
#include "engine/widgets/Label.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Utf8.h"
#include "engine/render/Canvas.h"

namespace eng {

namespace {
// Larger rendered blocks are cut (a runaway text must not allocate without bound).
constexpr int kMaxTexturePixels = 4096;

// Words with the spaces before each.
struct Word {
    std::string spaces;
    std::string text;
};

std::vector<Word> splitWords(const std::string& paragraph) {
    std::vector<Word> words;
    size_t pos = 0;
    while (pos < paragraph.size()) {
        const size_t start = paragraph.find_first_not_of(' ', pos);
        if (start == std::string::npos) break;
        size_t end = paragraph.find(' ', start);
        if (end == std::string::npos) end = paragraph.size();
        words.push_back({paragraph.substr(pos, start - pos), paragraph.substr(start, end - start)});
        pos = end;
    }
    return words;
}
}  // namespace

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize, const Size& box,
                            TextHAlignment hAlign, TextVAlignment vAlign) {
    return makeAutoreleased<Label>(text, fontFile, fontSize, box, hAlign, vAlign);
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontFile, float fontSize,
                                   const Size& box, TextHAlignment hAlign, TextVAlignment vAlign) {
    return createWithTTF(text, fontFile, fontSize, box, hAlign, vAlign);
}

bool Label::init(const std::string& text, const std::string& fontFile, float fontSize, const Size& box,
                 TextHAlignment hAlign, TextVAlignment vAlign) {
    setAnchorPoint({0.5f, 0.5f});
    text_ = text;
    box_ = Size(std::max(0.0f, box.width), std::max(0.0f, box.height));
    hAlign_ = hAlign;
    vAlign_ = vAlign;
    setFont(fontFile, fontSize);
    return true;
}

std::string Label::describe() const {
    return fmt::format("{} \"{}\"", Node::describe(), utf8::sanitize(text_));
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Label::setFont(const std::string& fontFile, float fontSize) {
    fontFile_ = fontFile;
    fontSize_ = fontSize;
    const FontCache::Face face = FontCache::instance().face(fontFile, fontSize);
    font_ = face.font;
    fontPath_ = face.path;
    relayout();
}

void Label::setDimensions(float width, float height) {
    box_ = Size(std::max(0.0f, width), std::max(0.0f, height));
    relayout();
}

void Label::setAlignment(TextHAlignment hAlign) {
    setAlignment(hAlign, vAlign_);
}

void Label::setAlignment(TextHAlignment hAlign, TextVAlignment vAlign) {
    if (hAlign == hAlign_ && vAlign == vAlign_) return;
    hAlign_ = hAlign;
    vAlign_ = vAlign;
    textureDirty_ = true;
}

void Label::setTextColor(const Color4B& color) {
    setColor({color.r, color.g, color.b});
    textAlpha_ = color.a;
}

Color4B Label::getTextColor() const {
    const Color3B c = getColor();
    return {c.r, c.g, c.b, textAlpha_};
}

void Label::enableShadow(const Color4B& color, const Size& offset, int) {
    shadow_ = true;
    shadowColor_ = color;
    shadowOffset_ = offset;
}

float Label::measureWidth(const std::string& text) const {
    if (!font_ || text.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font_, utf8::sanitize(text).c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

void Label::wrapParagraph(const std::string& paragraph, std::vector<std::string>& out) const {
    const std::vector<Word> words = splitWords(paragraph);
    if (words.empty()) {  // empty, or spaces only
        out.push_back(paragraph);
        return;
    }
    const float width = box_.width;
    std::string line;
    bool hasLine = false;
    for (size_t i = 0; i < words.size(); ++i) {
        // The first word keeps the paragraph's leading spaces; a word that starts a wrapped line drops them.
        const std::string candidate =
            hasLine ? line + words[i].spaces + words[i].text : (i == 0 ? words[i].spaces : "") + words[i].text;
        if (measureWidth(candidate) <= width) {
            line = candidate;
            hasLine = true;
            continue;
        }
        if (hasLine) out.push_back(line);
        hasLine = false;
        // On a line of its own; a word wider than the box is cut between code points, at least one a line.
        std::string_view rest = words[i].text;
        while (!rest.empty()) {
            const size_t total = utf8::countCodePoints(rest);
            size_t count = 1;
            while (count < total && measureWidth(std::string(utf8::firstCodePoints(rest, count + 1))) <= width)
                ++count;
            const std::string_view piece = utf8::firstCodePoints(rest, count);
            rest.remove_prefix(piece.size());
            if (rest.empty()) {
                line = std::string(piece);
                hasLine = true;
            } else {
                out.emplace_back(piece);
            }
        }
    }
    if (hasLine) out.push_back(line);
}

void Label::relayout() {
    textureDirty_ = true;
    texture_.reset();
    lines_.clear();
    lineWidths_.clear();
    lineHeight_ = font_ ? static_cast<float>(TTF_FontLineSkip(font_)) : 0;
    const std::string text = utf8::sanitize(text_);
    if (font_ && !text.empty()) {
        size_t start = 0;
        while (true) {
            const size_t end = text.find('\n', start);
            const std::string paragraph = text.substr(start, end == std::string::npos ? end : end - start);
            if (box_.width > 0)
                wrapParagraph(paragraph, lines_);
            else
                lines_.push_back(paragraph);
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
    float widest = 0;
    for (const std::string& line : lines_) {
        lineWidths_.push_back(measureWidth(line));
        widest = std::max(widest, lineWidths_.back());
    }
    blockWidth_ = box_.width > 0 ? box_.width : widest;
    const float textHeight = lineHeight_ * static_cast<float>(lines_.size());
    setContentSize(Size(blockWidth_, box_.height > 0 ? box_.height : textHeight));
}

Rect Label::textRect() const {
    const float textHeight = lineHeight_ * static_cast<float>(lines_.size());
    const float height = getContentSize().height;
    float bottom = 0;
    switch (vAlign_) {
        case TextVAlignment::Top:
            bottom = height - textHeight;
            break;
        case TextVAlignment::Center:
            bottom = (height - textHeight) / 2;
            break;
        case TextVAlignment::Bottom:
            bottom = 0;
            break;
    }
    return Rect(0, bottom, blockWidth_, textHeight);
}

Texture* Label::texture() const {
    if (!textureDirty_) return texture_.get();
    textureDirty_ = false;
    texture_.reset();
    const Rect block = textRect();
    const int width = std::min(kMaxTexturePixels, static_cast<int>(std::ceil(block.size.width)));
    const int height = std::min(kMaxTexturePixels, static_cast<int>(std::ceil(block.size.height)));
    if (!font_ || width <= 0 || height <= 0) return nullptr;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!target) return nullptr;
    SDL_FillRect(target, nullptr, SDL_MapRGBA(target->format, 255, 255, 255, 0));
    // White text: the draw tints it with the label's colour, and the shadow with its own.
    const SDL_Color white{255, 255, 255, 255};
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].empty()) continue;
        SDL_Surface* line = TTF_RenderUTF8_Blended(font_, lines_[i].c_str(), white);
        if (!line) continue;
        float x = 0;
        if (hAlign_ == TextHAlignment::Center) x = (blockWidth_ - lineWidths_[i]) / 2;
        if (hAlign_ == TextHAlignment::Right) x = blockWidth_ - lineWidths_[i];
        SDL_Rect where{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(lineHeight_ * i)), 0, 0};
        SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(line, nullptr, target, &where);
        SDL_FreeSurface(line);
    }
    texture_ = Texture::fromSurface("label:" + lines_.front(), target);  // already RGBA32
    return texture_.get();
}

void Label::draw(Canvas& canvas, const Affine& toWorld, uint8_t opacity) const {
    Texture* text = texture();
    if (!text) return;
    const Rect block = textRect();
    const Size pixels = text->pixelSize();
    const Rect source(0, 0, pixels.width, pixels.height);
    const Rect dest(block.minX(), block.maxY() - pixels.height, pixels.width, pixels.height);
    auto alpha = [opacity](uint8_t a) { return static_cast<uint8_t>(a * opacity / 255); };
    if (shadow_) {
        const Rect shadowDest(dest.minX() + shadowOffset_.width, dest.minY() + shadowOffset_.height,
                              dest.size.width, dest.size.height);
        canvas.drawTexture(toWorld, *text, source, shadowDest,
                           {shadowColor_.r, shadowColor_.g, shadowColor_.b, alpha(shadowColor_.a)});
    }
    const Color3B c = getColor();
    canvas.drawTexture(toWorld, *text, source, dest, {c.r, c.g, c.b, alpha(textAlpha_)});
}

}  // namespace eng
