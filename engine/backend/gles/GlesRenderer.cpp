#include "engine/backend/gles/GlesRenderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <iterator>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/backend/DrawList.h"
#include "engine/backend/TextureCopies.h"
#include "engine/backend/gles/GlesShaders.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Preload.h"
#include "engine/scene/Texture.h"

namespace fq {
namespace {

using gles::Vertex;

// GL takes an offset into the bound buffer as a pointer.
const void* bufferOffset(std::uintptr_t bytes) {
    return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr)
}

// Quads one draw call may hold: 16-bit indices reach 65536 vertices.
constexpr std::size_t kMaxQuadsPerCall = 16384;

// What one context's textures share with the renderer: names of textures that
// died, to delete in the next frame, and the names alive, to delete with the
// renderer. Textures may die on another thread than the one drawing.
struct Generation {
    std::mutex mutex;
    std::vector<GLuint> live;
    std::vector<GLuint> dead;
};

// A texture's GL copy, in its TextureCopies under the generation's token.
struct GlTexture {
    GLuint name = 0;  // 0: cannot be drawn (too large, no pixels)
};

// Whether `object`, a shader or a program, compiled or linked; if not, logs GL's
// note on why after "GLES: cannot `what`".
bool built(GLuint object, bool shader, const char* what) {
    GLint ok = GL_FALSE;
    (shader ? glGetShaderiv : glGetProgramiv)(object, shader ? GL_COMPILE_STATUS : GL_LINK_STATUS, &ok);
    if (ok) return true;
    char text[512] = "";
    (shader ? glGetShaderInfoLog : glGetProgramInfoLog)(object, sizeof text, nullptr, text);
    Log::error("GLES: cannot %s: %s", what, text);
    return false;
}

GLuint compile(GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    if (!built(shader, true, type == GL_VERTEX_SHADER ? "compile the vertex shader" : "compile the fragment shader")) {
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// A new RGBA8 texture of `w` x `h` from `pixels`, clamped at its edges; left bound.
// Uploading pictures read ahead takes at most about this much of a frame.
constexpr std::chrono::microseconds kCopyAheadBudget{2000};

GLuint makeTexture(GLint filter, int w, int h, const void* pixels) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    return name;
}

// A sprite's quad that is a rectangle on the target is moved onto its
// PixelRect, turned as before: a picture drawn 1:1 maps texel centres onto
// pixel centres. `p` holds the corners in target pixels (y down).
void snapToPixels(Vec2 (&p)[4]) {
    const std::optional<PixelRect> r = pixelRect(p);
    if (!r) return;
    const Vec2 centre{(r->left + r->right) * 0.5f, (r->top + r->bottom) * 0.5f};
    const Vec2 e{r->e.x / r->w * (r->right - r->left) * 0.5f, r->e.y / r->w * (r->right - r->left) * 0.5f};
    const Vec2 f{r->f.x / r->h * (r->bottom - r->top) * 0.5f, r->f.y / r->h * (r->bottom - r->top) * 0.5f};
    p[0] = {centre.x - e.x - f.x, centre.y - e.y - f.y};
    p[1] = {centre.x + e.x - f.x, centre.y + e.y - f.y};
    p[2] = {centre.x + e.x + f.x, centre.y + e.y + f.y};
    p[3] = {centre.x - e.x + f.x, centre.y - e.y + f.y};
}

}  // namespace

struct GlesRenderer::Context {
    // Made on first use in the current context; forgotten on context loss.
    bool made = false;
    bool failed = false;  // the program did not build: frames are only cleared
    bool errorLogged = false;
    GLuint program = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLuint white = 0;  // 1 x 1 white: plain coloured quads
    GLint maxTextureSize = 0;
    std::shared_ptr<Generation> generation;

    DrawList list;
    std::vector<Vertex> vertices;
    struct Call {
        GLuint texture;
        DrawBlend blend;
        std::size_t firstQuad;
        std::size_t quads;
    };
    std::vector<Call> calls;

    bool make();
    void forget() {
        made = failed = errorLogged = false;
        program = vertexBuffer = indexBuffer = white = 0;
        maxTextureSize = 0;
        generation.reset();  // textures of the old context drop their copies unseen
    }
    /// Whether the objects' context seems current: some context is, and it knows our program.
    bool current() const { return made && glGetString(GL_VERSION) != nullptr && glIsProgram(program) == GL_TRUE; }
    void destroy();
    GLuint textureFor(const Texture& texture, int& uploads);
    void deleteDead();
    void copyAhead(int& uploads);

    // The phases of a frame, in order.
    Size resetState(int framebufferWidth, int framebufferHeight, const Rect& area);
    void collect(const Node* scene, int width, int height, int& uploads);
    void upload();
    void setAttributes(std::size_t base);
    void draw(Stats& stats);
    void drainErrors();
};

bool GlesRenderer::Context::make() {
    made = true;
    generation = std::make_shared<Generation>();
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);

    const GLuint vs = compile(GL_VERTEX_SHADER, gles::kVertexShader);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, gles::kFragmentShader);
    if (vs && fs) {
        program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        for (GLuint a = 0; a < std::size(gles::kAttributeNames); ++a)
            glBindAttribLocation(program, a, gles::kAttributeNames[a]);
        glLinkProgram(program);
        if (!built(program, false, "link the program")) {
            glDeleteProgram(program);
            program = 0;
        }
    }
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    if (!program) {
        failed = true;
        return false;
    }
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "uTexture"), 0);

    // Every quad's indices, once: 0 1 2, 0 2 3 from each fourth vertex.
    std::vector<GLushort> indices;
    indices.reserve(kMaxQuadsPerCall * 6);
    for (std::size_t q = 0; q < kMaxQuadsPerCall; ++q) {
        const auto base = static_cast<GLushort>(q * 4);
        for (const int k : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<GLushort>(base + k));
    }
    glGenBuffers(1, &indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &vertexBuffer);

    const std::uint8_t pixel[4] = {255, 255, 255, 255};
    white = makeTexture(GL_NEAREST, 1, 1, pixel);
    return true;
}

void GlesRenderer::Context::destroy() {
    if (!made) return;
    if (current()) {
        deleteDead();
        std::vector<GLuint> live;
        {
            std::lock_guard lock(generation->mutex);
            live.swap(generation->live);
        }
        if (!live.empty()) glDeleteTextures(static_cast<GLsizei>(live.size()), live.data());
        if (white) glDeleteTextures(1, &white);
        if (vertexBuffer) glDeleteBuffers(1, &vertexBuffer);
        if (indexBuffer) glDeleteBuffers(1, &indexBuffer);
        if (program) glDeleteProgram(program);
        while (glGetError() != GL_NO_ERROR) {
        }
    }
    forget();
}

void GlesRenderer::Context::deleteDead() {
    std::vector<GLuint> dead;
    {
        std::lock_guard lock(generation->mutex);
        dead.swap(generation->dead);
    }
    if (!dead.empty()) glDeleteTextures(static_cast<GLsizei>(dead.size()), dead.data());
}

GLuint GlesRenderer::Context::textureFor(const Texture& texture, int& uploads) {
    TextureCopies& copies = TextureCopies::of(texture);
    bool found = false;
    if (void* copy = copies.find(generation, found); found) return static_cast<GlTexture*>(copy)->name;

    GLuint name = 0;
    const int w = texture.width();
    const int h = texture.height();
    if (w > maxTextureSize || h > maxTextureSize) {
        Log::error("GLES: the picture \"%s\" is %d x %d, larger than this GL's %d: not drawn", texture.name().c_str(),
                   w, h, static_cast<int>(maxTextureSize));
    } else {
        const std::vector<std::uint8_t>& pixels = texture.pixelsForCopy();
        // A picture with no pixels has logged already when it failed to decode.
        if (w > 0 && h > 0 && pixels.size() == static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4) {
            name = makeTexture(GL_LINEAR, w, h, pixels.data());
            texture.pixelsCopied();
            ++uploads;
            std::lock_guard lock(generation->mutex);
            generation->live.push_back(name);
        }
    }
    // The copy's deleter hands the name back to be deleted in the drawing
    // thread's next frame, unless its context was lost or the renderer is gone.
    auto* copy = new GlTexture{name};
    copies.add(generation,
               std::shared_ptr<GlTexture>(copy, [owner = std::weak_ptr<Generation>(generation)](GlTexture* t) {
                   if (const std::shared_ptr<Generation> g = owner.lock(); g && t->name) {
                       std::lock_guard lock(g->mutex);
                       std::erase(g->live, t->name);
                       g->dead.push_back(t->name);
                   }
                   delete t;
               }));
    return name;
}

// Pictures read ahead for the next scene, copied while this frame has time to
// spare; one that would log (too large) is left for its use.
void GlesRenderer::Context::copyAhead(int& uploads) {
    Preload& preload = Preload::shared();
    preload.setPixelsWanted(true);
    const auto until = std::chrono::steady_clock::now() + kCopyAheadBudget;
    while (std::chrono::steady_clock::now() < until) {
        const TexturePtr texture = preload.takeForCopy();
        if (!texture) break;
        if (texture->width() > maxTextureSize || texture->height() > maxTextureSize) continue;
        textureFor(*texture, uploads);
    }
}

GlesRenderer::GlesRenderer() : context_(std::make_unique<Context>()) {}

GlesRenderer::~GlesRenderer() {
    context_->destroy();
}

void GlesRenderer::contextLost() {
    context_->forget();
}

// Every piece of GL state the frame relies on, whatever the host left, and the clear.
// Every piece of GL state the frame relies on, whatever the host left, and the clear: outside the
// picture area (when one is set) in kBarColour, the area itself in opaque black. Returns the size
// the design is stretched over; the viewport is set to it.
Size GlesRenderer::Context::resetState(int framebufferWidth, int framebufferHeight, const Rect& area) {
    glViewport(0, 0, std::max(framebufferWidth, 0), std::max(framebufferHeight, 0));
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DITHER);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    int width = framebufferWidth, height = framebufferHeight;
    const Rect whole(0, 0, static_cast<float>(framebufferWidth), static_cast<float>(framebufferHeight));
    if (area.size.width > 0 && area.size.height > 0 && area != whole) {
        // GL counts the area's rows from the bottom.
        const auto left = static_cast<int>(area.origin.x);
        width = static_cast<int>(area.size.width);
        height = static_cast<int>(area.size.height);
        const int bottom = framebufferHeight - static_cast<int>(area.origin.y) - height;
        glClearColor(static_cast<float>(kBarColour.r) / 255.0f, static_cast<float>(kBarColour.g) / 255.0f,
                     static_cast<float>(kBarColour.b) / 255.0f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glViewport(left, bottom, width, height);
        glScissor(left, bottom, width, height);
        glEnable(GL_SCISSOR_TEST);
    }
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);  // the viewport bounds the quads
    return {static_cast<float>(width), static_cast<float>(height)};
}

// The vertices of every quad drawn, and the runs of one texture and blend.
void GlesRenderer::Context::collect(const Node* scene, int width, int height, int& uploads) {
    list.build(scene);
    const Size design = Director::getInstance()->getWinSize();
    // Design point -> target pixel (y down) -> normalised device coordinates.
    const float fw = static_cast<float>(std::max(width, 1)), fh = static_cast<float>(std::max(height, 1));
    const float sx = design.width > 0 ? fw / design.width : 1.0f;
    const float sy = design.height > 0 ? fh / design.height : 1.0f;

    vertices.clear();
    calls.clear();
    for (const DrawBatch& batch : list.batches()) {
        const GLuint texture = batch.texture ? textureFor(*batch.texture, uploads) : white;
        if (!texture) continue;
        const std::size_t firstQuad = vertices.size() / 4;
        const bool snap = batch.source != DrawBatch::Source::Particles;
        for (std::size_t i = 0; i < batch.count; ++i) {
            const DrawQuad& q = list.quad(batch, i);
            const std::array<Vec2, 4> corners = q.corners();
            Vec2 p[4];
            for (int k = 0; k < 4; ++k) {
                const Vec2 d = q.world.apply(corners[k]);
                p[k] = {d.x * sx, fh - d.y * sy};
            }
            if (snap) snapToPixels(p);
            const std::array<Vec2, 4> uv = q.uvCorners();
            for (int k = 0; k < 4; ++k) {
                vertices.push_back({p[k].x * 2.0f / fw - 1.0f, 1.0f - p[k].y * 2.0f / fh, uv[k].x, uv[k].y, q.color.r,
                                    q.color.g, q.color.b, q.color.a});
            }
        }
        if (!calls.empty() && calls.back().texture == texture && calls.back().blend == batch.blend) {
            calls.back().quads += batch.count;
        } else {
            calls.push_back({texture, batch.blend, firstQuad, batch.count});
        }
    }
}

// The frame's vertices into the buffer, and the state every draw call shares.
void GlesRenderer::Context::upload() {
    glUseProgram(program);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    for (GLuint a = 0; a < std::size(gles::kAttributeNames); ++a) glEnableVertexAttribArray(a);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
}

// Points the attributes at quad `base` of the buffer.
void GlesRenderer::Context::setAttributes(std::size_t base) {
    const auto offset = static_cast<std::uintptr_t>(base * 4 * sizeof(Vertex));
    glVertexAttribPointer(gles::kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          bufferOffset(offset + offsetof(Vertex, x)));
    glVertexAttribPointer(gles::kUv, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), bufferOffset(offset + offsetof(Vertex, u)));
    glVertexAttribPointer(gles::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          bufferOffset(offset + offsetof(Vertex, r)));
}

// One draw call per run (more for a run past the 16-bit indices), binding and blending only on change.
void GlesRenderer::Context::draw(Stats& stats) {
    GLuint boundTexture = 0;
    bool blendSet = false;
    DrawBlend blend = DrawBlend::Alpha;
    bool pointersSet = false;
    std::size_t base = 0;  // the quad the attribute pointers start at
    for (const Call& call : calls) {
        if (call.texture != boundTexture) {
            glBindTexture(GL_TEXTURE_2D, call.texture);
            boundTexture = call.texture;
        }
        if (!blendSet || call.blend != blend) {
            if (call.blend == DrawBlend::Additive) {
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            } else {
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            }
            blend = call.blend;
            blendSet = true;
        }
        for (std::size_t done = 0; done < call.quads; done += kMaxQuadsPerCall) {
            const std::size_t n = std::min(kMaxQuadsPerCall, call.quads - done);
            const std::size_t first = call.firstQuad + done;
            // The attributes point at quad `base` for as long as the
            // indices reach: most frames set them once.
            if (!pointersSet || first + n > base + kMaxQuadsPerCall) {
                base = first;
                pointersSet = true;
                setAttributes(base);
            }
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(n * 6), GL_UNSIGNED_SHORT,
                           bufferOffset((first - base) * 6 * sizeof(GLushort)));
            ++stats.drawCalls;
            stats.quads += static_cast<int>(n);
        }
    }
}

// No error left for the host: note the first kind once, clear them all.
void GlesRenderer::Context::drainErrors() {
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        if (!errorLogged) {
            Log::error("GLES: error 0x%04x while drawing a frame", static_cast<unsigned>(error));
            errorLogged = true;
        }
    }
}

void GlesRenderer::drawFrame(const Node* scene, int framebufferWidth, int framebufferHeight) {
    Context& c = *context_;
    stats_ = {};
    if (!c.made) c.make();
    const Size picture = c.resetState(framebufferWidth, framebufferHeight, area_);
    if (!c.failed) {
        c.deleteDead();
        c.copyAhead(stats_.aheadUploads);
        c.collect(scene, static_cast<int>(picture.width), static_cast<int>(picture.height), stats_.textureUploads);
        if (!c.vertices.empty()) {
            c.upload();
            c.draw(stats_);
        }
    }
    c.drainErrors();
}

}  // namespace fq
