// The scripted Java layer of tests.
#include "tests/support/ScriptedJava.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/PuentePlataforma.h"
#include "platform/Wire.h"
#include "tests/support/GameTime.h"

namespace test {

// Plays the Java side of the bridge. Each text sent to it arrives at recibir, is decoded and kept
// with its game time, and gets a reply at once if answer set one for its name; sent, count and
// last search that record.
std::shared_ptr<ScriptedJava> ScriptedJava::install() {
    auto layer = std::make_shared<ScriptedJava>();
    PuentePlataforma::setCapaJava(layer);
    return layer;
}

void ScriptedJava::recibir(const std::string& jsonMensaje) {
    auto message = platform::wire::decode(jsonMensaje);
    if (!message) {
        ADD_FAILURE() << "the bridge sent a text that is not a message: " << jsonMensaje;
        return;
    }
    // Recorded before replying, so whatever the reply sets off already finds this message, and
    // messages sent in turn come after it.
    messages_.push_back(Message{message->name, message->params, gameSeconds()});
    if (const auto it = answers_.find(message->name); it != answers_.end()) {
        ++replies_;
        reply(it->second.first, it->second.second);
    }
}

std::vector<ScriptedJava::Message> ScriptedJava::sent(const std::string& name) const {
    std::vector<Message> out;
    std::copy_if(messages_.begin(), messages_.end(), std::back_inserter(out),
                 [&name](const Message& m) { return m.name == name; });
    return out;
}

size_t ScriptedJava::count(const std::string& name) const {
    return static_cast<size_t>(
        std::count_if(messages_.begin(), messages_.end(), [&name](const Message& m) { return m.name == name; }));
}

const ScriptedJava::Message* ScriptedJava::last(const std::string& name) const {
    const auto it =
        std::find_if(messages_.rbegin(), messages_.rend(), [&name](const Message& m) { return m.name == name; });
    // Points at the stored message itself, not at a copy.
    return it == messages_.rend() ? nullptr : &*it;
}

void ScriptedJava::answer(const std::string& message, const std::string& reply, eng::Value value) {
    // A later answer for the same name replaces the earlier one, and it serves every such message
    // received from then on.
    answers_[message] = {reply, std::move(value)};
}

}  // namespace test
