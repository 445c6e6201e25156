// Label layout (lines, wrapping, alignment), measurement and rendering into a texture.
#include "engine/widgets/Label.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>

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

// White text: the draw tints it with the label's colour, and the shadow with its own.
SDL_Surface* renderWhite(TTF_Font* font, const std::string& line) {
    return TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
}

// A line rendered in white as a texture. Its pixels are white with the glyphs' coverage as alpha, which reads the
// same in either byte order, so an ARGB8888 image is taken as RGBA32 as it is; anything else is converted.
RefPtr<Texture> whiteLineTexture(std::string name, SDL_Surface* line) {
    if (line->format->format == SDL_PIXELFORMAT_ARGB8888)
        if (SDL_Surface* same = SDL_CreateRGBSurfaceWithFormatFrom(line->pixels, line->w, line->h, 32, line->pitch,
                                                                   SDL_PIXELFORMAT_RGBA32)) {
            const Size size(static_cast<float>(line->w), static_cast<float>(line->h));
            std::shared_ptr<void> pixels(same, [line](void* s) {
                SDL_FreeSurface(static_cast<SDL_Surface*>(s));
                SDL_FreeSurface(line);
            });
            return RefPtr<Texture>::adopt(new Texture(std::move(name), size, std::move(pixels)));
        }
    return Texture::fromSurface(std::move(name), line);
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

void Label::FreeSurface::operator()(SDL_Surface* s) const {
    SDL_FreeSurface(s);
}

Label::~Label() = default;

std::string Label::describe() const {
    return fmt::format("{} \"{}\"", Node::describe(), utf8::sanitize(text_));
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Label::setFont(const std::string& fontFile, float fontSize) {
    const FontCache::Face face = FontCache::instance().face(fontFile, fontSize);
    // The same face lays the text out the same: nothing to measure or render again.
    if (laidOut_ && face.font == font_ && face.path == fontPath_ && fontFile == fontFile_ && fontSize == fontSize_)
        return;
    fontFile_ = fontFile;
    fontSize_ = fontSize;
    font_ = face.font;
    fontPath_ = face.path;
    relayout();
}

void Label::setDimensions(float width, float height) {
    const Size box(std::max(0.0f, width), std::max(0.0f, height));
    if (box == box_) return;
    box_ = box;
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
    return widthOf(utf8::sanitize(text));
}

float Label::widthOf(const std::string& line) const {
    if (!font_ || line.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font_, line.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

// `paragraph` is valid UTF-8; each line goes out with its width.
void Label::wrapParagraph(const std::string& paragraph) {
    const std::vector<Word> words = splitWords(paragraph);
    if (words.empty()) {  // empty, or spaces only
        addRenderedLine(paragraph);
        return;
    }
    const float width = box_.width;
    // The whole paragraph when it fits: the one line the words below would make, measured once.
    std::string whole = paragraph.substr(0, paragraph.find_last_not_of(' ') + 1);
    if (Surface image(renderWhite(font_, whole)); image) {
        if (const float w = static_cast<float>(image->w); w <= width) {
            addLine(std::move(whole), w, std::move(image));
            return;
        }
    } else if (const float w = widthOf(whole); w <= width) {
        addLine(std::move(whole), w);
        return;
    }
    std::string line;
    float lineWidth = 0;
    bool hasLine = false;
    std::string candidate;
    for (size_t i = 0; i < words.size(); ++i) {
        // The first word keeps the paragraph's leading spaces; a word that starts a wrapped line drops them.
        candidate.clear();
        if (hasLine)
            candidate.append(line).append(words[i].spaces);
        else if (i == 0)
            candidate.append(words[i].spaces);
        candidate.append(words[i].text);
        if (const float w = widthOf(candidate); w <= width) {
            line.swap(candidate);
            lineWidth = w;
            hasLine = true;
            continue;
        }
        if (hasLine) addLine(std::move(line), lineWidth);
        hasLine = false;
        // On a line of its own; a word wider than the box is cut between code points, at least one a line.
        std::string_view rest = words[i].text;
        while (!rest.empty()) {
            const size_t total = utf8::countCodePoints(rest);
            size_t count = 1;
            float pieceWidth = -1;  // not measured yet
            while (count < total) {
                const float w = widthOf(std::string(utf8::firstCodePoints(rest, count + 1)));
                if (w > width) break;
                pieceWidth = w;
                ++count;
            }
            const std::string_view piece = utf8::firstCodePoints(rest, count);
            rest.remove_prefix(piece.size());
            if (pieceWidth < 0) pieceWidth = widthOf(std::string(piece));
            if (rest.empty()) {
                line = std::string(piece);
                lineWidth = pieceWidth;
                hasLine = true;
            } else {
                addLine(std::string(piece), pieceWidth);
            }
        }
    }
    if (hasLine) addLine(std::move(line), lineWidth);
}

void Label::addLine(std::string line, float width, Surface image) {
    lines_.push_back(std::move(line));
    lineWidths_.push_back(width);
    lineImages_.push_back(std::move(image));
}

// Rendering measures the line the way TTF_SizeUTF8 does (the image is as wide as the line), so one shaping serves
// both the layout and the first texture.
void Label::addRenderedLine(std::string line) {
    if (!font_ || line.empty()) {
        addLine(std::move(line), 0);
        return;
    }
    Surface image(renderWhite(font_, line));
    if (!image) {
        const float w = widthOf(line);
        addLine(std::move(line), w);
        return;
    }
    const float w = static_cast<float>(image->w);
    addLine(std::move(line), w, std::move(image));
}

void Label::relayout() {
    laidOut_ = true;
    textureDirty_ = true;
    texture_.reset();
    lines_.clear();
    lineWidths_.clear();
    lineImages_.clear();
    lineHeight_ = font_ ? static_cast<float>(TTF_FontLineSkip(font_)) : 0;
    const std::string text = utf8::sanitize(text_);
    if (font_ && !text.empty()) {
        size_t start = 0;
        while (true) {
            const size_t end = text.find('\n', start);
            std::string paragraph = text.substr(start, end == std::string::npos ? end : end - start);
            if (box_.width > 0) {
                wrapParagraph(paragraph);
            } else {
                addRenderedLine(std::move(paragraph));
            }
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
    const float widest = lineWidths_.empty() ? 0 : *std::max_element(lineWidths_.begin(), lineWidths_.end());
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

// The lines are laid out in a block of the box's width (a top-left pixel grid); the texture holds only the part
// of that block the lines' images cover, and remembers where that part starts.
Texture* Label::texture() const {
    if (!textureDirty_) return texture_.get();
    textureDirty_ = false;
    texture_.reset();
    textureOrigin_ = {0, 0};
    const Rect block = textRect();
    const int width = std::min(kMaxTexturePixels, static_cast<int>(std::ceil(block.size.width)));
    const int height = std::min(kMaxTexturePixels, static_cast<int>(std::ceil(block.size.height)));
    if (!font_ || width <= 0 || height <= 0) {
        lineImages_.clear();
        return nullptr;
    }
    struct Placed {
        SDL_Surface* image;
        SDL_Rect where;  // in block pixels
    };
    std::vector<Placed> placed;
    placed.reserve(lines_.size());
    const SDL_Rect blockPixels{0, 0, width, height};
    SDL_Rect covered{0, 0, 0, 0};
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].empty()) continue;
        // The image made while laying out serves the first texture; later ones render again.
        SDL_Surface* line =
            i < lineImages_.size() && lineImages_[i] ? lineImages_[i].release() : renderWhite(font_, lines_[i]);
        if (!line) continue;
        float x = 0;
        if (hAlign_ == TextHAlignment::Center) x = (blockWidth_ - lineWidths_[i]) / 2;
        if (hAlign_ == TextHAlignment::Right) x = blockWidth_ - lineWidths_[i];
        const SDL_Rect where{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(lineHeight_ * i)),
                             line->w, line->h};
        SDL_Rect inside;
        if (!SDL_IntersectRect(&where, &blockPixels, &inside)) {
            SDL_FreeSurface(line);
            continue;
        }
        if (placed.empty())
            covered = inside;
        else
            SDL_UnionRect(&covered, &inside, &covered);
        placed.push_back({line, where});
    }
    lineImages_.clear();
    if (placed.empty()) return nullptr;
    textureOrigin_ = {static_cast<float>(covered.x), static_cast<float>(covered.y)};
    std::string name = "label:" + lines_.front();
    if (placed.size() == 1 && SDL_RectEquals(&covered, &placed[0].where)) {
        texture_ = whiteLineTexture(std::move(name), placed[0].image);  // one line, whole: its own image
        return texture_.get();
    }
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, covered.w, covered.h, 32, SDL_PIXELFORMAT_RGBA32);
    if (target) SDL_FillRect(target, nullptr, SDL_MapRGBA(target->format, 255, 255, 255, 0));
    for (const Placed& p : placed) {
        if (target) {
            SDL_Rect where{p.where.x - covered.x, p.where.y - covered.y, 0, 0};
            SDL_SetSurfaceBlendMode(p.image, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(p.image, nullptr, target, &where);
        }
        SDL_FreeSurface(p.image);
    }
    texture_ = Texture::fromSurface(std::move(name), target);
    return texture_.get();
}

Rect Label::textureRect() const {
    Texture* text = texture();
    if (!text) return {};
    const Rect block = textRect();
    const Size pixels = text->pixelSize();
    return Rect(block.minX() + textureOrigin_.x, block.maxY() - textureOrigin_.y - pixels.height, pixels.width,
                pixels.height);
}

void Label::draw(Canvas& canvas, const Affine& toWorld, uint8_t opacity) const {
    Texture* text = texture();
    if (!text) return;
    const Size pixels = text->pixelSize();
    const Rect source(0, 0, pixels.width, pixels.height);
    const Rect dest = textureRect();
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
