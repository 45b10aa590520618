#include "engine/action/ActionManager.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace fq {

void ActionManager::add(Node* target, ActionPtr action) {
    if (!target || !action) return;
    action->startWithTarget(target);
    entries_.push_back({target, std::move(action), false});
    target->adjustActionCount(1);
}

void ActionManager::remove(Node* target, Action* action) {
    for (Entry& e : entries_) {
        if (!e.removed && e.target == target && e.action.get() == action) {
            e.removed = true;
            dirty_ = true;
            target->adjustActionCount(-1);
            ActionPtr keep = e.action;  // stop() may run while the entry is compacted
            keep->stop();
            break;
        }
    }
    if (depth_ == 0) compact();
}

void ActionManager::removeAllFromTarget(Node* target) {
    if (target->getNumberOfRunningActions() == 0) return;
    std::vector<ActionPtr> stopped;
    for (Entry& e : entries_) {
        if (!e.removed && e.target == target) {
            e.removed = true;
            stopped.push_back(e.action);
        }
    }
    dirty_ = dirty_ || !stopped.empty();
    target->adjustActionCount(-static_cast<int>(stopped.size()));
    for (const ActionPtr& a : stopped) a->stop();
    if (depth_ == 0) compact();
}

void ActionManager::update(float dt) {
    ++depth_;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].removed) continue;
        Node* target = entries_[i].target;
        if (!target->isRunning()) continue;
        RefGuard guard(target);
        ActionPtr action = entries_[i].action;  // entries_ may grow while it steps
        action->step(dt);
        Entry& e = entries_[i];
        if (!e.removed && action->isDone()) {
            e.removed = true;
            dirty_ = true;
            target->adjustActionCount(-1);
            action->stop();
        }
    }
    --depth_;
    if (depth_ == 0) compact();
}

void ActionManager::compact() {
    if (!dirty_) return;
    dirty_ = false;
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
}

void ActionManager::clear() {
    std::vector<Entry> old;
    old.swap(entries_);
    for (Entry& e : old) {
        if (!e.removed) e.target->adjustActionCount(-1);
    }
}

}  // namespace fq
