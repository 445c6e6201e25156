// The SDL renderer of the scene graph: draws the running scene into a window or an offscreen RGBA surface,
// stretches the design surface to its output by the view's fit, fades a scene replacement through black, keeps
// one SDL texture per engine texture, and saves frames as PNG files.
//
// SDL's software blitter is several times slower with a colour or alpha modulation than without, so software
// renderers draw a tinted texture from a copy of the part drawn with the tint applied, made once and kept (a few
// per texture, the least recently used replaced).
//
// Draw order: a node's children with z < 0, the node itself, then its children with z >= 0 (insertion order
// among equal z); those last are clipped to the node's childrenClipRect when it gives one. An invisible node is
// skipped with its whole subtree. Opacity does not cascade: each node draws with its own opacity, so a popup's
// window stays opaque over its dimmed backdrop.
#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/render/Canvas.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/Texture.h"

namespace eng {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

class SdlRenderer final : public FrameRenderer, public Canvas {
public:
    // A resizable window of width x height pixels; null (and a log line) when no display can be opened.
    static std::unique_ptr<SdlRenderer> createWindow(const std::string& title, int width, int height);
    // An offscreen RGBA surface of width x height pixels; needs no display.
    static std::unique_ptr<SdlRenderer> createOffscreen(int width = 480, int height = 800);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // FrameRenderer: clears, draws the scene, darkens it by the fade, serves pending captures, presents.
    void renderFrame(Scene* scene, float fadeToBlack) override;

    // Canvas
    void fillRect(const Affine& toWorld, const Rect& rect, const Color4B& color) override;
    void drawTexture(const Affine& toWorld, const Texture& texture, const Rect& source, const Rect& dest,
                     const Color4B& color) override;
    void drawSegment(const Affine& toWorld, Vec2 from, Vec2 to, float width, const Color4B& color) override;
    void pushClip(const Affine& toWorld, const Rect& rect) override;
    void popClip() override;

    // Saves the next frame drawn to `path` as PNG, then posts `done(success, path)` to the main-thread queue.
    void captureNextFrame(std::string path, CaptureCallback done);
    // Windows keep a copy of each frame before presenting it only when asked (offscreen targets always have it).
    void setKeepLastFrame(bool keep) { keepLastFrame_ = keep; }
    // The last frame drawn, as a new RGBA32 surface; null before the first frame (or for a window that does
    // not keep frames).
    SurfacePtr copyLastFrame() const;
    bool saveLastFrame(const std::string& path) const;
    // One pixel of the last frame, in output pixels from the top left; transparent black when unavailable.
    Color4B pixelAt(int x, int y) const;

    bool isOffscreen() const { return window_ == nullptr; }
    SDL_Window* window() const { return window_; }
    SDL_Renderer* sdlRenderer() const { return renderer_; }
    // Output size in pixels.
    int outputWidth() const;
    int outputHeight() const;
    // How many engine textures have an SDL texture now.
    size_t cachedTextureCount() const { return textures_.size(); }
    // The SDL texture of an engine texture, made on first use; null for a texture without pixels.
    SDL_Texture* textureFor(const Texture& texture);

private:
    SdlRenderer() = default;
    struct TintedCopy {
        Color4B color;
        SDL_Rect source{};  // the part of the texture it holds
        SDL_Texture* texture = nullptr;
        uint64_t lastUse = 0;
    };
    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        std::shared_ptr<bool> alive;  // the engine texture's liveness flag
        const void* pixels = nullptr;
        int width = 0, height = 0;
        bool uploaded = false;  // `texture` made (or tried)
        std::vector<TintedCopy> tinted;
    };
    struct PendingCapture {
        std::string path;
        CaptureCallback done;
    };
    CachedTexture* cachedFor(const Texture& texture);
    // The part `source` of a cached texture with `color` applied as SDL's modulation would; null when there is
    // none (the caller modulates instead).
    SDL_Texture* tintedCopy(CachedTexture& cached, const SDL_Rect& source, const Color4B& color);
    SDL_Texture* untinted(CachedTexture& cached, const Texture& texture);
    static void destroyTextures(CachedTexture& cached);
    void beginFrame();
    void drawNode(const Node& node, const Affine& parentToWorld);
    void fillPolygon(const SDL_FPoint* points, int count, const Color4B& color);
    // Some of `rect`, taken to output pixels, lies inside the clip rectangle in force (the whole output without
    // one).
    bool showsAny(const Affine& toPixels, const Rect& rect) const;
    void dropDeadTextures();
    void servePendingCaptures();
    SurfacePtr readOutput() const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SurfacePtr target_;     // offscreen only
    SurfacePtr lastFrame_;  // windows that keep frames
    bool keepLastFrame_ = false;
    bool videoStarted_ = false;
    bool drewFrame_ = false;
    bool tintByCopy_ = false;  // software renderers
    uint64_t tintUses_ = 0;
    Affine designToPixels_;
    std::unordered_map<const Texture*, CachedTexture> textures_;
    std::vector<PendingCapture> captures_;
    std::vector<SDL_Rect> clips_;  // the clip stack, each already within the one below it
    SDL_Rect output_{};            // the whole output, as of the frame's start
    std::vector<SDL_Vertex> vertices_;
};

}  // namespace eng
