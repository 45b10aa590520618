// The time of every frame of the whole morning (the demo's script, its shots
// left out), played as a device plays it: headless with each picture decoded as a
// renderer's first draw of it decodes it, or with --gles drawn through the GL ES
// renderer into an EGL pbuffer and finished (glFinish) each frame. Prints the
// median, the 99th percentile and the worst frame with where it happened, and the
// first frame of each screen entered, with the median frame's multiple.
//
// The machine's other load shows as noise: with --repeat N the morning is played
// N times and each frame's least time is kept (the frames of every run are the
// same, the script and random seed being fixed).
//
//   morning_frames [--gles] [--repeat N] [--script FILE] [--assets DIR]
#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/ScenarioRunner.h"
#include "engine/backend/DrawList.h"
#include "engine/backend/gles/EglOffscreen.h"
#include "engine/backend/gles/GlesRenderer.h"
#include "engine/director/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Texture.h"
#include "engine/store/SettingsStore.h"
#if __has_include("engine/director/Preload.h")
#include "engine/director/Preload.h"
#define FELQUIST_HAS_PRELOAD 1
#endif

namespace {

using Clock = std::chrono::steady_clock;

struct Frame {
    double ms = 0;
    double stepMs = 0;     // of which the step,
    double flushMs = 0;    // the store's write (the rest draws)
    std::string scene;     // the screen shown after the frame
    bool entered = false;  // the first frame of that screen
    bool fromLoading = false;
    bool underLoading = false;  // a loading screen shows
    std::size_t line = 0;       // of the script
    int uploads = 0;            // GL textures uploaded to draw it
};

// What a renderer's first draw of a picture costs besides the upload: its pixels.
class DecodingTarget {
public:
    void draw(const fq::Node* scene) {
#ifdef FELQUIST_HAS_PRELOAD
        fq::Preload& preload = fq::Preload::shared();
        preload.setPixelsWanted(true);
        while (const fq::TexturePtr t = preload.takeForCopy()) see(*t);
#endif
        list_.build(scene);
        for (const fq::DrawBatch& batch : list_.batches()) {
            if (batch.texture) see(*batch.texture);
        }
    }

private:
    // The renderer's slot marks a picture it has had, as a GL copy would.
    void see(const fq::Texture& texture) {
        if (texture.backendData) return;
        texture.backendData = marker_;
#ifdef FELQUIST_HAS_PRELOAD
        texture.pixelsForCopy();
        texture.pixelsCopied();
#else
        texture.pixels();
#endif
    }
    fq::DrawList list_;
    std::shared_ptr<void> marker_ = std::make_shared<int>(0);
};

bool holdsLoadingScreen(const fq::Node* node, int depth) {
    for (const fq::Node* child : node->getChildren()) {
        if (std::strcmp(child->className(), "LoadingScreen") == 0) return true;
        if (depth > 0 && holdsLoadingScreen(child, depth - 1)) return true;
    }
    return false;
}

// The screen at the scene's bottom, and whether a loading screen covers it (it is
// added over the finished screen, or over its scene).
std::string screenOf(const fq::Scene* scene, bool& loading) {
    loading = false;
    if (!scene || scene->getChildren().empty()) return "-";
    loading = holdsLoadingScreen(scene, 1);
    return scene->getChildren().front()->className();
}

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[at];
}

}  // namespace

int main(int argc, char** argv) {
    bool gles = false;
    int repeat = 1;
    std::string script = std::string(FELQUIST_SOURCE_DIR) + "/tests/scenarios/whole_morning.script";
    std::string assets;  // the build's own
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--gles") {
            gles = true;
        } else if (arg == "--repeat" && i + 1 < argc) {
            repeat = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--script" && i + 1 < argc) {
            script = argv[++i];
        } else if (arg == "--assets" && i + 1 < argc) {
            assets = argv[++i];
        } else {
            std::cerr << "usage: morning_frames [--gles] [--repeat N] [--script FILE] [--assets DIR]\n";
            return 2;
        }
    }
    std::string text;
    if (!felquist::runner::readScript(script, text, std::cerr)) return 2;

    fq::EglOffscreen egl;
    if (gles && !egl.open(1024, 768)) {
        std::cerr << "no EGL GL ES 2.0 context\n";
        return 1;
    }
    std::vector<Frame> frames;  // of the first run, each figure the least of every run's
    for (int run = 0; run < repeat; ++run) {
        std::size_t index = 0;
        felquist::runner::Options options;
        options.mode = felquist::runner::Options::Mode::Headless;
        options.out = "/tmp";
        options.assets = assets;
        felquist::runner::ScriptRun scriptRun("morning", options);
        if (scriptRun.launch(felquist::runner::makeGameApp, std::cerr) != 0) return 1;

        fq::GlesRenderer renderer;
        DecodingTarget decoder;
        std::size_t line = 0;
        std::string shown;
        int uploads = 0;
        bool wasLoading = false;
        Clock::time_point last = Clock::now();
        fq::Director::getInstance()->setFrameEndHook([&] {
            const Clock::time_point stepped = Clock::now();
            fq::SettingsStore::shared().flushIfPending();  // as the runtime's own hook
            const Clock::time_point flushed = Clock::now();
            const fq::Scene* scene = fq::Director::getInstance()->getRunningScene();
            if (gles) {
                renderer.drawFrame(scene, 1024, 768);
                glFinish();
                uploads = renderer.lastFrame().textureUploads;
            } else {
                decoder.draw(scene);
            }
            const Clock::time_point now = Clock::now();
            Frame f;
            f.ms = std::chrono::duration<double, std::milli>(now - last).count();
            f.stepMs = std::chrono::duration<double, std::milli>(stepped - last).count();
            f.flushMs = std::chrono::duration<double, std::milli>(flushed - stepped).count();
            bool loading = false;
            f.scene = screenOf(scene, loading);
            f.entered = f.scene != shown;
            f.fromLoading = f.entered && wasLoading;
            f.underLoading = loading;
            f.line = line;
            f.uploads = uploads;
            shown = f.scene;
            wasLoading = loading;
            if (run == 0) {
                frames.push_back(f);
            } else if (index < frames.size()) {
                Frame& first = frames[index];
                if (f.ms < first.ms) {
                    first.ms = f.ms;
                    first.stepMs = f.stepMs;
                    first.flushMs = f.flushMs;
                }
            }
            ++index;
            last = Clock::now();
        });
        std::istringstream lines(text);
        for (std::string l; std::getline(lines, l);) {
            ++line;
            if (l.rfind("shot", 0) == 0 || l.rfind("dump", 0) == 0) continue;
            last = Clock::now();
            if (scriptRun.play(l, std::cerr) != 0) return 1;
        }
        fq::Director::getInstance()->setFrameEndHook({});
    }

    std::vector<double> ms;
    for (const Frame& f : frames) ms.push_back(f.ms);
    const double median = percentile(ms, 0.5);
    const auto worst = std::max_element(frames.begin(), frames.end(), [](auto& a, auto& b) { return a.ms < b.ms; });
    std::printf("%s: %zu frames, median %.3f ms, 99th percentile %.3f ms, worst %.2f ms (%s, script line %zu)\n",
                gles ? "GL ES through EGL, glFinish each frame" : "headless, pictures decoded at first draw",
                frames.size(), median, percentile(ms, 0.99), worst->ms, worst->scene.c_str(), worst->line);
    std::printf("first frame of each screen entered (x median):\n");
    double worstFromLoading = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const Frame& f = frames[i];
        if (!f.entered) continue;
        const double next = i + 1 < frames.size() ? frames[i + 1].ms : 0.0;
        // The screen's own frames after its first, to tell its entry from what it costs to draw.
        std::vector<double> stay;
        for (std::size_t k = i + 1; k < frames.size() && !frames[k].entered; ++k) stay.push_back(frames[k].ms);
        const double own = stay.empty() ? 0.0 : percentile(stay, 0.5);
        std::printf(
            "  %-18s %7.2f ms (step %5.2f, store %5.2f)  %5.1fx  %2d uploads  next frame %5.2f ms, "
            "the screen's median %5.2f ms (%4.1fx)%s\n",
            f.scene.c_str(), f.ms, f.stepMs, f.flushMs, f.ms / median, f.uploads, next, own, own > 0 ? f.ms / own : 0.0,
            f.fromLoading ? "  (via the loading screen)" : "");
        if (f.fromLoading) worstFromLoading = std::max(worstFromLoading, f.ms / median);
    }
    std::printf("worst first frame through the loading screen: %.1fx the median\n", worstFromLoading);
    double worstUnderLoading = 0;
    for (const Frame& f : frames) {
        if (f.underLoading) worstUnderLoading = std::max(worstUnderLoading, f.ms);
    }
    std::printf("worst frame while a loading screen shows: %.2f ms\n", worstUnderLoading);
    return 0;
}
