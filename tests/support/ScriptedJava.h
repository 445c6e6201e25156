// The Java layer of tests: records every message the game sends over the bridge, and answers the ones a test
// scripts (by message name, with any reply and value) or leaves them unanswered. Replies go through the
// bridge's native entry, so they reach the screens in a later frame, as on the phone.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/resources/Value.h"
#include "platform/JavaLayer.h"

namespace test {

class ScriptedJava : public platform::JavaLayer {
public:
    struct Message {
        std::string name;
        eng::Value params;
        double t = 0;  // game seconds when it was sent
    };

    // A new scripted layer, installed behind the bridge (the bridge's reset hook takes it out again).
    static std::shared_ptr<ScriptedJava> install();

    void recibir(const std::string& jsonMensaje) override;

    // What was sent, in order.
    const std::vector<Message>& messages() const { return messages_; }
    std::vector<Message> sent(const std::string& name) const;
    size_t count(const std::string& name) const;
    // The last message of that name; null when none was sent.
    const Message* last(const std::string& name) const;
    void clearMessages() { messages_.clear(); }

    // From now on every message `message` is answered with the reply `reply` carrying `value`.
    void answer(const std::string& message, const std::string& reply, eng::Value value = eng::Value());
    // From now on `message` is left unanswered (as every message is until scripted).
    void leaveUnanswered(const std::string& message) { answers_.erase(message); }

    // A reply the Java layer sends on its own (a push notification, a late answer).
    void send(const std::string& name, const eng::Value& value = eng::Value()) const {
        ++replies_;
        reply(name, value);
    }
    // A raw reply text, for replies that are not well formed.
    void sendText(const std::string& jsonReply) const {
        ++replies_;
        replyText(jsonReply);
    }
    // How many replies went to the bridge so far, scripted answers and own sends.
    size_t replyCount() const { return replies_; }

private:
    std::vector<Message> messages_;
    std::map<std::string, std::pair<std::string, eng::Value>> answers_;
    mutable size_t replies_ = 0;
};

}  // namespace test
