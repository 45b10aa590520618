#include "engine/action/ActionManager.h"

#include <algorithm>
#include <cmath>

#include "engine/action/Animation.h"
#include "engine/action/Instant.h"
#include "engine/scene/Sprite.h"

namespace fq {
namespace {

using StepState = ActionManager::StepState;
using Property = ActionManager::Property;

/// Clamped to [0, 1] (std::clamp's result, NaN included), without a branch.
float clampedFraction(double fraction) {
    return static_cast<float>(std::min(std::max(fraction, 0.0), 1.0));
}

/// The fraction of a root step of `duration` that `elapsed` seconds reach.
float rootFraction(double elapsed, double duration) {
    if (duration <= 0.0) return 1.0f;
    return elapsed + kTimeEpsilon >= duration ? 1.0f : clampedFraction(elapsed / duration);
}

/// Where a step of a Sequence ends, in the Sequence's seconds.
double endOf(float start, float duration) {
    return static_cast<double>(start) + duration;
}

/// The fraction of a Sequence's step that `now` seconds into the Sequence reach.
float stepFraction(double now, float start, float duration) {
    return clampedFraction((now - start) / duration);
}

/// Reads a tween's start values off its target, and the change it makes.
void tweenStart(const PlanStep& step, StepState& state, const Node* target) {
    const Vec2 end{step.x, step.y};
    switch (step.kind) {
        case StepKind::MoveTo:
            state.from = target->getPosition();
            state.by = end - state.from;
            state.property = Property::Position;
            break;
        case StepKind::MoveBy:
            state.from = target->getPosition();
            state.by = end;
            state.property = Property::Position;
            break;
        case StepKind::ScaleTo:
            state.from = {target->getScaleX(), target->getScaleY()};
            state.by = end - state.from;
            state.property = Property::Scale;
            break;
        case StepKind::RotateTo: {
            // fmod keeps the sign, so the start lies in (-360, 360); the turn takes the shorter way.
            const float start = std::fmod(target->getRotation(), 360.0f);
            float diff = step.x - start;
            if (diff > 180.0f) diff -= 360.0f;
            if (diff < -180.0f) diff += 360.0f;
            state.from = {start, 0};
            state.by = {diff, 0};
            state.property = Property::Rotation;
            break;
        }
        case StepKind::RotateBy:
            state.from = {target->getRotation(), 0};
            state.by = {step.x, 0};
            state.property = Property::Rotation;
            break;
        case StepKind::FadeTo: {
            const int from = target->getOpacity();
            state.from = {static_cast<float>(from), 0};
            state.by = {static_cast<float>(step.value - from), 0};
            state.property = Property::Opacity;
            break;
        }
        default:
            break;
    }
}

/// Applies a tween at fraction t. Inline: it is most of what a frame does.
inline void tweenApply(Property property, Vec2 from, Vec2 by, Node* target, float t) {
    switch (property) {
        case Property::Position:
            target->setPosition(from + by * t);
            break;
        case Property::Scale:
            target->setScale(from.x + by.x * t, from.y + by.y * t);
            break;
        case Property::Rotation:
            target->setRotation(from.x + by.x * t);
            break;
        case Property::Opacity: {
            // Rounded to a whole value in 0..255.
            const long rounded = roundToLong(from.x + by.x * t);
            target->setOpacity(static_cast<int>(rounded < 0 ? 0 : (rounded > 255 ? 255 : rounded)));
            break;
        }
        case Property::None:
            break;
    }
}

/// Shows the frame of `animate` at fraction t, unless it is the one shown.
void showFrame(const Animate& animate, std::int32_t& shown, Node* target, float t) {
    const auto& files = animate.files();
    if (target->kind() != NodeKind::Sprite || files.empty()) return;
    const int count = static_cast<int>(files.size());
    const int index = std::clamp(static_cast<int>(std::floor(t * static_cast<float>(count) + 1e-4f)), 0, count - 1);
    if (index == shown) return;
    shown = index;
    const auto at = static_cast<std::size_t>(index);
    static_cast<Sprite*>(target)->setWholeTexture(animate.textures()[at], files[at]);
}

}  // namespace

// --- steps, inline part --------------------------------------------------------

inline void ActionManager::startStep(std::size_t index, std::uint32_t k) {
    Slot& s = slot(index, k);
    if (!isTween(s.step.kind)) {
        startOther(index, k);
        return;
    }
    tweenStart(s.step, s.state, entries_[index].target);
}

inline void ActionManager::applyStep(std::size_t index, std::uint32_t k, float t) {
    const Slot& s = slot(index, k);
    if (!isTween(s.step.kind)) {
        applyOther(index, k, t);
        return;
    }
    tweenApply(s.state.property, s.state.from, s.state.by, entries_[index].target, t);
}

/// Tweens, instant steps, frames and progress leave the target as they stand.
constexpr bool hasStop(StepKind kind) {
    return kind == StepKind::Blink || kind >= StepKind::Sequence;
}

inline void ActionManager::startSlot(std::size_t index, std::uint32_t k, Slot& s, Node* target) {
    if (!isTween(s.step.kind)) {
        startOther(index, k);
        return;
    }
    tweenStart(s.step, s.state, target);
}

inline void ActionManager::applySlot(std::size_t index, std::uint32_t k, const Slot& s, Node* target, float t) {
    if (!isTween(s.step.kind)) {
        applyOther(index, k, t);
        return;
    }
    tweenApply(s.state.property, s.state.from, s.state.by, target, t);
}

inline void ActionManager::stopStep(std::size_t index, std::uint32_t k) {
    if (hasStop(slot(index, k).step.kind)) stopOther(index, k);
}

inline void ActionManager::stopRoot(std::size_t index) {
    // The entry knows its root's kind: most actions stop without reading a slot.
    const Entry& e = entries_[index];
    if (!e.empty && hasStop(e.kind)) stopOther(index, 0);
}

// --- adding and removing ----------------------------------------------------

void ActionManager::add(Node* target, ActionPtr action) {
    if (!target || !action) return;
    const Plan& plan = action->plan();
    const auto count = static_cast<std::uint32_t>(plan.steps.size());
    Entry e{};
    e.target = target;
    e.first = static_cast<std::uint32_t>(slots_.size());
    e.live = true;
    e.firstStep = true;
    e.forever = plan.forever;
    e.empty = count == 0;
    if (count > 0) {
        e.duration = plan.steps[0].duration;
        e.kind = plan.steps[0].kind;
    }
    for (const PlanStep& step : plan.steps) slots_.push_back({step, {}});
    entries_.push_back(e);
    owners_.push_back({std::move(action), 0, 0, count});
    link(entries_.size() - 1);
    ++live_;
    target->adjustActionCount(1);
    // Interval actions read their start values when they start, not in their first step.
    if (count > 0) startStep(entries_.size() - 1, 0);
}

void ActionManager::link(std::size_t index) {
    Node* target = entries_[index].target;
    const auto self = static_cast<std::uint32_t>(index);
    const std::uint32_t head = target->actionList();
    Owner& o = owners_[index];
    if (head == Node::kNoList) {
        o.prev = o.next = self;
        target->setActionList(self);
        return;
    }
    const std::uint32_t tail = owners_[head].prev;
    o.prev = tail;
    o.next = head;
    owners_[tail].next = self;
    owners_[head].prev = self;
}

void ActionManager::unlink(std::size_t index) {
    Node* target = entries_[index].target;
    const Owner& o = owners_[index];
    if (o.next == index) {
        target->setActionList(Node::kNoList);
        return;
    }
    owners_[o.prev].next = o.next;
    owners_[o.next].prev = o.prev;
    if (target->actionList() == index) target->setActionList(o.next);
}

void ActionManager::retire(std::size_t index) {
    Entry& e = entries_[index];
    e.live = false;
    e.hasHot = false;
    --live_;
    e.target->adjustActionCount(-1);
}

void ActionManager::dropAction(std::size_t index) {
    // A removal from inside a step may hit the action that is running (the
    // sequence around a CallFunc): it is freed once the step is over.
    if (depth_ > 0) {
        dropLater_.push_back(index);
    } else {
        owners_[index].action.reset();
    }
}

void ActionManager::leave() {
    if (depth_ == 1) {
        // Still counted as inside: an action freed here may remove others, which
        // then join the list rather than move the entries under it.
        while (!dropLater_.empty()) {
            const std::size_t index = dropLater_.back();
            dropLater_.pop_back();
            owners_[index].action.reset();
        }
    }
    --depth_;
}

void ActionManager::remove(Node* target, Action* action) {
    if (!target || target->getNumberOfRunningActions() == 0) return;
    const std::uint32_t head = target->actionList();
    if (head == Node::kNoList) return;
    std::uint32_t index = head;
    do {
        if (owners_[index].action.get() == action) {
            unlink(index);
            retire(index);
            stopRoot(index);
            dropAction(index);
            break;
        }
        index = owners_[index].next;
    } while (index != head);
}

void ActionManager::removeAllFromTarget(Node* target) {
    if (target->getNumberOfRunningActions() == 0) return;
    const std::uint32_t head = target->actionList();
    if (head == Node::kNoList) return;
    target->setActionList(Node::kNoList);
    int stopped = 0;
    std::uint32_t index = head;
    do {
        entries_[index].live = false;
        entries_[index].hasHot = false;
        --live_;
        ++stopped;
        index = owners_[index].next;
    } while (index != head);
    target->adjustActionCount(-stopped);
    do {
        stopRoot(index);
        index = owners_[index].next;
    } while (index != head);
    // The ring is off its target, so nothing else walks it while its actions are freed.
    ++depth_;
    do {
        const std::uint32_t next = owners_[index].next;
        dropLater_.push_back(index);
        index = next;
    } while (index != head);
    leave();
}

void ActionManager::compactIfWorthIt() {
    if (depth_ > 0) return;
    const std::size_t removed = entries_.size() - live_;
    if (removed == 0 || removed * 2 < entries_.size()) return;
    moved_.resize(entries_.size());
    std::size_t kept = 0;
    std::uint32_t keptSlots = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (!e.live) continue;
        moved_[i] = static_cast<std::uint32_t>(kept);
        if (kept != i) {
            // A ring is entered through its first entry, which comes before the
            // others, so this test meets no index that has already moved.
            if (e.target->actionList() == i) e.target->setActionList(static_cast<std::uint32_t>(kept));
            // Slots lie in the entries' order, so they only ever move down.
            const std::uint32_t count = owners_[i].count;
            std::move(slots_.begin() + e.first, slots_.begin() + e.first + count, slots_.begin() + keptSlots);
            e.first = keptSlots;
            entries_[kept] = e;
            owners_[kept] = std::move(owners_[i]);
        }
        keptSlots = entries_[kept].first + owners_[kept].count;
        ++kept;
    }
    // Live entries link only live entries.
    for (std::size_t i = 0; i < kept; ++i) {
        Owner& o = owners_[i];
        o.prev = moved_[o.prev];
        o.next = moved_[o.next];
    }
    entries_.resize(kept);
    owners_.resize(kept);
    slots_.resize(keptSlots);
}

void ActionManager::clear() {
    std::vector<Entry> old;
    old.swap(entries_);
    std::vector<Owner> oldOwners;
    oldOwners.swap(owners_);
    slots_.clear();
    dropLater_.clear();
    live_ = 0;
    for (Entry& e : old) {
        if (!e.live) continue;
        e.target->adjustActionCount(-1);
        e.target->setActionList(Node::kNoList);
    }
}

// --- the frame --------------------------------------------------------------

inline void ActionManager::copyHotTween(std::size_t index) {
    Entry& e = entries_[index];
    e.hasHot = false;
    if (!e.live || e.empty || e.duration <= 0.0) return;
    const Slot* slots = &slots_[e.first];
    const Slot* running = nullptr;
    if (isTween(e.kind)) {
        running = &slots[0];
    } else if (e.kind == StepKind::Sequence && slots[0].state.flag) {
        running = &slots[slots[0].state.at];
        if (!isTween(running->step.kind)) return;
    } else {
        return;
    }
    e.hotStart = running->step.start;
    e.hotDuration = running->step.duration;
    e.hotEnd = endOf(e.hotStart, e.hotDuration);
    e.hotFrom = running->state.from;
    e.hotBy = running->state.by;
    e.hotProperty = running->state.property;
    e.hasHot = true;
}

inline void ActionManager::advance(std::size_t index, float dt, float known) {
    Entry& e = entries_[index];
    if (e.firstStep) {
        e.firstStep = false;
        e.elapsed = 0.0;
    } else {
        e.elapsed += dt;
    }
    const float t = known >= 0.0f ? known : rootFraction(e.elapsed, e.duration);
    if (e.kind == StepKind::Sequence) {
        applySequence(index, 0, t);
    } else {
        applyStep(index, 0, t);
    }
}

inline bool ActionManager::rootDone(std::size_t index) {
    const Entry& e = entries_[index];
    // Called after advance, so the first step is behind it.
    if (e.duration > 0.0 && e.elapsed + kTimeEpsilon < e.duration) return false;
    // A Sequence waits for its last action even when its target left the stage
    // mid-step; a Repeat for its last run.
    const Slot& root = slots_[e.first];
    if (e.kind == StepKind::Sequence) return root.state.at >= static_cast<std::int32_t>(root.step.span);
    if (e.kind == StepKind::Repeat) return !root.state.flag;
    return true;
}

inline bool ActionManager::stepEntry(std::size_t index, float dt, float known) {
    if (entries_[index].empty) return false;  // does nothing, for ever
    advance(index, dt, known);
    if (!entries_[index].live) return false;  // stopped by a call in its step
    const bool done = rootDone(index);
    Entry& e = entries_[index];
    if (!e.forever || !done) return done;
    // Start the next run from the target's current values and carry the time
    // that ran past the end into it.
    const double overshoot = std::max(0.0, e.elapsed - e.duration);
    stopRoot(index);
    e.elapsed = 0.0;
    e.firstStep = true;
    startStep(index, 0);
    advance(index, 0.0f);
    if (entries_[index].live && overshoot > kTimeEpsilon) advance(index, static_cast<float>(overshoot));
    return false;
}

void ActionManager::update(float dt) {
    ++depth_;
    const double frame = dt;
    const std::size_t count = entries_.size();
    // Entries may be added while an action steps: read through the index.
    const auto stepOne = [this, frame, dt](std::size_t i) {
        Entry& e = entries_[i];
        // A hot tween is only held by a live entry.
        float known = -1.0f;  // the root's fraction, once worked out for this frame
        if (e.hasHot) {
            if (!e.target->isRunning()) return;
            if (stepInsideHotTween(e, frame, known)) return;
        } else if (!e.live || !e.target->isRunning()) {
            return;
        }
        // No retain here: only a CallFunc calls out of the engine, and it keeps
        // its node alive itself. A target that dies in its step retires the
        // entry first, so it is not touched afterwards.
        if (!stepEntry(i, dt, known)) {
            copyHotTween(i);
            return;
        }
        unlink(i);
        retire(i);
        stopRoot(i);
        dropLater_.push_back(i);
    };
    constexpr std::size_t kPrefetchAhead = 32;  // targets lie scattered in memory
    const std::size_t prefetched = count > kPrefetchAhead ? count - kPrefetchAhead : 0;
    std::size_t i = 0;
    for (; i < prefetched; ++i) {
        __builtin_prefetch(entries_[i + kPrefetchAhead].target, 1);
        stepOne(i);
    }
    for (; i < count; ++i) stepOne(i);
    leave();
    compactIfWorthIt();
}

// Most frames fall inside the running tween of a timeline that goes on: the
// arithmetic of advance for that case alone, small enough to sit in the loop.
// A hot tween is only copied after a frame has stepped the entry, so its first
// step is behind it, and its root lasts longer than 0.
inline bool ActionManager::stepInsideHotTween(Entry& e, double dt, float& root) {
    const double elapsed = e.elapsed + dt;
    if (elapsed + kTimeEpsilon >= e.duration) return false;
    // rootFraction's result: the root lasts longer than 0 and does not end here.
    float t = clampedFraction(elapsed / e.duration);
    root = t;
    if (e.kind == StepKind::Sequence) {
        const double now = static_cast<double>(t) * e.duration;
        if (now + kTimeEpsilon >= e.hotEnd) return false;
        t = stepFraction(now, e.hotStart, e.hotDuration);
    }
    e.elapsed = elapsed;
    tweenApply(e.hotProperty, e.hotFrom, e.hotBy, e.target, t);
    return true;
}

// --- steps ------------------------------------------------------------------

void ActionManager::startOther(std::size_t index, std::uint32_t k) {
    Node* target = entries_[index].target;
    Slot& s = slot(index, k);
    const PlanStep& step = s.step;
    StepState& state = s.state;
    switch (step.kind) {
        case StepKind::Show:
        case StepKind::Hide:
        case StepKind::Call:
            state.flag = false;
            break;
        case StepKind::Blink:
            state.flag = target->isVisible();
            break;
        case StepKind::Animate:
            state.at = -1;
            break;
        case StepKind::Progress:
            state.from.x = step.x;
            if (step.value == 0) {
                if (auto* bar = dynamic_cast<ProgressBar*>(target)) state.from.x = bar->getPercentage();
            }
            break;
        case StepKind::EaseBackOut:
            if (step.span > 1) startStep(index, k + 1);
            break;
        case StepKind::Sequence:
            state.at = static_cast<std::int32_t>(k + 1);
            state.flag = false;
            break;
        case StepKind::Spawn:
            for (std::uint32_t child = k + 1; child < k + step.span; child += slot(index, child).step.span) {
                slot(index, child).state.finished = false;
                startStep(index, child);
            }
            break;
        case StepKind::Repeat:
            state.at = 0;
            state.flag = step.value > 0 && step.span > 1;
            if (state.flag) startStep(index, k + 1);
            break;
        default:
            break;
    }
}

void ActionManager::applyOther(std::size_t index, std::uint32_t k, float t) {
    Node* target = entries_[index].target;
    Slot& s = slot(index, k);
    const PlanStep& step = s.step;
    StepState& state = s.state;
    switch (step.kind) {
        case StepKind::Show:
        case StepKind::Hide:
        case StepKind::Call:
            if (state.flag) break;
            state.flag = true;
            if (step.kind == StepKind::Call) {
                static_cast<const CallFunc*>(step.source)->call(target);  // `s` is stale afterwards
            } else {
                target->setVisible(step.kind == StepKind::Show);
            }
            break;
        case StepKind::Blink: {
            const float slice = 1.0f / static_cast<float>(step.value);
            target->setVisible(std::fmod(t, slice) > slice / 2.0f);
            break;
        }
        case StepKind::Animate:
            showFrame(*static_cast<const Animate*>(step.source), state.at, target, t);
            break;
        case StepKind::Progress:
            if (auto* bar = dynamic_cast<ProgressBar*>(target)) {
                bar->setPercentage(state.from.x + (step.y - state.from.x) * t);
            }
            break;
        case StepKind::EaseBackOut:
            if (step.span > 1) applyStep(index, k + 1, EaseBackOut::ease(t));
            break;
        case StepKind::Sequence:
            applySequence(index, k, t);
            break;
        case StepKind::Spawn:
            applySpawn(index, k, t);
            break;
        case StepKind::Repeat:
            applyRepeat(index, k, t);
            break;
        default:
            break;
    }
}

void ActionManager::stopOther(std::size_t index, std::uint32_t k) {
    Slot& s = slot(index, k);
    const PlanStep& step = s.step;
    StepState& state = s.state;
    switch (step.kind) {
        case StepKind::Blink:
            entries_[index].target->setVisible(state.flag);
            break;
        case StepKind::EaseBackOut:
            if (step.span > 1) stopStep(index, k + 1);
            break;
        case StepKind::Sequence:
            if (state.flag && state.at < static_cast<std::int32_t>(k + step.span)) {
                state.flag = false;
                stopStep(index, static_cast<std::uint32_t>(state.at));
            }
            break;
        case StepKind::Spawn:
            for (std::uint32_t child = k + 1; child < k + step.span; child += slot(index, child).step.span) {
                StepState& childState = slot(index, child).state;
                if (childState.finished) continue;
                childState.finished = true;
                stopStep(index, child);
            }
            break;
        case StepKind::Repeat:
            if (state.flag) {
                state.flag = false;
                stopStep(index, k + 1);
            }
            break;
        default:
            break;
    }
}

// Composite steps call out of the engine through their children, so they hold
// no reference into slots_ across a child's apply, and end as soon as a call has
// stopped the whole action.

void ActionManager::applySequence(std::size_t index, std::uint32_t k, float t) {
    // Only a step that is not a tween may call out (and so move the slots).
    Node* target = entries_[index].target;
    Slot* slots = &slots_[entries_[index].first];
    const double now = static_cast<double>(t) * slots[k].step.duration;
    const std::uint32_t end = k + slots[k].step.span;
    for (;;) {
        StepState& state = slots[k].state;
        const auto current = static_cast<std::uint32_t>(state.at);
        if (current >= end) return;
        Slot& s = slots[current];
        if (!state.flag) {
            startSlot(index, current, s, target);
            state.flag = true;
        }
        const float stepStart = s.step.start;
        const float stepDuration = s.step.duration;
        const std::uint32_t next = current + s.step.span;
        if (now + kTimeEpsilon < endOf(stepStart, stepDuration)) {
            applySlot(index, current, s, target, stepFraction(now, stepStart, stepDuration));
            return;
        }
        if (isTween(s.step.kind)) {
            applySlot(index, current, s, target, 1.0f);
        } else {
            applyOther(index, current, 1.0f);
            if (!entries_[index].live) return;
            stopStep(index, current);
            slots = &slots_[entries_[index].first];
        }
        slots[k].state.at = static_cast<std::int32_t>(next);
        slots[k].state.flag = false;
        // A call that replaced the scene or took the node off the stage: the rest
        // waits, like every other action of a node that is not running.
        if (!target->isRunning()) return;
    }
}

void ActionManager::applySpawn(std::size_t index, std::uint32_t k, float t) {
    const double now = static_cast<double>(t) * slot(index, k).step.duration;
    const std::uint32_t end = k + slot(index, k).step.span;
    for (std::uint32_t child = k + 1; child < end;) {
        const Slot& s = slot(index, child);
        const std::uint32_t next = child + s.step.span;
        const float duration = s.step.duration;
        if (!s.state.finished) {
            if (now + kTimeEpsilon >= duration) {
                slot(index, child).state.finished = true;
                applyStep(index, child, 1.0f);
                if (!entries_[index].live) return;
                stopStep(index, child);
            } else {
                applyStep(index, child, clampedFraction(now / duration));
                if (!entries_[index].live) return;
            }
        }
        child = next;
    }
}

void ActionManager::applyRepeat(std::size_t index, std::uint32_t k, float t) {
    if (!slot(index, k).state.flag) return;
    const std::uint32_t inner = k + 1;
    const std::int32_t times = slot(index, k).step.value;
    const double runs = static_cast<double>(t) * times;
    for (;;) {
        const std::int32_t completed = slot(index, k).state.at;
        if (completed >= times || runs + kTimeEpsilon < completed + 1.0) break;
        applyStep(index, inner, 1.0f);
        if (!entries_[index].live) return;
        stopStep(index, inner);
        StepState& state = slot(index, k).state;
        ++state.at;
        if (state.at < times) {
            startStep(index, inner);
        } else {
            state.flag = false;
        }
        if (!entries_[index].target->isRunning()) return;  // taken off the stage by the run that just ended
    }
    const StepState& state = slot(index, k).state;
    if (state.flag) applyStep(index, inner, clampedFraction(runs - state.at));
}

}  // namespace fq
