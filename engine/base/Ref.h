// Reference counting and the release pool.
// A Ref starts with one reference owned by whoever created it. `autorelease()`
// hands that reference to the release pool, which drops it at the end of the
// frame: an object nobody retained by then is deleted.
#pragma once

#include <vector>

namespace fq {

class Ref {
public:
    /// Not copyable: a copy would share no count with the original.
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    /// Adds one reference.
    void retain() { ++references_; }
    /// Drops one reference; deletes the object when none is left (asserts one was held).
    void release();
    /// Hands one reference to the release pool; returns this.
    Ref* autorelease();
    /// References held now; 1 for a new object, pooled references included.
    int referenceCount() const { return references_; }

protected:
    Ref() = default;

private:
    int references_ = 1;
};

/// Objects waiting for their pooled reference to be dropped at the end of the frame.
class ReleasePool {
public:
    /// The one pool, drained by the director at the end of every frame.
    static ReleasePool& shared();
    /// Takes over one reference of `object`, dropped at the next drain (use Ref::autorelease).
    void add(Ref* object) { objects_.push_back(object); }
    /// Releases every pooled reference, including those added while draining.
    void drain();
    /// Pooled references waiting for the next drain.
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

/// Keeps `object` alive for the scope: used around callbacks that may remove their own node.
class RefGuard {
public:
    /// Retains `object` (null is allowed and does nothing) and releases it on leaving the scope.
    explicit RefGuard(Ref* object) : object_(object) {
        if (object_) object_->retain();
    }
    ~RefGuard() {
        if (object_) object_->release();
    }
    RefGuard(const RefGuard&) = delete;
    RefGuard& operator=(const RefGuard&) = delete;

private:
    Ref* object_;
};

/// The `create` helper: builds T, runs its `init(args...)`, pools it on success and
/// deletes it and returns nullptr when init fails.
template <class T, class... Args>
T* createWithInit(Args&&... args) {
    T* object = new (std::nothrow) T();
    if (!object) return nullptr;
    if (!object->init(std::forward<Args>(args)...)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace fq
