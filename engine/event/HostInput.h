// Touches and keys a host sends from any thread of its own (a phone delivers them on its UI
// thread), held in arrival order until the thread that runs the game takes them all at the
// start of its next frame. Senders only ever wait for each other and for that take, never for
// a frame.
#pragma once

#include <cstddef>
#include <mutex>
#include <span>
#include <vector>

#include "engine/base/Types.h"
#include "engine/event/EventDispatcher.h"

namespace fq {

/// One finger as the host gives it: its id and where it is in surface pixels.
struct HostTouch {
    int id = 0;
    Vec2 pixel;
};

/// One touch event or key release of the host.
struct HostEvent {
    enum class Kind { Touch, KeyReleased } kind = Kind::Touch;
    TouchPhase phase = TouchPhase::Began;
    std::size_t firstTouch = 0;  ///< Into the batch's touches.
    std::size_t touchCount = 0;
    int keyCode = 0;
};

/// Events taken from the queue, oldest first; the buffers keep their capacity between takes.
struct HostInputBatch {
    std::vector<HostEvent> events;
    std::vector<HostTouch> touches;
    /// Events the queue dropped, full, since the previous take.
    std::size_t dropped = 0;

    std::span<const HostTouch> touchesOf(const HostEvent& event) const {
        return std::span<const HostTouch>(touches).subspan(event.firstTouch, event.touchCount);
    }
};

class HostInputQueue {
public:
    /// Events held at most: a host that sends and never draws must not grow it without end.
    static constexpr std::size_t kMaxEvents = 4096;

    /// Queues one touch event; no touches: nothing. False if the queue is full (dropped).
    bool pushTouches(TouchPhase phase, std::span<const HostTouch> touches);
    /// Queues one key release (a host that reports releases only: both edges are one event).
    /// False if the queue is full (dropped).
    bool pushKeyReleased(int keyCode);
    /// Moves every event queued so far into `batch` (emptied first), in arrival order.
    void takeAll(HostInputBatch& batch);

private:
    bool full();  // with mutex_ held; counts the drop

    std::mutex mutex_;
    HostInputBatch pending_;
};

}  // namespace fq
