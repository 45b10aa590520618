/*
 * Builds composite plans from copies of their actions' plans. Lists lose their nulls in create,
 * are read for the plan, then are cut down to the actions whose steps refer to them. The others
 * can be let go, as their copied steps need nothing from them.
 */
#include "engine/action/Composite.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace fq {
namespace {

std::vector<FiniteActionPtr> withoutNulls(std::vector<FiniteActionPtr> actions) {
    std::erase(actions, nullptr);
    return actions;
}

/// The actions of `actions` that a composite must keep alive.
std::vector<FiniteActionPtr> referred(std::vector<FiniteActionPtr> actions) {
    // Dereferences every entry, so nulls must already be gone.
    std::erase_if(actions, [](const FiniteActionPtr& a) { return !a->plan().refersToActions(); });
    if (actions.empty()) return {};  // no block held for none
    return actions;
}

template <class Ptr>
Ptr referred(Ptr action) {
    return action && action->plan().refersToActions() ? std::move(action) : nullptr;
}

// The pointers reach into the actions, so they hold only while those live.
std::vector<const Plan*> plansOf(const std::vector<FiniteActionPtr>& actions) {
    std::vector<const Plan*> plans;
    plans.reserve(actions.size());
    for (const auto& a : actions) plans.push_back(&a->plan());
    return plans;
}

Plan sequencePlan(const std::vector<FiniteActionPtr>& actions) {
    float total = 0.0f;
    for (const auto& a : actions) total += a->getDuration();
    return Plan::composite({.duration = total, .kind = StepKind::Sequence}, plansOf(actions));
}

// Actions of 1 s and 3 s give 3 s; an empty list gives 0.
Plan spawnPlan(const std::vector<FiniteActionPtr>& actions) {
    float longest = 0.0f;
    for (const auto& a : actions) longest = std::max(longest, a->getDuration());
    return Plan::composite({.duration = longest, .kind = StepKind::Spawn}, plansOf(actions));
}

Plan repeatPlan(const FiniteActionPtr& action, unsigned times) {
    if (!action) return Plan::leaf({.kind = StepKind::Repeat});
    // The step holds its runs as a signed 32-bit number, so a larger count is capped rather than
    // wrapping negative.
    const auto runs = static_cast<std::int32_t>(std::min<unsigned>(times, std::numeric_limits<std::int32_t>::max()));
    return Plan::composite(
        {.duration = action->getDuration() * static_cast<float>(times), .value = runs, .kind = StepKind::Repeat},
        {&action->plan()});
}

}  // namespace

std::shared_ptr<Sequence> Sequence::create(std::vector<FiniteActionPtr> actions) {
    return makeAction<Sequence>(withoutNulls(std::move(actions)));
}

// The base is initialised before referred_, so the plan reads actions before they are moved away.
Sequence::Sequence(std::vector<FiniteActionPtr> actions)
    : ActionInterval(sequencePlan(actions)), referred_(referred(std::move(actions))) {}

std::shared_ptr<Spawn> Spawn::create(std::vector<FiniteActionPtr> actions) {
    return makeAction<Spawn>(withoutNulls(std::move(actions)));
}

Spawn::Spawn(std::vector<FiniteActionPtr> actions)
    : ActionInterval(spawnPlan(actions)), referred_(referred(std::move(actions))) {}

Repeat::Repeat(FiniteActionPtr action, unsigned times)
    : ActionInterval(repeatPlan(action, times)), referred_(referred(std::move(action))) {}

RepeatForever::RepeatForever(FiniteActionPtr action)
    : Action(action ? action->plan() : Plan{}), referred_(referred(std::move(action))) {
    // No step is added for the repeat: the action's own plan is copied and marked. A null action
    // leaves it without steps.
    plan_.forever = true;
}

}  // namespace fq
