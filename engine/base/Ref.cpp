/*
 * Counts references and deletes an object when its last one goes. Autorelease only queues the
 * pointer; the count stays as it is until drain releases it.
 */
#include "engine/base/Ref.h"

#include <cassert>

namespace fq {

Ref::~Ref() = default;

void Ref::release() {
    assert(references_ > 0);
    if (--references_ == 0) delete this;
}

Ref* Ref::autorelease() {
    ReleasePool::shared().add(this);
    return this;
}

ReleasePool& ReleasePool::shared() {
    static ReleasePool pool;
    return pool;
}

void ReleasePool::drain() {
    // Releasing may delete objects whose destructors pool further objects.
    while (!objects_.empty()) {
        std::vector<Ref*> batch;
        // Taken out before the walk, because a destructor that pools another object would grow the
        // vector being looped over; such additions wait in objects_ for the next round.
        batch.swap(objects_);
        for (Ref* object : batch) object->release();
    }
}

}  // namespace fq
