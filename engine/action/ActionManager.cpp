#include "engine/action/ActionManager.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace fq {

void ActionManager::add(Node* target, ActionPtr action) {
    if (!target || !action) return;
    action->startWithTarget(target);
    Action* raw = action.get();
    byTarget_[target].push_back(entries_.size());
    entries_.push_back({target, raw, std::move(action)});
    ++live_;
    target->adjustActionCount(1);
}

void ActionManager::retire(std::size_t index) {
    Entry& e = entries_[index];
    e.action = nullptr;
    --live_;
    e.target->adjustActionCount(-1);
}

void ActionManager::dropAction(std::size_t index) {
    // A removal from inside a step may hit the action that is running (the
    // sequence around a CallFunc): it is freed once the step is over.
    if (depth_ > 0) {
        dropLater_.push_back(index);
    } else {
        entries_[index].owner.reset();
    }
}

void ActionManager::remove(Node* target, Action* action) {
    if (!target || target->getNumberOfRunningActions() == 0) return;
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return;
    std::vector<std::size_t>& list = it->second;
    for (std::size_t k = 0; k < list.size(); ++k) {
        const std::size_t index = list[k];
        if (entries_[index].action != action) continue;
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(k));
        if (list.empty()) byTarget_.erase(it);
        retire(index);
        action->stop();
        dropAction(index);
        break;
    }
    compactIfWorthIt();
}

void ActionManager::removeAllFromTarget(Node* target) {
    if (target->getNumberOfRunningActions() == 0) return;
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return;
    std::vector<std::size_t> stopped;
    stopped.swap(it->second);
    byTarget_.erase(it);
    std::vector<Action*> actions;
    actions.reserve(stopped.size());
    for (std::size_t index : stopped) {
        actions.push_back(entries_[index].action);
        entries_[index].action = nullptr;
        --live_;
    }
    target->adjustActionCount(-static_cast<int>(stopped.size()));
    for (Action* a : actions) a->stop();
    for (std::size_t index : stopped) dropAction(index);
    compactIfWorthIt();
}

void ActionManager::update(float dt) {
    ++depth_;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Entries may be added while an action steps: read through the index.
        Action* action = entries_[i].action;
        if (!action) continue;
        Node* target = entries_[i].target;
        if (!target->isRunning()) continue;
        // No retain here: only a CallFunc calls out of the engine, and it keeps
        // its node alive itself. A target that dies in its step retires the
        // entry first, so it is not touched afterwards.
        action->step(dt);
        if (entries_[i].action && action->isDone()) {
            auto it = byTarget_.find(target);
            std::erase(it->second, i);
            if (it->second.empty()) byTarget_.erase(it);
            retire(i);
            action->stop();
            dropLater_.push_back(i);
        }
    }
    --depth_;
    if (depth_ == 0) {
        for (std::size_t index : dropLater_) entries_[index].owner.reset();
        dropLater_.clear();
    }
    compactIfWorthIt();
}

void ActionManager::compactIfWorthIt() {
    if (depth_ > 0) return;
    const std::size_t removed = entries_.size() - live_;
    if (removed == 0 || removed * 2 < entries_.size()) return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].action) continue;
        if (kept != i) {
            for (std::size_t& index : byTarget_[entries_[i].target]) {
                if (index == i) index = kept;
            }
            entries_[kept] = std::move(entries_[i]);
        }
        ++kept;
    }
    entries_.resize(kept);
}

void ActionManager::clear() {
    std::vector<Entry> old;
    old.swap(entries_);
    byTarget_.clear();
    dropLater_.clear();
    live_ = 0;
    for (Entry& e : old) {
        if (e.action) e.target->adjustActionCount(-1);
    }
}

}  // namespace fq
