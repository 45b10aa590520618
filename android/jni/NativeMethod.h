// One entry of a RegisterNatives table. JNINativeMethod holds non-const char pointers,
// though the VM only reads them; the casts live here once.
#pragma once

#include <jni.h>

namespace felquist::jni {

/// The table entry binding the Java native method `name` of JNI `signature` to `fn`.
template <class F>
JNINativeMethod native(const char* name, const char* signature, F* fn) {
    return {const_cast<char*>(name), const_cast<char*>(signature), reinterpret_cast<void*>(fn)};
}

}  // namespace felquist::jni
