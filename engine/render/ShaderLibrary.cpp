/*
 * Hands out the GLSL text of the built-in shaders as string literals that live as long as the
 * program, so callers neither free nor copy them. Each vertex source pairs with the fragment
 * source of the same prefix: the "out" names and types of one must match the "in" names and types
 * of the other, or the program does not link. None carries a #version line, because
 * Shader::Compile puts one in front and GLSL allows it only at the top. Attribute locations from 3
 * up hold per-instance data, the lower ones per-vertex data.
 */
#include "engine/render/ShaderLibrary.h"

namespace engine {

// The four aModel vectors are the columns of the instance's world matrix. The cofactor matrix
// keeps normals perpendicular under uneven scale without an inverse: a scale of (2,1,1) gives the
// diagonal (1,2,2), which is the inverse transpose (0.5,1,1) times 2. uUVTransform scales before
// it shifts, so uv (0.25,0.5) with scale 2,2 and offset 0.5,0 becomes (1,1).
const char* ShaderLibrary::SurfaceVertex() {
    return R"GLSL(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;

uniform mat4 uViewProj;
uniform vec4 uUVTransform;  // scale in xy, offset in zw

out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUV;

void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // The cofactor matrix turns normals as the inverse transpose does, up to a scale that normalising removes.
    mat3 m = mat3(model);
    mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    vNormal = normalize(cofactor * aNormal);
    vWorldPos = world.xyz;
    vUV = aUV * uUVTransform.xy + uUVTransform.zw;
    gl_Position = uViewProj * world;
}
)GLSL";
}

// UNLIT is tested first, then WATER, and the standard surface is what remains; TRANSPARENT matters
// only inside that last branch. UNLIT adds display colours and writes them as they are, while the
// others turn colours to linear, light them, then apply SoftClip and ToDisplay in that order.
// SoftClip takes 1.0 to about 0.93 and never passes 1. Roughness stops at 0.03 so that a2 stays
// above zero; with a2 at zero and ndoth at 1 the distribution would divide zero by zero.
const char* ShaderLibrary::SurfaceFragment() {
    // ShadowFactor returns 1 before it samples when the strength is 0 or the point falls outside
    // the map, so ground beyond the shadowed square is lit. Otherwise it averages nine
    // comparisons: with a third of them lit and strength 0.6 the result is mix(0.4, 1, 0.33),
    // about 0.6. Only the direct light takes the full factor; ambient ignores it. Water grows more
    // opaque toward grazing angles, since its alpha moves from base.a to 1 with the fresnel term.
    return R"GLSL(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUV;
layout(location = 0) out vec4 fragColor;

uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform sampler2D uNormalMap;
uniform float uNormalStrength;  // 0: no normal map
uniform vec3 uEmission;
uniform float uMetallic;
uniform float uSmoothness;
uniform float uTime;

uniform vec3 uCameraPos;
uniform vec3 uLightDir;     // where the light travels
uniform vec3 uLightColor;   // colour times intensity, linear
uniform vec3 uAmbientSky;   // linear, intensity applied
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;
uniform vec3 uEnvSky;       // what shiny surfaces reflect, linear
uniform vec3 uEnvEquator;
uniform vec3 uEnvGround;

uniform sampler2DShadow uShadowMap;
uniform mat4 uShadowMatrix;
uniform float uShadowStrength;  // 0 when there are no shadows here
uniform float uShadowTexel;       // one shadow-map texel, in texture units
uniform float uShadowWorldTexel;  // the same, in world units

const float PI = 3.14159265;

vec3 ToLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }
vec3 ToDisplay(vec3 c) { return pow(max(c, vec3(0.0)), vec3(1.0 / 2.2)); }

// Keeps colours up to 0.8 as they are and rolls highlights off toward 1.
vec3 SoftClip(vec3 c) {
    vec3 over = max(c - 0.8, vec3(0.0));
    return min(c, vec3(0.8)) + 0.2 * (vec3(1.0) - exp(-over / 0.2));
}

vec3 Hemisphere(vec3 n, vec3 sky, vec3 equator, vec3 ground) {
    float y = clamp(n.y, -1.0, 1.0);
    return y >= 0.0 ? mix(equator, sky, sqrt(y)) : mix(equator, ground, sqrt(-y));
}

vec3 Environment(vec3 r, float roughness) {
    vec3 sharp = Hemisphere(r, uEnvSky, uEnvEquator, uEnvGround);
    // A bright band just above the horizon gives metals a crisp edge to reflect.
    float band = exp(-pow((r.y - 0.18) / 0.09, 2.0));
    sharp += uEnvEquator * band * 0.5 * (1.0 - roughness);
    vec3 blurry = (uEnvSky + 2.0 * uEnvEquator + uEnvGround) * 0.25;
    return mix(sharp, blurry, roughness * roughness);
}

float ShadowFactor(vec3 worldPos, vec3 n, float ndotl) {
    if (uShadowStrength <= 0.0) return 1.0;
    // Push the lookup off the surface to keep acne away on slopes.
    vec3 p = worldPos + n * (uShadowWorldTexel * 1.5) * (1.0 - 0.5 * ndotl);
    vec4 s = uShadowMatrix * vec4(p, 1.0);
    vec3 c = s.xyz / s.w * 0.5 + 0.5;
    if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
    float bias = 0.0008;
    float sum = 0.0;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x)
            sum += texture(uShadowMap, vec3(c.xy + vec2(float(x), float(y)) * uShadowTexel, c.z - bias));
    float lit = sum / 9.0;
    return mix(1.0 - uShadowStrength, 1.0, lit);
}

// The normal map's tangent frame from the screen-space change of position and uv, so meshes need no
// tangents; mirrored uvs (a coin's underside) turn the frame with them.
vec3 PerturbNormal(vec3 n, vec3 dp1, vec3 dp2, vec2 duv1, vec2 duv2) {
    vec3 dp2perp = cross(dp2, n);
    vec3 dp1perp = cross(n, dp1);
    vec3 t = dp2perp * duv1.x + dp1perp * duv2.x;
    vec3 b = dp2perp * duv1.y + dp1perp * duv2.y;
    float scale = inversesqrt(max(max(dot(t, t), dot(b, b)), 1e-30));
    vec3 m = texture(uNormalMap, vUV).xyz * 2.0 - 1.0;
    m.xy *= uNormalStrength;
    // Where uv does not change across the surface (a rim's band) the frame vanishes and n stays.
    return normalize(t * (scale * m.x) + b * (scale * m.y) + n * max(m.z, 0.0));
}

void main() {
    vec4 base = uColor * texture(uMainTex, vUV);
    // Derivatives are taken here, outside any branch, where every fragment of a quad computes them.
    vec3 dp1 = dFdx(vWorldPos), dp2 = dFdy(vWorldPos);
    vec2 duv1 = dFdx(vUV), duv2 = dFdy(vUV);
#if defined(UNLIT)
    fragColor = vec4(base.rgb + uEmission, base.a);
#else
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 v = normalize(uCameraPos - vWorldPos);
    vec3 l = -uLightDir;
#if defined(WATER)
    // Ripples: a few travelling waves bend the normal of a flat surface.
    vec2 q = vWorldPos.xz;
    float t = uTime;
    vec2 g = vec2(0.0);
    g += 0.050 * vec2(1.0, 0.3) * cos(dot(q, vec2(1.0, 0.3)) * 3.1 + t * 1.7);
    g += 0.035 * vec2(-0.4, 1.0) * cos(dot(q, vec2(-0.4, 1.0)) * 4.3 + t * 2.3);
    g += 0.020 * vec2(0.7, -0.7) * cos(dot(q, vec2(0.7, -0.7)) * 7.7 + t * 3.1);
    g += 0.012 * vec2(0.2, 0.9) * cos(dot(q, vec2(0.2, 0.9)) * 13.0 - t * 2.0);
    n = normalize(n + vec3(-g.x, 0.0, -g.y) * 2.0);
    vec3 albedo = ToLinear(base.rgb);
    float ndotv = max(dot(n, v), 0.0);
    float fresnel = 0.02 + 0.98 * pow(1.0 - ndotv, 5.0);
    vec3 r = reflect(-v, n);
    vec3 reflection = Environment(r, 0.05);
    float ndotl = max(dot(n, l), 0.0);
    float shadow = ShadowFactor(vWorldPos, n, ndotl);
    vec3 ambient = Hemisphere(n, uAmbientSky, uAmbientEquator, uAmbientGround);
    vec3 body = albedo * (ambient + uLightColor * (0.35 + 0.65 * ndotl) * shadow);
    vec3 h = normalize(l + v);
    float spec = pow(max(dot(n, h), 0.0), 180.0) * 3.0 * shadow;
    vec3 color = mix(body, reflection, fresnel) + uLightColor * spec;
    float alpha = clamp(mix(base.a, 1.0, fresnel) + spec, 0.0, 1.0);
    fragColor = vec4(ToDisplay(SoftClip(color)), alpha);
#else
    if (uNormalStrength > 0.0) n = PerturbNormal(n, dp1, dp2, duv1, duv2);
    vec3 albedo = ToLinear(base.rgb);
    float metallic = uMetallic;
    float roughness = clamp(1.0 - uSmoothness, 0.03, 1.0);
    float a = roughness * roughness;
    float ndotl = max(dot(n, l), 0.0);
    float ndotv = max(dot(n, v), 1e-4);
    vec3 h = normalize(l + v);
    float ndoth = max(dot(n, h), 0.0);
    float vdoth = max(dot(v, h), 0.0);

    vec3 f0 = mix(vec3(0.04), albedo, metallic);
    vec3 diffuse = albedo * (1.0 - metallic);
    float a2 = a * a;
    float d = ndoth * ndoth * (a2 - 1.0) + 1.0;
    float distribution = a2 / (PI * d * d);
    float k = a * 0.5;
    float visibility = 0.25 / ((ndotl * (1.0 - k) + k) * (ndotv * (1.0 - k) + k));
    vec3 fresnel = f0 + (vec3(1.0) - f0) * pow(1.0 - vdoth, 5.0);
    vec3 specular = distribution * visibility * fresnel;

    float shadow = ShadowFactor(vWorldPos, n, ndotl);
    // Light intensities are in units where a white matte surface facing a sun of 1 reads 1.
    vec3 direct = (diffuse + specular * PI) * ndotl * uLightColor * shadow;
    vec3 ambient = diffuse * Hemisphere(n, uAmbientSky, uAmbientEquator, uAmbientGround);
    vec3 r = reflect(-v, n);
    vec3 envFresnel = f0 + (max(vec3(1.0 - roughness), f0) - f0) * pow(1.0 - ndotv, 5.0);
    // Shadowed metal still reflects the sky, a little dimmer.
    vec3 reflection = Environment(r, roughness) * envFresnel * mix(0.6, 1.0, shadow);
    vec3 color = direct + ambient + reflection + ToLinear(uEmission);
#if defined(TRANSPARENT)
    fragColor = vec4(ToDisplay(SoftClip(color)), base.a);
#else
    fragColor = vec4(ToDisplay(SoftClip(color)), 1.0);
#endif
#endif
#endif
}
)GLSL";
}

// Takes the model matrix from the same locations 3 to 6 as the surface shader, so one instance
// layout serves both. The position is built by the same two multiplications, which keeps a caster
// where the lit pass draws it.
const char* ShaderLibrary::ShadowVertex() {
    return R"GLSL(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uViewProj;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    gl_Position = uViewProj * (model * vec4(aPosition, 1.0));
}
)GLSL";
}

// The colour is a placeholder: ShadowPass draws into a framebuffer without a colour attachment, so
// the depth written by the fixed pipeline is the whole result.
const char* ShaderLibrary::ShadowFragment() {
    return R"GLSL(
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)GLSL";
}

// Needs no vertex buffer, only a draw of three vertices: ids 0, 1 and 2 give (-1,-1), (3,-1) and
// (-1,3), a triangle that contains the whole clip square. With z equal to w the depth is exactly
// 1, the far plane, so a strict less-than test against a buffer cleared to 1 would reject it.
const char* ShaderLibrary::SkyVertex() {
    return R"GLSL(
out vec2 vNdc;
void main() {
    // One triangle that covers the screen.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)GLSL";
}

// Unprojects the pixel onto the near and far planes and takes the direction between the two
// points, so the camera's position cancels out. The exponents below 1 keep the equator colour
// close to the horizon: at y = 0.1 the sky colour already has a weight of about 0.35. Clamping the
// dot product at 0 keeps pow away from negative bases, for which GLSL leaves it undefined. Colours
// are display values, so no conversion follows.
const char* ShaderLibrary::SkyFragment() {
    return R"GLSL(
in vec2 vNdc;
layout(location = 0) out vec4 fragColor;
uniform mat4 uInvViewProj;
uniform vec3 uSky;      // display colours
uniform vec3 uEquator;
uniform vec3 uGround;
uniform vec3 uSunDir;   // toward the sun
uniform vec3 uSunColor;
void main() {
    vec4 a = uInvViewProj * vec4(vNdc, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
    float y = dir.y;
    vec3 c = y >= 0.0 ? mix(uEquator, uSky, pow(y, 0.45)) : mix(uEquator, uGround, pow(-y, 0.35));
    float sun = max(dot(dir, uSunDir), 0.0);
    c += uSunColor * (pow(sun, 600.0) * 0.8 + pow(sun, 12.0) * 0.12);
    fragColor = vec4(min(c, vec3(1.0)), 1.0);
}
)GLSL";
}

// The corner is turned by aRotation, in radians, and scaled by the size in w before it is laid
// along the camera's right and up vectors. Corners must run from -0.5 to 0.5 for vUV to span 0 to
// 1; the size is then the full edge length, so size 2 reaches 1 unit to each side. The uv comes
// from the unturned corner, which makes the picture rotate with the quad.
const char* ShaderLibrary::ParticleVertex() {
    return R"GLSL(
layout(location = 0) in vec2 aCorner;
layout(location = 3) in vec4 aCentreSize;
layout(location = 4) in vec4 aColor;
layout(location = 5) in float aRotation;
uniform mat4 uViewProj;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vUV;
out vec4 vColor;
void main() {
    float c = cos(aRotation), s = sin(aRotation);
    vec2 q = vec2(c * aCorner.x - s * aCorner.y, s * aCorner.x + c * aCorner.y) * aCentreSize.w;
    vec3 world = aCentreSize.xyz + uCameraRight * q.x + uCameraUp * q.y;
    vUV = aCorner + 0.5;
    vColor = aColor;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)GLSL";
}

// Texture and particle colour are multiplied as display values, alpha included, with no lighting
// or gamma step.
const char* ShaderLibrary::ParticleFragment() {
    return R"GLSL(
in vec2 vUV;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
uniform sampler2D uMainTex;
void main() { fragColor = texture(uMainTex, vUV) * vColor; }
)GLSL";
}

}  // namespace engine
