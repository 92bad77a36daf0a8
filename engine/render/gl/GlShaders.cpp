#include "engine/render/gl/GlShaders.h"

namespace engine::glsl {

const char* const kSurfaceVertex = R"(#version 300 es
in vec3 aPosition;
in vec3 aNormal;
in vec2 aUv;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec4 uUvScaleOffset;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv * uUvScaleOffset.xy + uUvScaleOffset.zw;
    gl_Position = uViewProjection * world;
}
)";

// Light i: uLightVector.xyz is the position (point, spot) or the direction towards the light
// (directional); uLightParams is (type, range, cos of the outer cone, cos of the inner cone).
const char* const kSurfaceFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform bool uLit;
uniform bool uFlat;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec4 uLightVector[8];
uniform vec3 uLightColor[8];
uniform vec3 uLightAxis[8];
uniform vec4 uLightParams[8];
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
out vec4 fragColor;
void main() {
    vec4 albedo = texture(uTexture, vUv) * uColor;
    vec3 rgb = albedo.rgb;
    if (uLit) {
        vec3 n = normalize(vNormal);
        if (uFlat) {
            // The face's own normal from the slopes of the surface across the screen, turned
            // to the side the corners' normals point to.
            vec3 face = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
            n = dot(face, n) < 0.0 ? -face : face;
        }
        if (!gl_FrontFacing) n = -n;
        vec3 light = uAmbient;
        for (int i = 0; i < 8; ++i) {
            if (i >= uLightCount) break;
            vec4 p = uLightParams[i];
            vec3 l;
            float fade = 1.0;
            if (p.x < 0.5) {
                l = normalize(uLightVector[i].xyz);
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
        rgb *= light;
    }
    fragColor = vec4(rgb, albedo.a);
}
)";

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
