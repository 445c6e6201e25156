// Screen capture through the attached SDL renderer, or an offscreen one made for the occasion.
#include "engine/render/ScreenCapture.h"

#include "engine/director/Director.h"
#include "engine/director/MainThreadQueue.h"
#include "engine/render/SdlRenderer.h"
#include "engine/resources/FileUtils.h"

namespace eng {

// Resolves the target path, then queues a capture on the director's SdlRenderer, which serves it
// at the end of its next frame. With no such renderer attached, a temporary offscreen one draws
// the running scene at once and is destroyed on return. Both routes answer through
// MainThreadQueue, failures included.
void captureScreen(CaptureCallback callback, const std::string& filename) {
    const std::string path =
        !filename.empty() && filename.front() == '/' ? filename : FileUtils::getWritablePath() + filename;
    Director& director = Director::instance();
    if (auto* renderer = dynamic_cast<SdlRenderer*>(director.getRenderer())) {
        renderer->captureNextFrame(path, std::move(callback));
        return;
    }
    Scene* scene = director.getRunningScene();
    const View* view = director.getView();
    const Size size = view && view->frameSize().width > 0 && view->frameSize().height > 0
                          ? view->frameSize()
                          : director.getVisibleSize();
    auto offscreen =
        scene ? SdlRenderer::createOffscreen(static_cast<int>(size.width), static_cast<int>(size.height))
              : nullptr;
    if (!offscreen) {
        MainThreadQueue::instance().post([callback = std::move(callback), path] {
            if (callback) callback(false, path);
        });
        return;
    }
    // Queued before drawing: renderFrame serves the captures already pending when it runs, and
    // this renderer draws only one frame.
    offscreen->captureNextFrame(path, std::move(callback));
    offscreen->renderFrame(scene, 0);
}

}  // namespace eng
