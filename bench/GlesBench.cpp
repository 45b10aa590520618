// The GL ES 2.0 renderer's frame on every screen the demo shoots, beside a bare
// loop in the same run: the same textured quads (taken once from the screen's
// draw list) with the same GL calls in the least work - the renderer's own
// program (gles/GlesShaders.h), the same pictures uploaded once, the vertices in
// a buffer made once, one draw call per run of one texture and blend. Both draw
// into a 1024 x 768 EGL pbuffer (Mesa's llvmpipe here: the figures are CPU time
// of the rasteriser, glFinish waits for it). Prints, per screen, the renderer's
// and the bare loop's median frame, the ratio, and the draw calls of a frame.
//   gles_bench [ROUNDS [FRAMES]]   (default 7 rounds of 10 frames each)
#include <GLES2/gl2.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/Demo.h"
#include "app/ScenarioRunner.h"
#include "engine/backend/DrawList.h"
#include "engine/backend/gles/EglOffscreen.h"
#include "engine/backend/gles/GlesRenderer.h"
#include "engine/backend/gles/GlesShaders.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Texture.h"

namespace {

using namespace fq;
using Clock = std::chrono::steady_clock;

// Size of the pbuffer, the viewport and the image handed back to the runner; all three must agree,
// so change it only here.
constexpr int kWidth = 1024;
constexpr int kHeight = 768;

using gles::Vertex;

GLuint shader(GLenum type, const char* source) {
    const GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    return s;
}

/// The screen's quads, drawn with nothing else to do.
class BareLoop {
public:
    // Needs a current GL context. The list is read only here: its quads become vertices in the
    // buffer, so draw() no longer touches the list or the scene.
    explicit BareLoop(const DrawList& list) {
        program_ = glCreateProgram();
        const GLuint vs = shader(GL_VERTEX_SHADER, gles::kVertexShader);
        const GLuint fs = shader(GL_FRAGMENT_SHADER, gles::kFragmentShader);
        glAttachShader(program_, vs);
        glAttachShader(program_, fs);
        // Attribute locations take effect at link time, so they are bound before glLinkProgram;
        // draw() relies on them to enable arrays by index.
        for (GLuint a = 0; a < std::size(gles::kAttributeNames); ++a)
            glBindAttribLocation(program_, a, gles::kAttributeNames[a]);
        glLinkProgram(program_);
        // Deleting an attached shader only marks it: GL keeps it until the program that holds it
        // goes.
        glDeleteShader(vs);
        glDeleteShader(fs);
        glUseProgram(program_);
        // glUniform1i writes to the program in use, hence glUseProgram first. The value stays with
        // the program, so draw() need not set the sampler again.
        glUniform1i(glGetUniformLocation(program_, "uTexture"), 0);

        const Size design = Director::getInstance()->getWinSize();
        std::vector<Vertex> vertices;
        for (const DrawBatch& batch : list.batches()) {
            const GLuint texture = textureOf(batch.texture);
            // A picture without pixels yields 0; its batch adds neither vertices nor a call, so
            // the runs in calls_ stay contiguous in the buffer.
            if (!texture) continue;
            const std::size_t first = vertices.size() / 4;
            for (std::size_t i = 0; i < batch.count; ++i) {
                const DrawQuad& q = list.quad(batch, i);
                const std::array<Vec2, 4> corner = q.corners(), uv = q.uvCorners();
                for (int k = 0; k < 4; ++k) {
                    // World position first, then design units to clip space: with a design width
                    // of 1024, x = 256 becomes 256 * 2 / 1024 - 1 = -0.5.
                    const Vec2 d = q.world.apply(corner[k]);
                    vertices.push_back({d.x * 2 / design.width - 1, d.y * 2 / design.height - 1, uv[k].x, uv[k].y,
                                        q.color.r, q.color.g, q.color.b, q.color.a});
                }
            }
            // Only neighbours merge, which keeps the drawing order. Batches of 3 and 5 quads with
            // the same texture and blend become one call of 8, still starting at the first one's
            // quad.
            if (!calls_.empty() && calls_.back().texture == texture && calls_.back().blend == batch.blend) {
                calls_.back().quads += batch.count;
            } else {
                calls_.push_back({texture, batch.blend, first, batch.count});
            }
        }
        std::vector<GLushort> indices;
        for (std::size_t q = 0; q < vertices.size() / 4; ++q) {
            // Two triangles per quad sharing the diagonal 0-2; quad 1 gives 4, 5, 6, 4, 6, 7.
            for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<GLushort>(q * 4 + k));
        }
        glGenBuffers(1, &vertexBuffer_);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                     GL_STATIC_DRAW);
        glGenBuffers(1, &indexBuffer_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)),
                     indices.data(), GL_STATIC_DRAW);
    }
    ~BareLoop() {
        for (const auto& [t, name] : textures_) glDeleteTextures(1, &name);
        glDeleteBuffers(1, &vertexBuffer_);
        glDeleteBuffers(1, &indexBuffer_);
        glDeleteProgram(program_);
    }
    // Sets the state it draws with on every call, since the renderer draws in the same context
    // between the rounds and leaves its own bindings behind.
    void draw() const {
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glUseProgram(program_);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        for (GLuint a = 0; a < std::size(gles::kAttributeNames); ++a) glEnableVertexAttribArray(a);
        glVertexAttribPointer(gles::kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offsetof(Vertex, x)));
        glVertexAttribPointer(gles::kUv, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offsetof(Vertex, u)));
        glVertexAttribPointer(gles::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offsetof(Vertex, r)));
        glEnable(GL_BLEND);
        for (const Call& c : calls_) {
            glBindTexture(GL_TEXTURE_2D, c.texture);
            if (c.blend == DrawBlend::Additive) {
                // Additive leaves the target's alpha as it was (source times 0, target times 1);
                // only the colour adds up.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            } else {
                // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1
                // gives 0.5 + 1 * 0.5 = 1.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            }
            // Six indices per quad, and the offset is in bytes: a run starting at quad 10 begins
            // at index 60, byte 120.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.quads * 6), GL_UNSIGNED_SHORT,
                           reinterpret_cast<const void*>(c.first * 6 * sizeof(GLushort)));
        }
    }
    std::size_t drawCalls() const { return calls_.size(); }

private:
    struct Call {
        GLuint texture;
        DrawBlend blend;
        // Both count quads, not vertices or indices; draw() multiplies by 6.
        std::size_t first, quads;
    };
    // Uploads a picture the first time it is asked for and returns the same name afterwards. A
    // null texture is a key of its own and stands for a single white pixel, so untextured quads go
    // through the same program.
    GLuint textureOf(const Texture* texture) {
        for (const auto& [t, name] : textures_) {
            if (t == texture) return name;
        }
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        // The default minifying filter expects mipmaps, and ES 2.0 samples sizes that are not
        // powers of two only with clamped edges and no mipmaps.
        for (GLenum p : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER}) glTexParameteri(GL_TEXTURE_2D, p, GL_LINEAR);
        for (GLenum p : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T}) glTexParameteri(GL_TEXTURE_2D, p, GL_CLAMP_TO_EDGE);
        if (texture) {
            if (texture->pixels().empty()) return 0;
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         texture->pixels().data());
        } else {
            const std::uint8_t white[4] = {255, 255, 255, 255};
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        }
        textures_.emplace_back(texture, name);
        return name;
    }

    GLuint program_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    std::vector<std::pair<const Texture*, GLuint>> textures_;
    std::vector<Call> calls_;
};

struct Setup {
    int rounds = 7;
    int frames = 10;
    // Declared before the renderer, so it is destroyed after it.
    EglOffscreen egl;
    GlesRenderer renderer;
    std::vector<std::string> names;
    std::size_t shot = 0;
    double worstRatio = 0;
};
// The way for Measuring to reach the run's state, as its factory passes nothing in; main sets it
// before the first shot.
Setup* setup = nullptr;

template <class F>
double frameMs(int frames, F draw) {
    const auto start = Clock::now();
    for (int i = 0; i < frames; ++i) draw();
    // Inside the timed span: GL may only have queued the draws. One finish covers the whole batch,
    // so 10 frames in 25 ms count as 2.5 ms each.
    glFinish();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / frames;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    // Takes the upper middle of an even count: index 3 of 7, index 5 of 10. The list must not be
    // empty, which main ensures with at least one round.
    return v[v.size() / 2];
}

// The runner's shot target: at each shot, time both, print a line.
class Measuring : public ImageTarget {
public:
    Size pixelSize() const override { return {kWidth, kHeight}; }
    // Only remembers the scene; the drawing happens in read(), so the scene has to live until
    // then.
    void drawFrame(const Node* scene) override { scene_ = scene; }
    bool read(Image& out) override;

private:
    const Node* scene_ = nullptr;
};

bool Measuring::read(Image& out) {
    const Node* scene = scene_;
    Setup& s = *setup;
    DrawList list;
    list.build(scene);
    BareLoop bare(list);
    s.renderer.drawFrame(scene, kWidth, kHeight);  // uploads this screen's new pictures
    bare.draw();
    // Ends the warm-up, so its uploads and first draws are not billed to the first round.
    glFinish();
    std::vector<double> renderer, loop;
    for (int r = 0; r < s.rounds; ++r) {  // interleaved, so drift of the machine hits both
        renderer.push_back(frameMs(s.frames, [&] { s.renderer.drawFrame(scene, kWidth, kHeight); }));
        loop.push_back(frameMs(s.frames, [&] { bare.draw(); }));
    }
    const double a = median(renderer), b = median(loop);
    // Above 1 the renderer is slower than the bare loop; 3 ms against 2 ms gives 1.5.
    s.worstRatio = std::max(s.worstRatio, a / b);
    // Shots are matched to names by position; one past the list prints its number instead.
    const std::string name = s.shot < s.names.size() ? s.names[s.shot] : std::to_string(s.shot);
    ++s.shot;
    std::printf("%-28s %8.3f %8.3f %6.3f %6d %6zu %6d\n", name.c_str(), a, b, a / b, s.renderer.lastFrame().drawCalls,
                bare.drawCalls(), s.renderer.lastFrame().quads);
    std::fflush(stdout);
    // The bare loop drew last, so the renderer's frame is drawn again before the pixels are read
    // for the shot.
    s.renderer.drawFrame(scene, kWidth, kHeight);
    return s.egl.read(out);
}

}  // namespace

int main(int argc, char** argv) {
    Setup s;
    // Text that is not a number reads as 0 and is raised to 1, so there is always a round to take
    // the median of.
    if (argc > 1) s.rounds = std::max(1, std::atoi(argv[1]));
    if (argc > 2) s.frames = std::max(1, std::atoi(argv[2]));
    if (!s.egl.open(kWidth, kHeight)) return 1;
    std::printf("%s on %s; median of %d rounds of %d frames\n", glGetString(GL_VERSION), glGetString(GL_RENDERER),
                s.rounds, s.frames);
    std::istringstream lines{felquist::runner::numberShots(felquist::runner::demoScript())};  // the demo's file names
    for (std::string line; std::getline(lines, line);) {
        // "shot " is five characters; the rest of the line is the name.
        if (line.rfind("shot ", 0) == 0) s.names.push_back(line.substr(5));
    }
    setup = &s;
    std::printf("%-28s %8s %8s %6s %6s %6s %6s\n", "screen", "gles ms", "bare ms", "ratio", "calls", "bare", "quads");

    felquist::runner::Options options;
    options.out = (std::filesystem::temp_directory_path() / "felquist-gles-bench").string();
    int status = 0;
    {
        // The block ends the run before its output directory is removed.
        felquist::runner::ScriptRun run("demo.script", options, [](Size) { return std::make_unique<Measuring>(); });
        Log::setEcho(false);
        status = run.launch(felquist::runner::makeGameApp, std::cerr);
        std::istringstream script{std::string(felquist::runner::demoScript())};
        // Stops at the first line that fails; a failed launch plays none. The summary below then
        // covers the screens measured so far, and the status becomes the exit code.
        for (std::string line; status == 0 && std::getline(script, line);) status = run.play(line, std::cerr);
    }
    std::filesystem::remove_all(options.out);
    std::printf("worst ratio %.3f over %zu screens\n", s.worstRatio, s.shot);
    return status;
}
