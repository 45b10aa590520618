#include "engine/base/SlabPool.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>
#include <new>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
#define FQ_SLAB_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FQ_SLAB_OFF 1
#endif
#endif

namespace fq::slab {
namespace {

constexpr std::size_t kLine = 64;
constexpr std::size_t kClasses = 8;  // slots of 64, 128, ... 512 bytes
constexpr std::size_t kChunkBytes = std::size_t{64} * 1024;

// Written into the first bytes of a slot that was given back, so the free list needs no memory of
// its own. The old contents are overwritten, so the object there must already be destroyed.
struct FreeSlot {
    FreeSlot* next;
};

struct SizeClass {
    FreeSlot* free = nullptr;  // slots given back, newest first
    char* fresh = nullptr;     // the unused end of the newest chunk
    char* freshEnd = nullptr;
};

class Pool {
public:
    void* take(std::size_t index) noexcept {
        std::lock_guard lock(mutex_);
        SizeClass& c = classes_[index];
        const std::size_t slot = (index + 1) * kLine;
        void* block = nullptr;
        if (c.free) {
            block = c.free;
            c.free = c.free->next;
        } else {
            // Also true on the first call for a class, when both pointers are null and the
            // difference is 0.
            if (static_cast<std::size_t>(c.freshEnd - c.fresh) < slot) {
                void* chunk = ::operator new (kChunkBytes, std::align_val_t{kLine}, std::nothrow);
                // Leaves before the count or the pointers change, so a failed take can simply be
                // tried again.
                if (!chunk) return nullptr;
                c.fresh = static_cast<char*>(chunk);
                // Trims the chunk to whole slots. For 192-byte slots 65536 % 192 is 64, which
                // leaves 341 slots, so fresh later meets freshEnd exactly and no slot runs past
                // the chunk.
                c.freshEnd = c.fresh + kChunkBytes - kChunkBytes % slot;
            }
            block = c.fresh;
            c.fresh += slot;
        }
        ++inUse_;
        return block;
    }

    void give(void* block, std::size_t index) noexcept {
        std::lock_guard lock(mutex_);
        SizeClass& c = classes_[index];
        c.free = new (block) FreeSlot{c.free};
        --inUse_;
    }

    std::size_t inUse() noexcept {
        std::lock_guard lock(mutex_);
        return inUse_;
    }

    std::size_t freeCount(std::size_t index) noexcept {
        std::lock_guard lock(mutex_);
        std::size_t count = 0;
        for (const FreeSlot* slot = classes_[index].free; slot; slot = slot->next) ++count;
        return count;
    }

private:
    /// Held for a few instructions, and by one thread nearly always (nodes are made on
    /// the engine's thread, but nothing stops a host thread): a spin costs less than a mutex.
    class SpinLock {
    public:
        void lock() noexcept {
            while (held_.exchange(true, std::memory_order_acquire)) {
                while (held_.load(std::memory_order_relaxed)) std::this_thread::yield();
            }
        }
        void unlock() noexcept { held_.store(false, std::memory_order_release); }

    private:
        std::atomic<bool> held_{false};
    };

    SpinLock mutex_;
    std::array<SizeClass, kClasses> classes_{};
    std::size_t inUse_ = 0;
};

// Never destroyed: nodes held by other statics may be freed after it would be.
Pool& pool() {
    static Pool* shared = new Pool;
    return *shared;
}

/// The class of a size, or kClasses for the general heap.
std::size_t classOf(std::size_t size) {
#ifdef FQ_SLAB_OFF
    (void)size;
    return kClasses;
#else
    // Sizes 1 to 64 give class 0, 65 gives 1 and 512 gives 7; 513 gives 8, which is kClasses and
    // means the general heap. Size 0 is tested apart because size - 1 would wrap to a huge number
    // and miss the slots.
    return size == 0 ? 0 : std::min((size - 1) / kLine, kClasses);
#endif
}

}  // namespace

void* tryAllocate(std::size_t size) noexcept {
    const std::size_t index = classOf(size);
    if (index == kClasses) return ::operator new(size, std::nothrow);
    return pool().take(index);
}

void* allocate(std::size_t size) {
    void* block = tryAllocate(size);
    if (!block) throw std::bad_alloc();
    return block;
}

void deallocate(void* block, std::size_t size) noexcept {
    if (!block) return;
    const std::size_t index = classOf(size);
    if (index == kClasses) {
        ::operator delete(block);
    } else {
        pool().give(block, index);
    }
}

std::size_t slotsInUse() noexcept {
    return pool().inUse();
}

std::size_t slotsFree(std::size_t size) noexcept {
    const std::size_t index = classOf(size);
    return index == kClasses ? 0 : pool().freeCount(index);
}

bool pooling() noexcept {
    return classOf(1) != kClasses;
}

}  // namespace fq::slab
