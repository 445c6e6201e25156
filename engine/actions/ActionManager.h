// Runs the actions of every target: targets in the order they got their first action, each target's actions
// in the order added. An action added during a frame first steps in the next frame. A target is held (retained)
// while it has actions, and skipped while it is not running.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/actions/Action.h"

namespace eng {

class ActionManager {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager() { clear(); }

    void addAction(Action* action, Node* target);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t numberOfRunningActions(const Node* target) const;

    void beginFrame(uint64_t frame) { currentFrame_ = frame; }
    // Steps the actions of running targets; how many stepped.
    size_t update(int64_t dtMicros);
    void clear();

private:
    struct Entry {
        RefPtr<Action> action;
        uint64_t addedFrame;
        bool removed = false;
    };
    struct Target {
        RefPtr<Node> node;
        std::vector<Entry> entries;
    };
    Target* find(const Node* node) const;
    void stopEntry(Entry& entry);
    void compact();

    std::vector<Target*> targets_;
    std::unordered_map<const Node*, Target*> index_;
    uint64_t currentFrame_ = 0;
    bool updating_ = false;
};

}  // namespace eng
