// The time stamp the sound and host recorders put on each call. By default the
// director's frame clock; a scripted run installs its own virtual clock, which
// keeps counting while the app is in the background, so stamps match its dumps.
#pragma once

#include <functional>

namespace fq {

class RecordClock {
public:
    /// Seconds on the installed clock; by default the director's total frame time.
    static double now();
    /// Installs `source`; an empty function restores the director's clock.
    static void set(std::function<double()> source);
    /// The clock used when none is set (the director installs its frame clock); 0 before.
    static void setDefault(std::function<double()> source);
};

}  // namespace fq
