// Every screen the demo shoots, drawn by the GL ES 2.0 renderer and by the
// software renderer, agrees within the limits: over the picture and within
// each drawn quad. Whatever shots the demo takes, each is checked.
#include <filesystem>
#include <memory>
#include <sstream>

#include "app/Demo.h"
#include "app/ScenarioRunner.h"
#include "engine/backend/gles/EglOffscreen.h"
#include "engine/platform/sdl/Offscreen.h"
#include "tests/gles/Agreement.h"

namespace fq::test {
namespace {

struct Shot {
    bool drawn = false;
    Agreement agreement;
};
std::vector<Shot> shots;

// The runner's shot target: both renderers draw, their pictures are compared, and the GL one
// is written.
class BothRenderers : public ImageTarget {
public:
    explicit BothRenderers(Size pixels)
        : software_(SoftwareImageTarget::open(pixels)), gles_(EglImageTarget::open(pixels)) {}

    Size pixelSize() const override { return gles_ ? gles_->pixelSize() : Size{}; }
    void drawFrame(const Node* scene) override { scene_ = scene; }
    bool read(Image& out) override {
        Shot shot;
        Image software;
        shot.drawn = software_ && gles_ && software_->shoot(scene_, software) && gles_->shoot(scene_, out);
        if (shot.drawn) {
            DrawList list;
            list.build(scene_);
            shot.agreement = compare(out, software, list);
        }
        shots.push_back(shot);
        return shot.drawn;
    }

private:
    std::unique_ptr<SoftwareImageTarget> software_;
    std::unique_ptr<EglImageTarget> gles_;
    const Node* scene_ = nullptr;
};

TEST(DemoAgreement, EveryScreenDrawnByBothRenderersAgrees) {
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("felquist-gles-demo-" + std::to_string(::getpid()));
    felquist::runner::Options options;
    options.out = out.string();
    shots.clear();
    {
        felquist::runner::ScriptRun run("demo.script", options,
                                        [](Size pixels) { return std::make_unique<BothRenderers>(pixels); });
        std::ostringstream err;
        ASSERT_EQ(run.launch(felquist::runner::makeGameApp, err), 0) << err.str();
        std::istringstream script{std::string(felquist::runner::demoScript())};
        for (std::string line; std::getline(script, line);) ASSERT_EQ(run.play(line, err), 0) << err.str();
    }
    std::filesystem::remove_all(out);

    ASSERT_FALSE(shots.empty());
    Agreement worst;
    for (std::size_t i = 0; i < shots.size(); ++i) {
        ASSERT_TRUE(shots[i].drawn) << "shot " << i;
        EXPECT_TRUE(withinLimits(shots[i].agreement)) << "shot " << i;
        worst.meanDifference = std::max(worst.meanDifference, shots[i].agreement.meanDifference);
        worst.shareOffBy32 = std::max(worst.shareOffBy32, shots[i].agreement.shareOffBy32);
        worst.worstQuadMean = std::max(worst.worstQuadMean, shots[i].agreement.worstQuadMean);
    }
    std::printf("%zu shots; worst: mean %.3f/255, %.2f%% off by > 32, quad mean %.2f/255\n", shots.size(),
                worst.meanDifference, worst.shareOffBy32 * 100, worst.worstQuadMean);
}

}  // namespace
}  // namespace fq::test
