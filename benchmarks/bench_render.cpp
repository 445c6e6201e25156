// One offscreen frame of 300 sprites and 50 labels drawn through the scene graph, against the same textures
// drawn by direct SDL calls on the same renderer (the labels' textures are made once, before timing).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/render/SdlRenderer.h"
#include "engine/resources/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Label.h"

namespace {

constexpr int kSprites = 300;
constexpr int kLabels = 50;
constexpr int kSpriteTextures = 12;

// What a frame of the scene asks the canvas to draw, kept to replay it with plain SDL calls.
class RecordingCanvas : public eng::Canvas {
public:
    struct Quad {
        const eng::Texture* texture;
        SDL_Rect source;
        SDL_FRect dest;
        eng::Color4B color;
    };
    std::vector<Quad> quads;

    void fillRect(const eng::Affine&, const eng::Rect&, const eng::Color4B&) override {}
    void drawSegment(const eng::Affine&, eng::Vec2, eng::Vec2, float, const eng::Color4B&) override {}
    void drawTexture(const eng::Affine& toWorld, const eng::Texture& texture, const eng::Rect& source,
                     const eng::Rect& dest, const eng::Color4B& color) override {
        // The unturned box around the same centre (SDL turns it about its centre).
        const eng::Vec2 centre = toWorld.apply({dest.midX(), dest.midY()});
        const float w = dest.size.width * std::hypot(toWorld.a, toWorld.b);
        const float h = dest.size.height * std::hypot(toWorld.c, toWorld.d);
        quads.push_back({&texture,
                         {static_cast<int>(source.origin.x), static_cast<int>(source.origin.y),
                          static_cast<int>(source.size.width), static_cast<int>(source.size.height)},
                         {centre.x - w / 2, 800 - centre.y - h / 2, w, h},
                         color});
    }
    void walk(const eng::Node& node, const eng::Affine& parent) {
        const eng::Affine toWorld = parent * node.nodeToParentTransform();
        node.draw(*this, toWorld, node.getOpacity());
        for (const eng::Node* child : node.getChildren()) walk(*child, toWorld);
    }
};

eng::RefPtr<eng::Texture> squareTexture(int i) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr,
                 SDL_MapRGBA(s->format, static_cast<Uint8>(40 + 17 * i), static_cast<Uint8>(200 - 13 * i),
                             static_cast<Uint8>(90 + 11 * i), 230));
    return eng::Texture::fromSurface("square " + std::to_string(i), s);
}

struct Frame {
    std::unique_ptr<eng::SdlRenderer> renderer = eng::SdlRenderer::createOffscreen(480, 800);
    std::vector<eng::RefPtr<eng::Texture>> textures;
    eng::RefPtr<eng::Scene> scene = eng::Scene::create();
    RecordingCanvas recorded;

    explicit Frame(float rotation) {
        eng::Director::reset();
        eng::FileUtils::setAssetRoot(GAME_ASSETS_DIR);
        for (int i = 0; i < kSpriteTextures; ++i) textures.push_back(squareTexture(i));
        for (int i = 0; i < kSprites; ++i) {
            eng::Texture* t = textures[static_cast<size_t>(i % kSpriteTextures)].get();
            auto* sprite =
                eng::Sprite::createWithSpriteFrame(eng::SpriteFrame::create("square", t, {0, 0, 32, 32}));
            sprite->setPosition(static_cast<float>(20 + (i % 20) * 23), static_cast<float>(30 + (i / 20) * 50));
            sprite->setRotation(rotation);
            scene->addChild(sprite);
        }
        for (int i = 0; i < kLabels; ++i) {
            auto* label =
                eng::Label::createWithTTF("Etiqueta " + std::to_string(i), "fonts/RobotoCondensed-Bold.ttf", 22,
                                          {140, 30}, eng::TextHAlignment::Center);
            label->setPosition(static_cast<float>(80 + (i % 3) * 160), static_cast<float>(20 + (i / 3) * 47));
            label->setRotation(rotation);
            scene->addChild(label);
        }
        scene->onEnter();
        renderer->renderFrame(scene.get(), 0);  // uploads every texture and renders the labels' text once
        recorded.walk(*scene, eng::Affine::identity());
    }
    ~Frame() {
        scene->onExit();
        eng::Director::reset();
    }
};

void BM_SceneGraphFrame(benchmark::State& state) {
    Frame frame(static_cast<float>(state.range(0)));
    for (auto _ : state) frame.renderer->renderFrame(frame.scene.get(), 0);
    state.counters["quads"] = static_cast<double>(frame.recorded.quads.size());
}

void BM_DirectSdlFrame(benchmark::State& state) {
    Frame frame(static_cast<float>(state.range(0)));
    SDL_Renderer* r = frame.renderer->sdlRenderer();
    const double angle = static_cast<double>(state.range(0));
    struct Call {
        SDL_Texture* texture;
        SDL_Rect source;
        SDL_FRect dest;
        eng::Color4B color;
    };
    std::vector<Call> calls;
    for (const auto& q : frame.recorded.quads)
        calls.push_back({frame.renderer->textureFor(*q.texture), q.source, q.dest, q.color});
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (const Call& c : calls) {
            SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
            SDL_SetTextureAlphaMod(c.texture, c.color.a);
            if (angle == 0) {
                SDL_RenderCopyF(r, c.texture, &c.source, &c.dest);
            } else {
                SDL_RenderCopyExF(r, c.texture, &c.source, &c.dest, angle, nullptr, SDL_FLIP_NONE);
            }
        }
        SDL_RenderPresent(r);
    }
    state.counters["quads"] = static_cast<double>(calls.size());
}

// 0: upright; 15: turned by 15 degrees. Both sides make one copy per quad, rotated at 15 degrees.
BENCHMARK(BM_SceneGraphFrame)->Arg(0)->Arg(15)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DirectSdlFrame)->Arg(0)->Arg(15)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
