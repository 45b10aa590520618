/*
 * Senders append events and their touches to a pending batch under one mutex, and the taker swaps
 * that batch for its own emptied one, so a take is equally quick however many events wait.
 */
#include "engine/event/HostInput.h"

#include <utility>

namespace fq {

bool HostInputQueue::full() {
    if (pending_.events.size() < kMaxEvents) return false;
    ++pending_.dropped;
    return true;
}

bool HostInputQueue::pushTouches(TouchPhase phase, std::span<const HostTouch> touches) {
    if (touches.empty()) return true;
    std::lock_guard lock(mutex_);
    // Tested before anything is stored, so a dropped event leaves no orphaned touches behind.
    if (full()) return false;
    HostEvent event;
    event.kind = HostEvent::Kind::Touch;
    event.phase = phase;
    // Read before the insert: with 3 touches held, a two-finger event gets firstTouch 3 and
    // touchCount 2.
    event.firstTouch = pending_.touches.size();
    event.touchCount = touches.size();
    pending_.touches.insert(pending_.touches.end(), touches.begin(), touches.end());
    pending_.events.push_back(event);
    return true;
}

bool HostInputQueue::pushKeyReleased(int keyCode) {
    std::lock_guard lock(mutex_);
    if (full()) return false;
    HostEvent event;
    event.kind = HostEvent::Kind::KeyReleased;
    event.keyCode = keyCode;
    pending_.events.push_back(event);
    return true;
}

void HostInputQueue::takeAll(HostInputBatch& batch) {
    // This batch becomes the next pending one, so anything left in it would be delivered again.
    batch.events.clear();
    batch.touches.clear();
    batch.dropped = 0;
    // A swap, so that the lock is held for no copy and both sides keep their buffers.
    std::lock_guard lock(mutex_);
    std::swap(batch, pending_);
}

}  // namespace fq
