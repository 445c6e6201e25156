// The SDL renderer: the scene walk, the canvas on SDL's renderer, the texture cache and frame captures.
#include "engine/render/SdlRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/director/MainThreadQueue.h"

namespace eng {

namespace {

// Draws a scene graph through SDL_Renderer, into a window or a surface in memory. Each frame runs
// from beginFrame, which sets the design-to-pixel transform and empties the clip stack, through
// drawNode, which hands this renderer to the nodes as their canvas, to the captures, the present
// and the release of textures whose engine texture has died. The drawing calls share that
// transform, the clip stack and the texture cache, so they belong inside renderFrame. Cache
// entries are keyed by texture address and checked against a liveness flag before use.
constexpr float kAxisEpsilon = 1e-5f;
// Corners of the polygon that stands for a round line end, 360 / 12 = 30 degrees apart.
constexpr int kCapSegments = 12;
constexpr Size kDefaultDesign(480, 800);
// Four combinations of colour and part stay ready; a fifth drawn in the same round each frame
// would make every draw rebuild a copy.
constexpr size_t kTintedCopiesPerTexture = 4;
constexpr Color4B kNoTint{255, 255, 255, 255};

// Scaling and mirroring pass. A quarter turn does not (its b and c are the non-zero ones) and
// takes the rotated path.
bool isAxisAligned(const Affine& t) {
    return std::fabs(t.b) < kAxisEpsilon && std::fabs(t.c) < kAxisEpsilon;
}

SDL_FPoint toPoint(Vec2 p) {
    return {p.x, p.y};
}

SDL_Color toColor(const Color4B& c) {
    return {c.r, c.g, c.b, c.a};
}

SurfacePtr newRgbaSurface(int width, int height) {
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
}

// An RGBA32 pixel (bytes R, G, B, A in memory) as one word, and the bits of its alpha.
Uint32 packRgba(Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    // Going through memory gives the order R, G, B, A on little- and big-endian machines alike,
    // which shifts would not.
    const Uint8 bytes[4] = {r, g, b, a};
    Uint32 word;
    std::memcpy(&word, bytes, 4);
    return word;
}
Uint32 alphaMask() {
    return packRgba(0, 0, 0, 255);
}

bool isSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

}  // namespace

// ---- creation

std::unique_ptr<SdlRenderer> SdlRenderer::createWindow(const std::string& title, int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("cannot start SDL video: %s", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    // Set before anything below can fail, so that on an early return the destructor undoes
    // SDL_InitSubSystem along with whatever was opened.
    r->videoStarted_ = true;
    // SDL reads this hint when a texture is created, so it has to be set before the first upload.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    r->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!r->window_) {
        log("cannot open a window: %s", SDL_GetError());
        return nullptr;
    }
    r->renderer_ = SDL_CreateRenderer(r->window_, -1, 0);
    if (!r->renderer_) r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!r->renderer_) {
        log("cannot create a renderer for the window: %s", SDL_GetError());
        return nullptr;
    }
    // SDL's default draw mode overwrites pixels; without blending, translucent fills and the fade
    // would come out opaque.
    SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);
    r->tintByCopy_ = isSoftware(r->renderer_);
    return r;
}

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int width, int height) {
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    // Both the drawing target and the last frame: copyLastFrame and pixelAt read it directly, so
    // offscreen frames need no read-back for them.
    r->target_ = newRgbaSurface(width, height);
    if (!r->target_) {
        log("cannot make a %dx%d offscreen surface: %s", width, height, SDL_GetError());
        return nullptr;
    }
    r->renderer_ = SDL_CreateSoftwareRenderer(r->target_.get());
    if (!r->renderer_) {
        log("cannot create the offscreen renderer: %s", SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);
    r->tintByCopy_ = true;
    return r;
}

// The order matters: the director lets go first, so that it keeps no pointer to a dead renderer,
// then textures go before the renderer that made them and the renderer before its window. The
// offscreen surface is a member, freed after this body, when nothing draws into it any more.
// Captures still pending are dropped without their callbacks.
SdlRenderer::~SdlRenderer() {
    Director& director = Director::instance();
    if (director.getRenderer() == this) director.setRenderer(nullptr);
    for (auto& [texture, cached] : textures_) destroyTextures(cached);
    textures_.clear();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int SdlRenderer::outputWidth() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderer::outputHeight() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

// ---- the frame

void SdlRenderer::renderFrame(Scene* scene, float fadeToBlack) {
    beginFrame();
    if (scene) drawNode(*scene, Affine::identity());
    if (fadeToBlack > 0) {
        // Capped so that the product fits a byte: 0.5 gives 128, and anything from 1 up gives 255.
        const float dark = std::min(fadeToBlack, 1.0f);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, static_cast<Uint8>(std::lround(dark * 255)));
        SDL_RenderFillRect(renderer_, nullptr);
    }
    // Read back before SDL_RenderPresent, after which SDL leaves the contents of the back buffer
    // undefined; the captures below come first for the same reason. Both include the fade.
    if (window_ && keepLastFrame_) lastFrame_ = readOutput();
    servePendingCaptures();
    SDL_RenderPresent(renderer_);
    drewFrame_ = true;
    dropDeadTextures();
}

// Design coordinates (y up) to output pixels (y down), by the view's fit of the design surface to its frame and
// the ratio of the output to the frame (a high-density window has more pixels than its frame says).
void SdlRenderer::beginFrame() {
    output_ = {0, 0, outputWidth(), outputHeight()};
    const float outW = static_cast<float>(output_.w), outH = static_cast<float>(output_.h);
    const View* view = Director::instance().getView();
    Size design = view ? view->designResolutionSize() : kDefaultDesign;
    Size frame = view ? view->frameSize() : Size(outW, outH);
    float sx = view ? view->scaleX() : 0, sy = view ? view->scaleY() : 0;
    if (design.width <= 0 || design.height <= 0) design = kDefaultDesign;
    // Without a usable view the design is stretched over the whole output: the frame becomes the
    // output, so kx and ky are 1 and both offsets 0.
    if (frame.width <= 0 || frame.height <= 0 || sx <= 0 || sy <= 0) {
        frame = Size(outW, outH);
        sx = outW / design.width;
        sy = outH / design.height;
    }
    const float kx = outW / frame.width, ky = outH / frame.height;
    const float offsetX = (frame.width - design.width * sx) / 2;
    const float offsetY = (frame.height - design.height * sy) / 2;
    // The minus turns y over, and the vertical translation puts design y 0 at the bottom edge.
    // Example: design 480x800 at scale 1 in a 600x800 frame with a 1200x1600 output gives kx = ky
    // = 2 and offsets 60 and 0, so the design's (0, 0) lands on pixel (120, 1600) and (480, 800)
    // on (1080, 0).
    designToPixels_ = Affine{sx * kx, 0, 0, -sy * ky, offsetX * kx, (offsetY + design.height * sy) * ky};
    // The stack and SDL's own clip rectangle are reset together, so a push left unmatched in the
    // last frame cannot cut this one.
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::drawNode(const Node& node, const Affine& parentToWorld) {
    if (!node.isVisible()) return;
    const Affine toWorld = parentToWorld * node.nodeToParentTransform();
    // The loop below stops at the first child with z >= 0, which splits the list correctly only
    // when it is sorted.
    node.sortAllChildren();
    const RefVector<Node>& children = node.getChildren();
    // The index carries over from the first loop to the second: with z of -1, 0 and 2, one child
    // is drawn before the node and two after it. The list must not change in between, or children
    // would be skipped or drawn twice.
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) drawNode(*children[i], toWorld);
    node.draw(*this, toWorld, node.getOpacity());
    // Leaves before asking for a clip that would have nothing to cut.
    if (i == children.size()) return;
    Rect clip;
    const bool clipped = node.childrenClipRect(clip);
    if (clipped) pushClip(toWorld, clip);
    for (; i < children.size(); ++i) drawNode(*children[i], toWorld);
    if (clipped) popClip();
}

// ---- canvas

void SdlRenderer::fillRect(const Affine& toWorld, const Rect& rect, const Color4B& color) {
    if (color.a == 0 || rect.size.width <= 0 || rect.size.height <= 0) return;
    const Affine t = designToPixels_ * toWorld;
    if (isAxisAligned(t)) {
        // Two opposite corners are enough without rotation, but the y flip swaps top and bottom,
        // hence the minimum and the absolute differences. With a = 2, d = -2 and translation (0,
        // 1600), the rectangle (0, 0)-(10, 20) maps to (0, 1600) and (20, 1560), so the fill
        // starts at (0, 1560) and is 20x40.
        const Vec2 p0 = t.apply({rect.minX(), rect.minY()}), p1 = t.apply({rect.maxX(), rect.maxY()});
        const SDL_FRect r{std::fmin(p0.x, p1.x), std::fmin(p0.y, p1.y), std::fabs(p1.x - p0.x),
                          std::fabs(p1.y - p0.y)};
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(renderer_, &r);
        return;
    }
    // Listed in order around the edge, because fillPolygon makes a fan and needs a convex outline.
    const SDL_FPoint corners[4] = {
        toPoint(t.apply({rect.minX(), rect.minY()})), toPoint(t.apply({rect.maxX(), rect.minY()})),
        toPoint(t.apply({rect.maxX(), rect.maxY()})), toPoint(t.apply({rect.minX(), rect.maxY()}))};
    fillPolygon(corners, 4, color);
}

// The transform decides between three ways of drawing: a plain copy when the axes stay level, a
// rotated copy when they are turned but still square to each other, and textured triangles when
// they are sheared. The first two can use a tinted copy; the third carries the colour in its
// vertices.
void SdlRenderer::drawTexture(const Affine& toWorld, const Texture& texture, const Rect& source, const Rect& dest,
                              const Color4B& color) {
    if (color.a == 0 || dest.size.width == 0 || dest.size.height == 0) return;
    const Affine t = designToPixels_ * toWorld;
    // Wholly clipped away (a list's rows out of view): no texture, no tinted copy, nothing drawn.
    if (!showsAny(t, dest)) return;
    CachedTexture* cached = cachedFor(texture);
    if (!cached || !cached->pixels) return;
    // Copies take whole source pixels; the triangles further down keep any fraction in their
    // texture coordinates.
    const SDL_Rect s{
        static_cast<int>(std::lround(source.origin.x)), static_cast<int>(std::lround(source.origin.y)),
        static_cast<int>(std::lround(source.size.width)), static_cast<int>(std::lround(source.size.height))};
    // Copies (not triangles) may come from a tinted copy of the part drawn.
    SDL_Texture* sdlTexture = nullptr;
    SDL_Rect part = s;
    Color4B mod = color;
    // False when there is nothing to draw with.
    auto pickTexture = [&] {
        if (SDL_Texture* copy = tintedCopy(*cached, s, color)) {
            // The copy holds just this part, so it is read from (0, 0), and its pixels already
            // carry the tint, so modulating by the colour again would apply it twice.
            sdlTexture = copy;
            part = {0, 0, s.w, s.h};
            mod = kNoTint;
        } else {
            sdlTexture = untinted(*cached, texture);
        }
        return sdlTexture != nullptr;
    };
    if (isAxisAligned(t)) {
        // Exact for any scale and mirroring: one copy, flipped when the transform mirrors an axis.
        const Vec2 p0 = t.apply({dest.minX(), dest.minY()}), p1 = t.apply({dest.maxX(), dest.maxY()});
        const SDL_FRect d{std::fmin(p0.x, p1.x), std::fmin(p0.y, p1.y), std::fabs(p1.x - p0.x),
                          std::fabs(p1.y - p0.y)};
        if (!pickTexture()) return;
        int flip = SDL_FLIP_NONE;
        if (p1.x < p0.x) flip |= SDL_FLIP_HORIZONTAL;
        if (p1.y > p0.y) flip |= SDL_FLIP_VERTICAL;  // node y grows upwards, pixel y downwards
        // Set for every draw, because the SDL texture is shared and keeps the modulation of
        // whoever drew it last.
        SDL_SetTextureColorMod(sdlTexture, mod.r, mod.g, mod.b);
        SDL_SetTextureAlphaMod(sdlTexture, mod.a);
        SDL_RenderCopyExF(renderer_, sdlTexture, &part, &d, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        return;
    }
    const float lengthX = std::hypot(t.a, t.b), lengthY = std::hypot(t.c, t.d);
    // The dot product of the axes is zero at a right angle; comparing it with the product of their
    // lengths makes the tolerance independent of scale.
    if (std::fabs(t.a * t.c + t.b * t.d) <= kAxisEpsilon * lengthX * lengthY) {
        // Rotated, axes still at right angles: the scaled image turned about its centre, one rotated copy.
        // The texture's rows run down the node's y axis reversed; when that is not a quarter turn clockwise
        // from its x axis on screen, the transform mirrors.
        const Vec2 centre = t.apply({dest.midX(), dest.midY()});
        const float w = dest.size.width * lengthX, h = dest.size.height * lengthY;
        // SDL turns the image about the middle of this rectangle when no pivot is given, so an
        // unrotated box around the transformed centre is what it needs.
        const SDL_FRect d{centre.x - w / 2, centre.y - h / 2, w, h};
        // SDL's angles run clockwise and pixel y runs down, so the x axis gives the angle
        // directly. A node turned a quarter anticlockwise at scale 2 has a = d = 0 and b = c = -2:
        // atan2(-2, 0) is -90 degrees, and the cross product below is 4, not mirrored.
        const double angle = std::atan2(t.b, t.a) * 180.0 / std::numbers::pi;
        // The angle already follows the x axis, so a mirrored transform differs only along the
        // rows, and one vertical flip covers it.
        const bool mirrored = (t.a * -t.d - t.b * -t.c) < 0;  // cross product of x axis and rows' direction
        if (!pickTexture()) return;
        SDL_SetTextureColorMod(sdlTexture, mod.r, mod.g, mod.b);
        SDL_SetTextureAlphaMod(sdlTexture, mod.a);
        SDL_RenderCopyExF(renderer_, sdlTexture, &part, &d, angle, nullptr,
                          mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
        return;
    }
    // Sheared: two textured triangles through the transformed corners.
    const float w = static_cast<float>(cached->width), h = static_cast<float>(cached->height);
    // Coordinates are fractions of the whole texture: pixels 32 to 64 of a width of 128 become
    // 0.25 to 0.5. Rows count downwards, so the lower edge of dest takes vBottom.
    const float u0 = source.minX() / w, u1 = source.maxX() / w;
    const float vTop = source.minY() / h, vBottom = source.maxY() / h;
    // SDL_RenderGeometry ignores the texture's own modulation, so the colour has to travel with
    // the vertices.
    const SDL_Color c = toColor(color);
    const SDL_Vertex quad[4] = {
        {toPoint(t.apply({dest.minX(), dest.minY()})), c, {u0, vBottom}},
        {toPoint(t.apply({dest.maxX(), dest.minY()})), c, {u1, vBottom}},
        {toPoint(t.apply({dest.minX(), dest.maxY()})), c, {u0, vTop}},
        {toPoint(t.apply({dest.maxX(), dest.maxY()})), c, {u1, vTop}},
    };
    // The two triangles share the diagonal between vertices 1 and 2.
    static const int kIndices[6] = {0, 1, 2, 2, 1, 3};
    if (SDL_Texture* whole = untinted(*cached, texture))
        SDL_RenderGeometry(renderer_, whole, quad, 4, kIndices, 6);
}

void SdlRenderer::drawSegment(const Affine& toWorld, Vec2 from, Vec2 to, float width, const Color4B& color) {
    if (color.a == 0) return;
    const Affine t = designToPixels_ * toWorld;
    // In node units, so the line scales with its node; widths under 1 are raised to 1.
    const float radius = std::max(width, 1.0f) / 2;
    const Vec2 d = to - from;
    const float length = d.length();
    if (length > 0) {
        // A perpendicular as long as the radius: from (0, 0) to (3, 4) with width 2, the length is
        // 5 and n is (-0.8, 0.6).
        const Vec2 n(-d.y / length * radius, d.x / length * radius);
        const SDL_FPoint body[4] = {toPoint(t.apply(from + n)), toPoint(t.apply(to + n)), toPoint(t.apply(to - n)),
                                    toPoint(t.apply(from - n))};
        fillPolygon(body, 4, color);
    }
    // Round ends, so that a trail of short segments reads as one line.
    for (const Vec2 centre : {from, to}) {
        SDL_FPoint cap[kCapSegments];
        for (int i = 0; i < kCapSegments; ++i) {
            const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kCapSegments;
            cap[i] = toPoint(t.apply(centre + Vec2(std::cos(angle) * radius, std::sin(angle) * radius)));
        }
        fillPolygon(cap, kCapSegments, color);
        // Both ends are one point here; a second cap would blend a translucent colour over itself.
        if (length == 0) break;
    }
}

bool SdlRenderer::showsAny(const Affine& toPixels, const Rect& rect) const {
    // The test uses the bounding box, so a rotated rectangle may pass with nothing in view. That
    // costs a draw but loses no visible pixel.
    const Rect box = toPixels.applyToRect(rect);
    const SDL_Rect& shown = clips_.empty() ? output_ : clips_.back();
    return box.minX() < static_cast<float>(shown.x + shown.w) && box.maxX() > static_cast<float>(shown.x) &&
           box.minY() < static_cast<float>(shown.y + shown.h) && box.maxY() > static_cast<float>(shown.y);
}

void SdlRenderer::pushClip(const Affine& toWorld, const Rect& rect) {
    const Rect box = (designToPixels_ * toWorld).applyToRect(rect);
    // Rounded outwards to keep partly covered edge pixels: 10.4 to 20.2 becomes 10 to 21.
    const int x0 = static_cast<int>(std::floor(box.minX())), y0 = static_cast<int>(std::floor(box.minY()));
    const int x1 = static_cast<int>(std::ceil(box.maxX())), y1 = static_cast<int>(std::ceil(box.maxY()));
    SDL_Rect clip{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    // Cut to the clip below, so the top of the stack alone says what is in force. A clip with
    // nothing left is pushed all the same, to pair with its popClip.
    if (!clips_.empty() && !SDL_IntersectRect(&clips_.back(), &clip, &clip)) clip = {0, 0, 0, 0};
    clips_.push_back(clip);
    // SDL renderers differ on an empty clip rectangle: clip to a pixel off the output instead.
    const SDL_Rect applied = clip.w > 0 && clip.h > 0 ? clip : SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &applied);
}

void SdlRenderer::popClip() {
    if (clips_.empty()) return;
    clips_.pop_back();
    // SDL holds a single clip rectangle, so the one underneath has to be set again, or clipping
    // switched off when none is left.
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect& clip = clips_.back();
    const SDL_Rect applied = clip.w > 0 && clip.h > 0 ? clip : SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &applied);
}

// A convex polygon in output pixels, as a fan of triangles.
void SdlRenderer::fillPolygon(const SDL_FPoint* points, int count, const Color4B& color) {
    if (count < 3) return;
    const SDL_Color c = toColor(color);
    // Clearing keeps the storage, so repeated calls seldom allocate.
    vertices_.clear();
    // Each triangle starts at points[0]: four corners give (0, 1, 2) and (0, 2, 3), and a line
    // cap's twelve give ten triangles.
    for (int i = 1; i + 1 < count; ++i) {
        vertices_.push_back({points[0], c, {0, 0}});
        vertices_.push_back({points[i], c, {0, 0}});
        vertices_.push_back({points[i + 1], c, {0, 0}});
    }
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
}

// ---- textures

SDL_Texture* SdlRenderer::textureFor(const Texture& texture) {
    CachedTexture* cached = cachedFor(texture);
    return cached ? untinted(*cached, texture) : nullptr;
}

// Finds or makes the entry without creating an SDL texture yet. The pointer survives later
// insertions, as unordered_map keeps its elements in place, but not the erasure of its entry, so
// it should not be held across frames.
SdlRenderer::CachedTexture* SdlRenderer::cachedFor(const Texture& texture) {
    auto* surface = static_cast<SDL_Surface*>(texture.pixels());
    auto it = textures_.find(&texture);
    if (it != textures_.end()) {
        // The same address may belong to a newer texture once the old one is gone.
        if (*it->second.alive && it->second.pixels == surface) return &it->second;
        // The texture has died or has another surface, so the upload and the tinted copies no
        // longer show its pixels.
        destroyTextures(it->second);
        textures_.erase(it);
    }
    CachedTexture cached;
    // The entry shares ownership of the flag, so it can still be read once the texture itself is
    // gone.
    cached.alive = const_cast<Texture&>(texture).aliveFlag();
    cached.pixels = surface;
    if (surface) {
        cached.width = surface->w;
        cached.height = surface->h;
    }
    return &textures_.emplace(&texture, std::move(cached)).first->second;
}

// Made on first use: a texture only ever drawn tinted needs none.
SDL_Texture* SdlRenderer::untinted(CachedTexture& cached, const Texture& texture) {
    if (cached.uploaded) return cached.texture;
    // Tried once, also when it fails, so that the attempt is not repeated every frame.
    cached.uploaded = true;
    auto* surface = static_cast<SDL_Surface*>(const_cast<void*>(cached.pixels));
    if (!surface) return nullptr;
    cached.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    if (cached.texture)
        SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
    else
        log("cannot make a texture of %s: %s", texture.name().c_str(), SDL_GetError());
    return cached.texture;
}

// Looks for a copy with this colour and part, and on a miss refills the least recently used slot.
// Null sends drawTexture to the untinted texture with SDL's modulation, so a refusal here costs
// speed and not the picture.
SDL_Texture* SdlRenderer::tintedCopy(CachedTexture& cached, const SDL_Rect& source, const Color4B& color) {
    const auto* surface = static_cast<const SDL_Surface*>(cached.pixels);
    // The loop below reads four bytes per pixel as R, G, B, A; surfaces in another format are left
    // to SDL.
    if (!tintByCopy_ || color == kNoTint || !surface || surface->format->format != SDL_PIXELFORMAT_RGBA32)
        return nullptr;
    if (source.w <= 0 || source.h <= 0 || source.x < 0 || source.y < 0 || source.x + source.w > surface->w ||
        source.y + source.h > surface->h)
        return nullptr;  // SDL clips such a part, and its place with it
    // A running count serves as the clock: the smallest lastUse is the copy unused for longest.
    ++tintUses_;
    for (TintedCopy& copy : cached.tinted)
        if (copy.color == color && SDL_RectEquals(&copy.source, &source)) {
            copy.lastUse = tintUses_;
            return copy.texture;
        }
    // A new slot has lastUse 0, below that of any filled one, so the search picks it and nothing
    // is replaced until all four are taken.
    if (cached.tinted.size() < kTintedCopiesPerTexture) cached.tinted.emplace_back();
    auto slot = std::min_element(cached.tinted.begin(), cached.tinted.end(),
                                 [](const TintedCopy& a, const TintedCopy& b) { return a.lastUse < b.lastUse; });
    // A texture of the same size is overwritten in place; one of another size cannot hold the
    // part.
    if (slot->texture && (slot->source.w != source.w || slot->source.h != source.h)) {
        SDL_DestroyTexture(slot->texture);
        slot->texture = nullptr;
    }
    if (!slot->texture) {
        slot->texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, source.w, source.h);
        if (slot->texture) SDL_SetTextureBlendMode(slot->texture, SDL_BLENDMODE_BLEND);
    }
    void* out = nullptr;
    int outPitch = 0;
    if (!slot->texture || SDL_LockTexture(slot->texture, nullptr, &out, &outPitch) != 0) {
        if (slot->texture) SDL_DestroyTexture(slot->texture);
        // The slot goes too, or a later lookup could match its old colour and part and return a
        // destroyed texture.
        cached.tinted.erase(slot);
        return nullptr;
    }
    // Each channel times the tint's, over 255 rounded down, as SDL modulates (RGBA32: bytes R, G, B, A). White
    // pixels (all of a label's) take the tint's colour as it is.
    auto times = [](unsigned value, unsigned factor) {
        const unsigned product = value * factor;
        // For 200 * 128 = 25600 this is (25600 + 1 + 100) >> 8 = 100, and 255 * 255 gives 255,
        // where a bare shift by 8 would give 254 and dim full white.
        return static_cast<Uint8>((product + 1 + (product >> 8)) >> 8);  // product / 255, exactly
    };
    Uint8 alpha[256];
    // The tint's alpha is the same for the whole part, so the 256 possible results are worked out
    // once.
    for (unsigned v = 0; v < 256; ++v) alpha[v] = times(v, color.a);
    // All colour bits set and the alpha bits clear, so the test below finds white pixels whatever
    // their alpha.
    const Uint32 white = 0xFFFFFFFFu & ~alphaMask();
    const Uint32 tintColour = packRgba(color.r, color.g, color.b, 0);
    for (int y = 0; y < source.h; ++y) {
        // Rows lie a pitch apart, which may be more than four bytes times the width; the locked
        // texture has a pitch of its own.
        const Uint8* from = static_cast<const Uint8*>(surface->pixels) +
                            static_cast<ptrdiff_t>(source.y + y) * surface->pitch +
                            static_cast<ptrdiff_t>(source.x) * 4;
        Uint8* to = static_cast<Uint8*>(out) + static_cast<ptrdiff_t>(y) * outPitch;
        for (int x = 0; x < source.w * 4; x += 4) {
            Uint32 pixel;
            std::memcpy(&pixel, from + x, 4);
            Uint32 tinted;
            if ((pixel & white) == white)
                tinted = tintColour | packRgba(0, 0, 0, alpha[from[x + 3]]);
            else
                tinted = packRgba(times(from[x], color.r), times(from[x + 1], color.g),
                                  times(from[x + 2], color.b), alpha[from[x + 3]]);
            std::memcpy(to + x, &tinted, 4);
        }
    }
    SDL_UnlockTexture(slot->texture);
    // The slot takes its new colour and part only now that its pixels match them.
    slot->color = color;
    slot->source = source;
    slot->lastUse = tintUses_;
    return slot->texture;
}

// Has to run while the SDL renderer exists and before an entry is erased, since CachedTexture
// holds plain pointers and frees nothing itself. The uploaded flag stays set, so an entry emptied
// here must be erased, or untinted would go on returning null for it.
void SdlRenderer::destroyTextures(CachedTexture& cached) {
    if (cached.texture) SDL_DestroyTexture(cached.texture);
    for (TintedCopy& copy : cached.tinted)
        if (copy.texture) SDL_DestroyTexture(copy.texture);
    cached.texture = nullptr;
    cached.tinted.clear();
}

// Goes through the whole cache once a frame; cachedFor would notice a dead texture only if its
// address came up again.
void SdlRenderer::dropDeadTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (*it->second.alive) {
            ++it;
            continue;
        }
        destroyTextures(it->second);
        it = textures_.erase(it);
    }
}

// ---- frames out

void SdlRenderer::captureNextFrame(std::string path, CaptureCallback done) {
    captures_.push_back({std::move(path), std::move(done)});
}

void SdlRenderer::servePendingCaptures() {
    if (captures_.empty()) return;
    std::vector<PendingCapture> batch;
    // Taken out of the member first, so each request is served once and later ones wait for the
    // next frame.
    batch.swap(captures_);
    // One read-back, a slow operation in SDL, serves the whole batch.
    SurfacePtr frame = readOutput();
    for (PendingCapture& capture : batch) {
        const bool saved = frame && IMG_SavePNG(frame.get(), capture.path.c_str()) == 0;
        if (!saved) log("cannot save the screen to %s: %s", capture.path.c_str(), SDL_GetError());
        // Posted after a failure as well, so each request served gets one answer. The path is
        // copied because the batch is gone when the callback runs.
        MainThreadQueue::instance().post([done = std::move(capture.done), saved, path = capture.path] {
            if (done) done(saved, path);
        });
    }
}

SurfacePtr SdlRenderer::readOutput() const {
    SurfacePtr frame = newRgbaSurface(outputWidth(), outputHeight());
    if (!frame) return nullptr;
    // SDL converts to RGBA32 whatever format the renderer uses, and pixelAt relies on that byte
    // order.
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, frame->pixels, frame->pitch) != 0) {
        log("cannot read the frame back: %s", SDL_GetError());
        return nullptr;
    }
    return frame;
}

SurfacePtr SdlRenderer::copyLastFrame() const {
    // The offscreen surface exists from creation, so its presence alone does not mean that a frame
    // was drawn.
    if (!drewFrame_) return nullptr;
    const SDL_Surface* source = window_ ? lastFrame_.get() : target_.get();
    if (!source) return nullptr;
    // A copy of its own, so the caller's picture stays as it is when the next frame is drawn.
    return SurfacePtr(SDL_DuplicateSurface(const_cast<SDL_Surface*>(source)));
}

bool SdlRenderer::saveLastFrame(const std::string& path) const {
    SurfacePtr frame = copyLastFrame();
    if (!frame || IMG_SavePNG(frame.get(), path.c_str()) != 0) {
        log("cannot save the last frame to %s: %s", path.c_str(), frame ? SDL_GetError() : "no frame drawn");
        return false;
    }
    return true;
}

Color4B SdlRenderer::pixelAt(int x, int y) const {
    const SDL_Surface* frame = window_ ? lastFrame_.get() : target_.get();
    // Checked against the stored frame and not the current output, whose size may have changed
    // since with the window.
    if (!drewFrame_ || !frame || x < 0 || y < 0 || x >= frame->w || y >= frame->h) return {0, 0, 0, 0};
    const auto* row = static_cast<const Uint8*>(frame->pixels) + static_cast<ptrdiff_t>(y) * frame->pitch;
    const Uint8* p = row + static_cast<ptrdiff_t>(x) * 4;  // RGBA32: bytes in R, G, B, A order
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace eng
