#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Texture.h"

namespace engine {

// How a surface is shaded and blended.
//  Lit          sun, shadows and ambient light; metallic and smoothness
//  Unlit        its colour and texture as they are
//  Transparent  lit, blended by alpha, drawn after the opaque scene
//  Additive     unlit, adds its light (glows, sparkles)
//  Water        moving ripples, sky reflection, blended by alpha
enum class MaterialType { Lit, Unlit, Transparent, Additive, Water };

// The look of a surface. Meshes that share a mesh and a material are drawn
// together in one instanced call, so share materials where the look is the
// same and clone one only to change it for a single object.
class Material {
public:
    explicit Material(MaterialType type = MaterialType::Lit, Color color = Color::White());
    static std::shared_ptr<Material> Create(MaterialType type = MaterialType::Lit,
                                            Color color = Color::White()) {
        return std::make_shared<Material>(type, color);
    }
    // A copy with its own identity (the copy batches apart from the original).
    std::shared_ptr<Material> Clone() const;

    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    MaterialType GetType() const { return m_type; }
    void SetType(MaterialType type) { m_type = type; }
    bool IsTransparent() const { return m_type != MaterialType::Lit && m_type != MaterialType::Unlit; }

    Color GetColor() const { return m_color; }
    void SetColor(Color c) { m_color = c; }
    const std::shared_ptr<Texture>& GetMainTexture() const { return m_mainTexture; }
    void SetMainTexture(std::shared_ptr<Texture> t) { m_mainTexture = std::move(t); }
    // The texture is read at uv * scale + offset: a four-colour sheet with scale
    // (0.5, 0.5) shows the quarter whose lower-left corner is the offset.
    Vector2 GetMainTextureOffset() const { return m_mainTextureOffset; }
    void SetMainTextureOffset(Vector2 offset) { m_mainTextureOffset = offset; }
    Vector2 GetMainTextureScale() const { return m_mainTextureScale; }
    void SetMainTextureScale(Vector2 scale) { m_mainTextureScale = scale; }
    Vector2 TransformUV(Vector2 uv) const {
        return {uv.x * m_mainTextureScale.x + m_mainTextureOffset.x,
                uv.y * m_mainTextureScale.y + m_mainTextureOffset.y};
    }
    // Colour times texture at a mesh uv, as the shader reads it before lighting (the texture repeats).
    Color SampleAlbedo(Vector2 uv) const;

    // Lit surfaces only: a tangent-space normal map read at the main texture's coordinates (x along u,
    // y along v, z out of the surface; NormalMap::FromHeight bakes one), so relief such as a minted rim
    // or an emblem shades without the triangles to carry it. Null: the mesh's normals as they are.
    const std::shared_ptr<Texture>& GetNormalMap() const { return m_normalMap; }
    void SetNormalMap(std::shared_ptr<Texture> t) { m_normalMap = std::move(t); }
    // How strongly the map tilts the normals: 0 flat, 1 as baked.
    float GetNormalStrength() const { return m_normalStrength; }
    void SetNormalStrength(float v) { m_normalStrength = v < 0 ? 0 : v; }
    // The normal the map gives at a mesh uv, in the surface's tangent frame (unit; (0, 0, 1) without one).
    Vector3 SampleNormal(Vector2 uv) const;

    // 0 dielectric, 1 metal (gold, silver): metals reflect the sky tinted by their colour.
    float GetMetallic() const { return m_metallic; }
    void SetMetallic(float v);
    // 0 rough and matte, 1 polished: sharper, brighter highlights.
    float GetSmoothness() const { return m_smoothness; }
    void SetSmoothness(float v);
    // Light the surface gives off by itself, added after lighting.
    Color GetEmission() const { return m_emission; }
    void SetEmission(Color c) { m_emission = c; }
    // Drawn from both sides (leaves, cards, water seen from below).
    bool IsDoubleSided() const { return m_doubleSided; }
    void SetDoubleSided(bool v) { m_doubleSided = v; }
    // Order among transparent materials at the same distance; higher draws later.
    int GetRenderQueue() const { return m_renderQueue; }
    void SetRenderQueue(int q) { m_renderQueue = q; }

    // Unique per material for the process: what batching groups by.
    uint64_t Id() const { return m_id; }

private:
    std::string m_name;
    MaterialType m_type;
    Color m_color;
    std::shared_ptr<Texture> m_mainTexture;
    std::shared_ptr<Texture> m_normalMap;
    float m_normalStrength = 1;
    Vector2 m_mainTextureOffset{0, 0};
    Vector2 m_mainTextureScale{1, 1};
    float m_metallic = 0;
    float m_smoothness = 0.5f;
    Color m_emission = Color::Black();
    bool m_doubleSided = false;
    int m_renderQueue = 0;
    uint64_t m_id;
};

}  // namespace engine
