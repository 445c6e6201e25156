// What stands behind the bridge in place of the phone's Java layer: it receives each outgoing message as its
// wire text and answers, whenever it likes and from any thread, through the bridge's native entry.
#pragma once

#include <functional>
#include <string>

#include "engine/resources/Value.h"

namespace platform {

// The bridge's native entry: takes one reply text; callable from any thread.
using NativeEntry = std::function<void(const std::string& jsonReply)>;

class JavaLayer {
public:
    virtual ~JavaLayer() = default;

    // One outgoing message, on the thread that sends it (the main thread). Must not answer inside the call.
    virtual void recibir(const std::string& jsonMensaje) = 0;

    // The bridge connects its native entry when it installs the layer.
    void connect(NativeEntry entry) { entry_ = std::move(entry); }

protected:
    // Hands a reply text to the native entry at once (dropped with a log line while nothing is connected).
    void replyText(const std::string& jsonReply) const;
    void reply(const std::string& name, const eng::Value& params) const;
    // The same, queued on the main thread, so the entry sees it in a later frame, never inside the send.
    void replyLater(const std::string& name, const eng::Value& params) const;

private:
    NativeEntry entry_;
};

}  // namespace platform
