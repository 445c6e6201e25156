// Replies of a Java layer through the connected native entry.
#include "platform/JavaLayer.h"

#include "engine/base/Log.h"
#include "engine/director/MainThreadQueue.h"
#include "platform/Wire.h"

namespace platform {

namespace {
// Guards the reply roads of JavaLayer: without an entry the reply is logged and dropped, never
// kept for a later connect.
bool connected(const NativeEntry& entry) {
    if (!entry) eng::log("java layer: no native entry connected, reply dropped");
    return static_cast<bool>(entry);
}
}  // namespace

void JavaLayer::replyText(const std::string& jsonReply) const {
    if (connected(entry_)) entry_(jsonReply);
}

void JavaLayer::reply(const std::string& name, const eng::Value& params) const {
    replyText(wire::encode(name, params));
}

void JavaLayer::replyLater(const std::string& name, const eng::Value& params) const {
    if (!connected(entry_)) return;
    // Entry and text are copied into the task, so it needs nothing from this object when it runs,
    // and a later connect does not redirect it.
    eng::MainThreadQueue::instance().post([entry = entry_, text = wire::encode(name, params)] { entry(text); });
}

}  // namespace platform
