// Reference counting and the release pool.
// A Ref starts with one reference owned by whoever created it. `autorelease()`
// hands that reference to the release pool, which drops it at the end of the
// frame: an object nobody retained by then is deleted.
#pragma once

#include <vector>

namespace fq {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain() { ++references_; }
    /// Drops one reference; deletes the object when none is left.
    void release();
    /// Hands one reference to the release pool; returns this.
    Ref* autorelease();
    int referenceCount() const { return references_; }

protected:
    Ref() = default;

private:
    int references_ = 1;
};

/// Objects waiting for their pooled reference to be dropped at the end of the frame.
class ReleasePool {
public:
    static ReleasePool& shared();
    void add(Ref* object) { objects_.push_back(object); }
    /// Releases every pooled reference, including those added while draining.
    void drain();
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

/// Keeps `object` alive for the scope: used around callbacks that may remove their own node.
class RefGuard {
public:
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

