// The action manager.
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace eng {

// Keeps the actions of each node in order and removes them in two phases: stopEntry marks an entry
// and stops its action, and compact later drops what is marked. During update the compacting waits
// until the end, so the indexes of its loops stay valid. targets_ owns the Target records and
// fixes their order, while index_ finds them by node. beginFrame must advance the frame before
// update, or entries added since are passed over.
ActionManager::Target* ActionManager::find(const Node* node) const {
    auto it = index_.find(node);
    return it == index_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) return;
    Target* t = find(target);
    if (!t) {
        t = new Target{target, {}};
        targets_.push_back(t);
        index_[target] = t;
    }
    // Stored first, so the entry already holds a reference when the action starts.
    t->entries.push_back({action, currentFrame_});
    action->startWithTarget(target);
}

void ActionManager::stopEntry(Entry& entry) {
    if (entry.removed) return;
    // Marked before stop, so a call that comes back for the same entry returns at once. stop comes
    // last because it may add actions and move the entry.
    entry.removed = true;
    if (entry.action->isRunningOnTarget()) entry.action->stop();
}

void ActionManager::removeAction(Action* action) {
    for (Target* t : targets_)
        for (Entry& e : t->entries)
            if (e.action.get() == action && !e.removed) {
                stopEntry(e);
                if (!updating_) compact();
                return;
            }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Target* t = find(target);
    if (!t) return;
    // Index loop: stopping an action may add actions to this target.
    for (size_t i = 0; i < t->entries.size(); ++i) stopEntry(t->entries[i]);
    if (!updating_) compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Target* t = find(target);
    if (!t) return;
    for (size_t i = 0; i < t->entries.size(); ++i) {
        Entry& e = t->entries[i];
        if (!e.removed && e.action->getTag() == tag) {
            stopEntry(e);
            break;
        }
    }
    if (!updating_) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (Target* t = find(target))
        for (const Entry& e : t->entries)
            if (!e.removed && e.action->getTag() == tag) return e.action.get();
    return nullptr;
}

size_t ActionManager::numberOfRunningActions(const Node* target) const {
    Target* t = find(target);
    if (!t) return 0;
    return static_cast<size_t>(std::count_if(t->entries.begin(), t->entries.end(), [](const Entry& e) { return !e.removed; }));
}

size_t ActionManager::update(int64_t dtMicros) {
    updating_ = true;
    size_t stepped = 0;
    // Loops by index because a step may add targets. Their new entries wait: one added in frame 7
    // first steps in frame 8.
    for (size_t ti = 0; ti < targets_.size(); ++ti) {
        Target* t = targets_[ti];
        if (!t->node->isRunning()) continue;
        for (size_t ai = 0; ai < t->entries.size(); ++ai) {
            if (t->entries[ai].removed || t->entries[ai].addedFrame >= currentFrame_) continue;
            RefPtr<Action> action = t->entries[ai].action;  // entries may grow while it steps
            action->step(dtMicros);
            ++stepped;
            // Fetched again after the step, which may have reallocated entries.
            Entry& e = t->entries[ai];
            if (!e.removed && action->isDone()) stopEntry(e);
            // The step may have taken the node out of the running scene; its remaining actions
            // then wait.
            if (!t->node->isRunning()) break;
        }
    }
    updating_ = false;
    compact();
    return stepped;
}

void ActionManager::compact() {
    // What is dropped is released only once the bookkeeping is consistent: releasing may destroy nodes and
    // actions whose destructors come back here.
    std::vector<RefPtr<Action>> droppedActions;
    std::vector<RefPtr<Node>> droppedNodes;
    for (Target* t : targets_) {
        for (Entry& e : t->entries)
            if (e.removed) droppedActions.push_back(std::move(e.action));
        std::erase_if(t->entries, [](const Entry& e) { return e.removed; });
    }
    std::erase_if(targets_, [&](Target* t) {
        if (!t->entries.empty()) return false;
        // The key is read from t->node, so this must come before the node is moved away.
        index_.erase(t->node.get());
        droppedNodes.push_back(std::move(t->node));
        delete t;
        return true;
    });
}

void ActionManager::clear() {
    std::vector<Target*> old;
    // Emptied before anything is stopped, so calls coming back from stop find a manager without
    // targets.
    old.swap(targets_);
    index_.clear();
    for (Target* t : old) {
        for (Entry& e : t->entries)
            if (!e.removed && e.action->isRunningOnTarget()) e.action->stop();
        delete t;
    }
    currentFrame_ = 0;  // a new engine counts its frames from the start again
}

}  // namespace eng
