// GlesRenderer's one shader program and the vertex it reads, in a header of
// their own so a bare GL loop measured against the renderer (bench/GlesBench)
// draws with the very same program.
#pragma once

#include <GLES2/gl2.h>

#include <cstdint>

namespace fq::gles {

inline constexpr const char* kVertexShader = R"(#version 100
attribute vec2 aPosition;
attribute vec2 aUv;
attribute vec4 aColor;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    gl_Position = vec4(aPosition, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

inline constexpr const char* kFragmentShader = R"(#version 100
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D uTexture;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    gl_FragColor = texture2D(uTexture, vUv) * vColor;
}
)";

/// Attribute locations, bound before linking, and the attributes' names in that order.
enum Attribute : GLuint { kPosition = 0, kUv = 1, kColor = 2 };
inline constexpr const char* kAttributeNames[] = {"aPosition", "aUv", "aColor"};

struct Vertex {
    float x, y;  // normalised device coordinates
    float u, v;
    std::uint8_t r, g, b, a;
};
static_assert(sizeof(Vertex) == 20);

}  // namespace fq::gles
