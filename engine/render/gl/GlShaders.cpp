#include "engine/render/gl/GlShaders.h"

namespace engine::glsl {

// The surface programs are one source compiled per variant: the defines UNLIT, SUN (exactly one
// directional light, or none), LIGHTS (up to kMaxLights of any kind), FLAT and TEXTURED choose
// what a variant computes, so each pixel pays only for what its material and the lights need.
const char* const kSurfaceVertex = R"(
in vec3 aPosition;
in vec3 aNormal;
in vec2 aUv;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec4 uUvScaleOffset;
#if defined(FLAT) || defined(LIGHTS)
out vec3 vWorld;
#endif
#ifndef UNLIT
out vec3 vNormal;
#endif
#ifdef TEXTURED
out vec2 vUv;
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
#if defined(FLAT) || defined(LIGHTS)
    vWorld = world.xyz;
#endif
#ifndef UNLIT
    vNormal = uNormalMatrix * aNormal;
#endif
#ifdef TEXTURED
    vUv = aUv * uUvScaleOffset.xy + uUvScaleOffset.zw;
#endif
    gl_Position = uViewProjection * world;
}
)";

// Light i: uLightVector.xyz is the position (point, spot) or the unit direction towards the
// light (directional); uLightParams is (type, range, cos of the outer cone, cos of the inner
// cone). SUN reads light 0 only, a directional one (its colour is black when there is none).
const char* const kSurfaceFragment = R"(
precision highp float;
uniform vec4 uColor;
#ifdef TEXTURED
uniform sampler2D uTexture;
in vec2 vUv;
#endif
#ifndef UNLIT
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec4 uLightVector[8];
uniform vec3 uLightColor[8];
uniform vec3 uLightAxis[8];
uniform vec4 uLightParams[8];
in vec3 vNormal;
#endif
#if defined(FLAT) || defined(LIGHTS)
in vec3 vWorld;
#endif
out vec4 fragColor;
void main() {
#ifdef TEXTURED
    vec4 albedo = texture(uTexture, vUv) * uColor;
#else
    vec4 albedo = uColor;
#endif
#ifdef UNLIT
    fragColor = albedo;
#else
    vec3 n = normalize(vNormal);
#ifdef FLAT
    // The face's own normal from the slopes of the surface across the screen, turned to the
    // side the corners' normals point to.
    vec3 face = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    n = dot(face, n) < 0.0 ? -face : face;
#endif
    if (!gl_FrontFacing) n = -n;
    vec3 light = uAmbient;
#ifdef SUN
    light += uLightColor[0] * max(dot(n, uLightVector[0].xyz), 0.0);
#else
    for (int i = 0; i < 8; ++i) {
        if (i >= uLightCount) break;
        vec4 p = uLightParams[i];
        vec3 l;
        float fade = 1.0;
        if (p.x < 0.5) {
            l = uLightVector[i].xyz;
        } else {
            vec3 d = uLightVector[i].xyz - vWorld;
            float dist = length(d);
            l = d / max(dist, 1e-4);
            float k = clamp(1.0 - (dist * dist) / (p.y * p.y), 0.0, 1.0);
            fade = k * k;
            if (p.x > 1.5) fade *= smoothstep(p.z, p.w, dot(-l, uLightAxis[i]));
        }
        light += uLightColor[i] * max(dot(n, l), 0.0) * fade;
    }
#endif
    fragColor = vec4(albedo.rgb * light, albedo.a);
#endif
}
)";

std::string SurfaceSource(const char* body, const SurfaceVariant& v) {
    std::string s = "#version 300 es\n";
    switch (v.lighting) {
        case SurfaceLighting::Unlit:
            s += "#define UNLIT\n";
            break;
        case SurfaceLighting::Sun:
            s += "#define SUN\n";
            break;
        case SurfaceLighting::Lights:
            s += "#define LIGHTS\n";
            break;
    }
    if (v.flat && v.lighting != SurfaceLighting::Unlit) s += "#define FLAT\n";
    if (v.textured) s += "#define TEXTURED\n";
    return s + body;
}

const char* const kColoredVertex = R"(#version 300 es
in vec3 aPosition;
in vec2 aUv;
in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

const char* const kColoredFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

// A triangle that covers the whole target; no vertex buffer needed.
const char* const kBlurVertex = R"(#version 300 es
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Nine taps of a Gaussian, kept inside the camera's viewport so neighbours do not bleed in.
const char* const kBlurFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uSource;
uniform vec2 uTexel;
uniform vec2 uStep;
uniform vec4 uClamp;
out vec4 fragColor;
void main() {
    const float w[5] = float[5](0.2270270, 0.1945946, 0.1216216, 0.0540541, 0.0162162);
    vec2 uv = gl_FragCoord.xy * uTexel;
    vec4 sum = texture(uSource, uv) * w[0];
    for (int i = 1; i < 5; ++i) {
        vec2 o = uStep * float(i);
        sum += texture(uSource, clamp(uv + o, uClamp.xy, uClamp.zw)) * w[i];
        sum += texture(uSource, clamp(uv - o, uClamp.xy, uClamp.zw)) * w[i];
    }
    fragColor = sum;
}
)";

const char* const kCopyFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uSource;
uniform vec2 uTexel;
out vec4 fragColor;
void main() {
    fragColor = texture(uSource, gl_FragCoord.xy * uTexel);
}
)";

}  // namespace engine::glsl
