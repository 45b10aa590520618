#include "engine/action/ActionManager.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace fq {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    for (Entry* e : entries_) delete e;
}

void ActionManager::add(Node* target, ActionPtr action) {
    if (!target || !action) return;
    action->startWithTarget(target);
    auto* entry = new Entry{target, std::move(action), false};
    entries_.push_back(entry);
    byTarget_[target].push_back(entry);
    ++live_;
    target->adjustActionCount(1);
}

void ActionManager::retire(Entry* entry) {
    entry->removed = true;
    --live_;
    entry->target->adjustActionCount(-1);
    auto it = byTarget_.find(entry->target);
    if (it == byTarget_.end()) return;
    std::vector<Entry*>& list = it->second;
    list.erase(std::find(list.begin(), list.end(), entry));
    if (list.empty()) byTarget_.erase(it);
}

void ActionManager::dropAction(Entry* entry) {
    // A removal from inside a step may hit the action that is running (the
    // sequence around a CallFunc): it is freed once the step is over.
    if (depth_ > 0) {
        dropLater_.push_back(entry);
    } else {
        entry->action.reset();
    }
}

void ActionManager::remove(Node* target, Action* action) {
    if (!target || target->getNumberOfRunningActions() == 0) return;
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return;
    for (Entry* e : it->second) {
        if (e->action.get() != action) continue;
        retire(e);
        action->stop();
        dropAction(e);
        break;
    }
    compactIfWorthIt();
}

void ActionManager::removeAllFromTarget(Node* target) {
    if (target->getNumberOfRunningActions() == 0) return;
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return;
    std::vector<Entry*> stopped;
    stopped.swap(it->second);
    byTarget_.erase(it);
    for (Entry* e : stopped) {
        e->removed = true;
        --live_;
    }
    target->adjustActionCount(-static_cast<int>(stopped.size()));
    for (Entry* e : stopped) e->action->stop();
    for (Entry* e : stopped) dropAction(e);
    compactIfWorthIt();
}

void ActionManager::update(float dt) {
    ++depth_;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry* e = entries_[i];
        if (e->removed || !e->target->isRunning()) continue;
        // No retain here: only a CallFunc calls out of the engine, and it keeps
        // its node alive itself. A target that dies in its step retires the
        // entry first, so it is not touched afterwards.
        Action* action = e->action.get();
        action->step(dt);
        if (!e->removed && action->isDone()) {
            retire(e);
            action->stop();
            e->action.reset();
        }
    }
    --depth_;
    if (depth_ == 0) {
        for (Entry* e : dropLater_) e->action.reset();
        dropLater_.clear();
    }
    compactIfWorthIt();
}

void ActionManager::compactIfWorthIt() {
    if (depth_ > 0) return;
    const std::size_t removed = entries_.size() - live_;
    if (removed == 0 || removed * 2 < entries_.size()) return;
    std::erase_if(entries_, [](Entry* e) {
        if (!e->removed) return false;
        delete e;
        return true;
    });
}

void ActionManager::clear() {
    std::vector<Entry*> old;
    old.swap(entries_);
    byTarget_.clear();
    dropLater_.clear();
    live_ = 0;
    for (Entry* e : old) {
        if (!e->removed) e->target->adjustActionCount(-1);
        delete e;
    }
}

}  // namespace fq
