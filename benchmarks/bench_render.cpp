// One offscreen frame of 300 sprites and 50 labels drawn through the scene graph, against the same textures
// drawn by direct SDL calls on the same renderer (the labels' textures are made once, before timing).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "benchmarks/RecordingCanvas.h"
#include "engine/director/Director.h"
#include "engine/render/SdlRenderer.h"
#include "engine/resources/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Label.h"

namespace {

constexpr int kSprites = 300;
constexpr int kLabels = 50;
constexpr int kSpriteTextures = 12;

using bench::RecordingCanvas;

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
