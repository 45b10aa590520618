// Kept apart from the runner so that runs of a test application do not pull the
// whole game into the link.
#include "app/ScenarioRunner.h"
#include "game/Main.h"

namespace felquist::runner {

fq::Application* makeGameApp() {
    return felquist::nativeEntryPoint();
}

}  // namespace felquist::runner
