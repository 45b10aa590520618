#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/event/HostInput.h"

namespace fq {
namespace {

// Touch events and key releases come out in arrival order, each with its own touches, and a
// take leaves the queue empty.
TEST(HostInputQueue, TakesEventsInArrivalOrderWithTheirTouches) {
    HostInputQueue queue;
    const HostTouch two[] = {{0, {1, 2}}, {1, {3, 4}}};
    const HostTouch one[] = {{5, {6, 7}}};
    queue.pushTouches(TouchPhase::Began, two);
    queue.pushKeyReleased(6);
    queue.pushTouches(TouchPhase::Began, {});  // nothing to queue
    queue.pushTouches(TouchPhase::Ended, one);

    HostInputBatch batch;
    queue.takeAll(batch);
    ASSERT_EQ(batch.events.size(), 3u);
    EXPECT_EQ(batch.events[0].kind, HostEvent::Kind::Touch);
    EXPECT_EQ(batch.events[0].phase, TouchPhase::Began);
    ASSERT_EQ(batch.touchesOf(batch.events[0]).size(), 2u);
    EXPECT_EQ(batch.touchesOf(batch.events[0])[1].id, 1);
    EXPECT_EQ(batch.touchesOf(batch.events[0])[1].pixel.y, 4.0f);
    EXPECT_EQ(batch.events[1].kind, HostEvent::Kind::KeyReleased);
    EXPECT_EQ(batch.events[1].keyCode, 6);
    EXPECT_EQ(batch.events[2].phase, TouchPhase::Ended);
    ASSERT_EQ(batch.touchesOf(batch.events[2]).size(), 1u);
    EXPECT_EQ(batch.touchesOf(batch.events[2])[0].id, 5);

    queue.takeAll(batch);
    EXPECT_TRUE(batch.events.empty());
    EXPECT_TRUE(batch.touches.empty());
}

// A host that sends and never draws: past the cap events are dropped and counted, and the
// queue takes events again after a take.
TEST(HostInputQueue, DropsAndCountsPastItsCapUntilTaken) {
    HostInputQueue queue;
    for (std::size_t i = 0; i < HostInputQueue::kMaxEvents; ++i) ASSERT_TRUE(queue.pushKeyReleased(6));
    const HostTouch touch[] = {{0, {1, 1}}};
    EXPECT_FALSE(queue.pushTouches(TouchPhase::Began, touch));
    EXPECT_FALSE(queue.pushKeyReleased(6));

    HostInputBatch batch;
    queue.takeAll(batch);
    EXPECT_EQ(batch.events.size(), HostInputQueue::kMaxEvents);
    EXPECT_TRUE(batch.touches.empty());
    EXPECT_EQ(batch.dropped, 2u);
    EXPECT_TRUE(queue.pushTouches(TouchPhase::Began, touch));
    queue.takeAll(batch);
    EXPECT_EQ(batch.events.size(), 1u);
    EXPECT_EQ(batch.dropped, 0u);
}

// Two senders and a taker at once: every event arrives once, each sender's in its own order,
// each with the touches it was sent with (run under the sanitizers, a race shows as a report).
TEST(HostInputQueue, TwoSendersAndATakerLoseAndReorderNothing) {
    constexpr int kPerSender = 1500;  // both together stay under the cap
    HostInputQueue queue;
    std::atomic<int> senders{2};
    auto send = [&](int sender) {
        for (int i = 0; i < kPerSender; ++i) {
            if (i % 3 == 0) {
                queue.pushKeyReleased(sender * 100000 + i);
            } else {
                // The touch count varies so that a mix-up of touches between events shows.
                const HostTouch touches[] = {{sender, {static_cast<float>(i), 0}},
                                             {sender, {static_cast<float>(i), 1}}};
                queue.pushTouches(TouchPhase::Moved, std::span<const HostTouch>(touches, 1 + i % 2));
            }
        }
        --senders;
    };
    std::thread first(send, 1);
    std::thread second(send, 2);

    std::vector<int> next(3, 0);
    HostInputBatch batch;
    bool inOrder = true;
    bool finished = false;
    while (!finished) {
        finished = senders == 0;  // one more take after both are done
        queue.takeAll(batch);
        EXPECT_EQ(batch.dropped, 0u);
        for (const HostEvent& e : batch.events) {
            int sender = 0;
            int index = 0;
            if (e.kind == HostEvent::Kind::KeyReleased) {
                sender = e.keyCode / 100000;
                index = e.keyCode % 100000;
            } else {
                const auto touches = batch.touchesOf(e);
                ASSERT_EQ(touches.size(), 1u + static_cast<std::size_t>(touches[0].pixel.x) % 2);
                sender = touches[0].id;
                index = static_cast<int>(touches[0].pixel.x);
                for (const HostTouch& t : touches) EXPECT_EQ(t.id, sender);
            }
            ASSERT_TRUE(sender == 1 || sender == 2);
            if (index != next[static_cast<std::size_t>(sender)]) inOrder = false;
            next[static_cast<std::size_t>(sender)] = index + 1;
        }
    }
    first.join();
    second.join();
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(next[1], kPerSender);
    EXPECT_EQ(next[2], kPerSender);
}

}  // namespace
}  // namespace fq
