/*
 * Describes the game's effects in code and registers a builder for each under its path. A particle
 * builder takes an empty root, adds the effect component, fills one settings object per layer and
 * hangs each layer under the root as an emitter node of its own. Shared helpers supply the
 * one-shot defaults, the fade and the gold stars. Textures and the ring's material are drawn on
 * first use and then shared by all effects built later. The flying coin or gem is the exception:
 * it is made of UI images, not particles.
 */
#include "game/content/effects/EffectTemplates.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/SpriteSet.h"
#include "engine/gui/UIFactory.h"
#include "engine/gui/UIImage.h"
#include "engine/io/Templates.h"
#include "engine/render/ImageCanvas.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "game/effects/BaseEffect.h"
#include "game/effects/GemCoinCollectEffect.h"
#include "game/machine/FollowTarget.h"

namespace TavrelGame::GameShuvel::Content {

namespace {

using engine::Color;
using engine::LifetimeCurve;
using engine::LifetimeGradient;
using engine::Node;
using engine::ParticleBlend;
using engine::ParticleSettings;
using engine::ParticleShape;
using engine::ParticleSpace;
using engine::Vector2;

// Used as start colours. The fades further down run in white and change only the alpha, which
// leaves the hue to these.
const Color GOLD = Color::FromHex(0xFFB300);
const Color PALE_GOLD = Color::FromHex(0xFFE57F);
const Color FOAM = Color::FromHex(0xF2FBFF);
const Color SPRAY = Color::FromHex(0x9ED8FF);

// A four-pointed twinkle with a soft halo.
const std::shared_ptr<engine::Texture>& SparkleTexture() {
    // A static local is initialised once, on the first call, so the picture is drawn a single time
    // and the returned reference stays valid until the process ends.
    static const std::shared_ptr<engine::Texture> texture = [] {
        // The canvas size is written again as plain numbers in the next line; change both
        // together, or the drawing is no longer centred.
        const float s = 64, c = s / 2;
        engine::ImageCanvas canvas(64, 64);
        canvas.FillCircle({c, c}, c - 1,
                          engine::Paint::Radial({c, c}, c - 1, Color(1, 1, 1, 0.45f), Color(1, 1, 1, 0)));
        // The star's points reach 30 pixels from the centre and the halo 31, in a canvas that
        // extends 32. The rim stays clear, so clamping has no coloured edge to smear.
        canvas.FillStar({c, c}, 4, c - 2, 5, Color::White());
        canvas.FillCircle({c, c}, 7, Color::White());
        auto t = engine::Texture::FromImage(canvas.TakeImage(), engine::TextureFilter::Trilinear,
                                            engine::TextureWrap::Clamp);
        t->SetName("EffectSparkle");
        return t;
    }();
    return texture;
}

// A paper square with rounded corners, for confetti.
const std::shared_ptr<engine::Texture>& ConfettiTexture() {
    static const std::shared_ptr<engine::Texture> texture = [] {
        engine::ImageCanvas canvas(32, 32);
        // Covers 4 to 28 across and 8 to 24 down, which centres a 24 by 16 paper in the canvas. It
        // is white so that the particle's start colour shows unchanged.
        canvas.FillRoundedRect({4, 8}, {24, 16}, 3, Color::White());
        auto t = engine::Texture::FromImage(canvas.TakeImage(), engine::TextureFilter::Trilinear,
                                            engine::TextureWrap::Clamp);
        t->SetName("EffectConfetti");
        return t;
    }();
    return texture;
}

// A bright band over a soft glow, edged dark: the focus ring seen from above. Drawn over the heap rather than
// added to it, and in pink, so that it stands out from gold.
const std::shared_ptr<engine::Material>& RingMaterial() {
    static const std::shared_ptr<engine::Material> material = [] {
        const float s = 256, c = s / 2;
        engine::ImageCanvas canvas(256, 256);
        canvas.FillRing({c, c}, c * 0.58f, c * 0.98f,
                        engine::Paint::Radial({c, c}, c * 0.98f, Color(1, 1, 1, 0.55f), Color(1, 1, 1, 0)));
        // The dark stroke must come before the white one, which covers its middle. Both run at
        // radius 102.4; widths of 26 and 16 leave a dark rim of 5 pixels on either side.
        canvas.StrokeCircle({c, c}, c * 0.8f, 26, Color::FromHex(0x5A0A3C, 0.9f));
        canvas.StrokeCircle({c, c}, c * 0.8f, 16, Color::White());
        // The band in the texture is white, so this colour is what turns it pink; the emission
        // adds the same pink whatever the light.
        auto m = engine::Material::Create(engine::MaterialType::Transparent, Color::FromHex(0xFF4FB8));
        m->SetName("FocusRing");
        m->SetEmission(Color::FromHex(0xFF4FB8));
        m->SetMainTexture(engine::Texture::FromImage(canvas.TakeImage(), engine::TextureFilter::Trilinear,
                                                     engine::TextureWrap::Clamp));
        return m;
    }();
    return material;
}

// A one-shot effect: everything in bursts at the start, nothing after.
ParticleSettings OneShot(float duration) {
    // The rate is 0, so a caller that sets no burst gets no particles. The duration limits
    // emission only: particles live on for their own lifetime afterwards.
    ParticleSettings s;
    s.duration = duration;
    s.looping = false;
    s.playOnAwake = true;
    s.rateOverTime = 0;
    return s;
}

LifetimeGradient Fade(Color from, Color to) {
    // Half of the change is spread over the first 60 % of the life and the other half over the
    // last 40 %, so particles stay clear for longer and then go faster. From alpha 1 to 0, a
    // particle with a life of 1 second is at 0.5 after 0.6 seconds.
    return LifetimeGradient{{{0.0f, from}, {0.6f, Color::LerpUnclamped(from, to, 0.5f)}, {1.0f, to}}};
}

// Gold twinkles fired up in a cone, falling back as they fade.
ParticleSettings GoldStars(int count, float coneAngle, engine::MinMaxFloat speed,
                           engine::MinMaxFloat lifetime, engine::MinMaxFloat size, float gravity) {
    // Size and colour over the lifetime are left at their defaults; each caller sets the one by
    // which its stars should disappear.
    ParticleSettings stars = OneShot(0.1f);
    stars.bursts = {{0, count}};
    stars.shape = ParticleShape::Cone;
    stars.radius = 0.3f;
    stars.coneAngle = coneAngle;
    stars.startSpeed = speed;
    stars.startLifetime = lifetime;
    stars.startSize = size;
    // A four-pointed star looks the same after a quarter turn, so 90 degrees cover every angle it
    // can show.
    stars.startRotation = {0, 90};
    stars.startColor = {GOLD, PALE_GOLD};
    stars.gravityModifier = gravity;
    // Stars already in the air keep their own course if the effect's root moves.
    stars.simulationSpace = ParticleSpace::World;
    // Drawn over, not added: gold added to a gold heap would only show white.
    stars.blend = ParticleBlend::Alpha;
    stars.texture = SparkleTexture();
    return stars;
}

// Each emitter gets its own copy of the settings, so a caller may change or drop its object
// afterwards. The node is returned for callers that need to move it.
Node* Emitter(Node* parent, const char* name, const ParticleSettings& settings,
              engine::Vector3 localEuler = engine::Vector3::Zero()) {
    Node* node = Node::Create(name, parent);
    node->SetLocalEulerAngles(localEuler);
    node->AddComponent<engine::ParticleSystem>()->Settings() = settings;
    return node;
}

// Water thrown up where an item fell in: droplets, a ring of foam and a puff of spray.
void BuildSplash(Node& root) {
    root.AddComponent<BaseEffect>();
    // Placed by position alone, it turns its emitters up itself.
    root.SetLocalEulerAngles({-90, 0, 0});

    ParticleSettings drops = OneShot(0.2f);
    drops.bursts = {{0, 26}};
    drops.shape = ParticleShape::Cone;
    drops.radius = 0.2f;
    drops.coneAngle = 22;
    drops.startSpeed = {4.5f, 7.0f};
    drops.startLifetime = {0.6f, 0.9f};
    drops.startSize = {0.2f, 0.34f};
    drops.startColor = {FOAM, SPRAY};
    drops.gravityModifier = 1.2f;
    drops.simulationSpace = ParticleSpace::World;
    drops.blend = ParticleBlend::Alpha;
    // Droplets end at a fifth of their alpha, not at zero, so they can still be seen as they fall
    // back.
    drops.colorOverLifetime = Fade(Color(1, 1, 1, 1), Color(1, 1, 1, 0.2f));
    Emitter(&root, "Droplets", drops);

    ParticleSettings foam = OneShot(0.2f);
    foam.bursts = {{0, 18}};
    foam.shape = ParticleShape::Circle;
    // Starting on the edge and moving outward, the foam stays a hoop. It travels between 0.5 (1.0
    // for 0.5 seconds) and 1.35 (1.8 for 0.75 seconds), which widens the hoop from 0.3 to between
    // 0.8 and 1.65.
    foam.emitFromEdge = true;
    foam.radius = 0.3f;
    foam.startSpeed = {1.0f, 1.8f};
    foam.startLifetime = {0.5f, 0.75f};
    foam.startSize = {0.35f, 0.55f};
    foam.startColor = FOAM;
    foam.blend = ParticleBlend::Alpha;
    foam.colorOverLifetime = Fade(Color(1, 1, 1, 0.85f), Color(1, 1, 1, 0));
    // Each blob grows as the hoop widens, to fill the gaps between them: one of 0.35 goes from
    // 0.21 to about 0.53.
    foam.sizeOverLifetime = LifetimeCurve{{{0.0f, 0.6f}, {1.0f, 1.5f}}};
    Emitter(&root, "Foam", foam);

    ParticleSettings spray = OneShot(0.2f);
    // A few large, slow and faint particles overlap into a haze, where many small ones would look
    // like more droplets.
    spray.bursts = {{0, 6}};
    spray.shape = ParticleShape::Sphere;
    spray.radius = 0.25f;
    spray.startSpeed = {0.4f, 0.9f};
    spray.startLifetime = {0.6f, 0.9f};
    spray.startSize = {0.7f, 1.0f};
    spray.startColor = SPRAY;
    spray.blend = ParticleBlend::Alpha;
    spray.colorOverLifetime = Fade(Color(1, 1, 1, 0.45f), Color(1, 1, 1, 0));
    Emitter(&root, "Spray", spray);
}

// Gold twinkles thrown up from the front edge, over a short flash.
void BuildCollect(Node& root) {
    root.AddComponent<BaseEffect>();

    ParticleSettings flash = OneShot(0.1f);
    flash.bursts = {{0, 1}};
    flash.shape = ParticleShape::Point;
    // With no speed and a point for a shape, the single particle stays where it is and only
    // swells, from 0.72 to 2.16 within 0.35 seconds.
    flash.startSpeed = 0;
    flash.startLifetime = 0.35f;
    flash.startSize = 1.8f;
    flash.startColor = GOLD;
    flash.sizeOverLifetime = LifetimeCurve{{{0.0f, 0.4f}, {1.0f, 1.2f}}};
    flash.colorOverLifetime = Fade(Color(1, 1, 1, 0.6f), Color(1, 1, 1, 0));
    Emitter(&root, "Flash", flash);

    ParticleSettings stars = GoldStars(14, 35, {2.5f, 4.5f}, {0.7f, 1.1f}, {0.32f, 0.5f}, 0.6f);
    // These stars go by shrinking, not by fading: one of 0.5 is still 0.4 at 70 % of its life and
    // 0.05 at the end.
    stars.sizeOverLifetime = LifetimeCurve{{{0.0f, 1.0f}, {0.7f, 0.8f}, {1.0f, 0.1f}}};
    Emitter(&root, "Stars", stars);

    ParticleSettings glitter = OneShot(0.1f);
    glitter.bursts = {{0, 20}};
    glitter.shape = ParticleShape::Sphere;
    glitter.radius = 0.45f;
    glitter.startSpeed = {0.3f, 0.9f};
    // The longest life in this effect. Some glitter is still there 1.4 seconds after the start,
    // although emission lasts only 0.1, so the effect must not be cut off by its duration.
    glitter.startLifetime = {0.6f, 1.4f};
    glitter.startSize = {0.08f, 0.16f};
    glitter.startColor = {Color::White(), PALE_GOLD};
    glitter.simulationSpace = ParticleSpace::World;
    glitter.colorOverLifetime = Fade(Color(1, 1, 1, 1), Color(1, 1, 1, 0));
    Emitter(&root, "Glitter", glitter);
}

// A glowing ring over its target, with sparks running round it; it follows the target.
void BuildFocus(Node& root) {
    root.AddComponent<BaseEffect>();
    root.AddComponent<FollowTarget>();
    // The ring lies flat once the effect manager has turned the root; its plane faces +Y.
    Node* ring = Node::Create("Ring", &root);
    // The lift is along Z because the root's +Z is the direction that gets turned upward.
    ring->SetLocalPosition({0, 0, EffectTemplates::FOCUS_RING_LIFT});
    // Turns the plane's +Y face to the root's +Z, so that ring and root point the same way.
    ring->SetLocalEulerAngles({90, 0, 0});
    // The plane is 1.65 wide. The bright band sits at 0.8 of its half width, a radius of 0.66, so
    // sparks at 0.75 run along the band's outer rim. Both sizes come from the same constant and
    // must keep doing so to stay matched.
    ring->AddComponent<engine::MeshRenderer>(
            engine::MeshFactory::Plane(2.2f * EffectTemplates::FOCUS_RING_RADIUS,
                                       2.2f * EffectTemplates::FOCUS_RING_RADIUS),
            RingMaterial())
        ->SetCastShadows(false);

    // Starts from plain settings, not from OneShot, because this effect has to go on for as long
    // as it follows its target. At 45 a second and lives of 0.5 to 0.9 seconds, between about 22
    // and 40 sparks are alive at once.
    ParticleSettings sparks;
    sparks.duration = 1;
    sparks.looping = true;
    sparks.rateOverTime = 45;
    sparks.shape = ParticleShape::Circle;
    sparks.emitFromEdge = true;
    sparks.radius = EffectTemplates::FOCUS_RING_RADIUS;
    sparks.startSpeed = {0.05f, 0.2f};
    sparks.startLifetime = {0.5f, 0.9f};
    sparks.startSize = {0.18f, 0.3f};
    sparks.startColor = {Color::White(), Color::FromHex(0xFF8FD4)};
    // They rise off the ring, so that a ring round a buried coin still shows above the heap.
    sparks.gravityModifier = -0.15f;
    sparks.blend = ParticleBlend::Alpha;
    sparks.texture = SparkleTexture();
    sparks.colorOverLifetime = Fade(Color(1, 1, 1, 1), Color(1, 1, 1, 0));
    // In the ring's own space: they travel with the coin.
    sparks.simulationSpace = ParticleSpace::Local;
    Node* emitter = Emitter(&root, "Sparks", sparks);
    // The same lift as the ring's, so that the sparks start level with it.
    emitter->SetLocalPosition({0, 0, EffectTemplates::FOCUS_RING_LIFT});
}

// Coloured twinkles bursting round a prize that has just landed, inside a ring of light.
void BuildPrizeDrop(Node& root) {
    root.AddComponent<BaseEffect>();

    ParticleSettings stars = OneShot(0.1f);
    stars.bursts = {{0, 18}};
    stars.shape = ParticleShape::Sphere;
    // The stars start on the shell of the sphere, 0.6 out, and not in its middle, where the prize
    // itself would hide them.
    stars.emitFromEdge = true;
    stars.radius = 0.6f;
    stars.startSpeed = {0.8f, 1.8f};
    stars.startLifetime = {0.9f, 1.5f};
    stars.startSize = {0.32f, 0.48f};
    stars.startRotation = {0, 90};
    stars.startColor = {Color::FromHex(0xFF2DB4), Color::FromHex(0x21C8FF)};
    // Slightly negative, so the stars drift upward while they fade.
    stars.gravityModifier = -0.05f;
    stars.simulationSpace = ParticleSpace::World;
    stars.blend = ParticleBlend::Alpha;
    stars.texture = SparkleTexture();
    stars.colorOverLifetime = Fade(Color(1, 1, 1, 1), Color(1, 1, 1, 0));
    Emitter(&root, "Stars", stars);

    ParticleSettings ring = OneShot(0.1f);
    ring.bursts = {{0, 32}};
    ring.shape = ParticleShape::Circle;
    ring.emitFromEdge = true;
    ring.radius = 0.3f;
    // Speed and lifetime are single values here, not ranges, so all 32 particles move as one and
    // keep a clean circle: it grows by 2.6 * 0.45 = 1.17, from 0.3 to 1.47. A range would fray it.
    ring.startSpeed = 2.6f;
    ring.startLifetime = 0.45f;
    ring.startSize = 0.3f;
    ring.startColor = PALE_GOLD;
    ring.colorOverLifetime = Fade(Color(1, 1, 1, 0.6f), Color(1, 1, 1, 0));
    Emitter(&root, "Ring", ring);
}

// Confetti and gold twinkles fired up over the table.
void BuildPrizeCollected(Node& root) {
    root.AddComponent<BaseEffect>();

    ParticleSettings confetti = OneShot(0.1f);
    confetti.bursts = {{0, 60}};
    confetti.shape = ParticleShape::Cone;
    confetti.radius = 0.5f;
    confetti.coneAngle = 40;
    confetti.startSpeed = {5.0f, 8.5f};
    confetti.startLifetime = {1.2f, 1.9f};
    confetti.startSize = {0.22f, 0.36f};
    // Unlike the stars, an oblong looks different after a quarter turn, so the paper takes its
    // angle from the full circle.
    confetti.startRotation = {0, 360};
    confetti.startColor = {Color::FromHex(0xFF3FA4), Color::FromHex(0xFFE14F)};
    confetti.gravityModifier = 0.9f;
    confetti.simulationSpace = ParticleSpace::World;
    confetti.blend = ParticleBlend::Alpha;
    confetti.texture = ConfettiTexture();
    // Paper should look solid, so it keeps its full alpha for 80 % of its life; Fade would have it
    // half gone at 60 %. A piece that lives 1.9 seconds starts to fade after 1.52.
    confetti.colorOverLifetime =
        LifetimeGradient{{{0.0f, Color::White()}, {0.8f, Color::White()}, {1.0f, Color(1, 1, 1, 0)}}};
    Emitter(&root, "Confetti", confetti);

    // Slower, in a narrower cone and shorter-lived than the confetti, so the gold stays near the
    // middle while the paper flies out past it.
    ParticleSettings stars = GoldStars(16, 30, {3.5f, 6.0f}, {0.8f, 1.2f}, {0.4f, 0.6f}, 0.5f);
    stars.colorOverLifetime = Fade(Color(1, 1, 1, 1), Color(1, 1, 1, 0));
    Emitter(&root, "Stars", stars);
}

// A coin or a gem in a warm glow, as big as the wallet's icons, flying over the HUD.
void BuildGemCoinCollect(Node& root) {
    // The root needs a rect of its own, as the images below are laid out inside it.
    root.AddComponent<engine::RectTransform>()->SetSizeDelta(
        {EffectTemplates::FLIGHT_ICON_SIZE, EffectTemplates::FLIGHT_ICON_SIZE});
    // Takes the place of the plain BaseEffect that the particle builders add.
    auto* flight = root.AddComponent<GemCoinCollectEffect>();
    flight->m_speed = EffectTemplates::FLIGHT_SPEED;
    // Makes one look and returns its halo node. The icon is the halo's child, so switching that
    // one node shows or hides both.
    auto look = [&root](const char* name, const char* sprite, Color glow) {
        // The halo is 108 wide around an icon of 72, a glow of 18 pixels on each side.
        engine::UIImage* halo = engine::UIFactory::MakeImage(
            &root, name, engine::SpriteSet::CIRCLE,
            {EffectTemplates::FLIGHT_ICON_SIZE * 1.5f, EffectTemplates::FLIGHT_ICON_SIZE * 1.5f}, glow,
            {0, 0});
        // Neither image may catch taps, or the flight would block the HUD's buttons it passes
        // over.
        halo->SetRaycastTarget(false);
        engine::UIImage* icon = engine::UIFactory::MakeImage(
            halo->GetNode(), "Icon", sprite,
            {EffectTemplates::FLIGHT_ICON_SIZE, EffectTemplates::FLIGHT_ICON_SIZE}, Color::White(), {0, 0});
        icon->SetRaycastTarget(false);
        return halo->GetNode();
    };
    flight->m_particleCoin = look("Coin", engine::SpriteSet::COIN, Color(1.0f, 0.85f, 0.3f, 0.45f));
    flight->m_particleGem = look("Gem", engine::SpriteSet::GEM, Color(0.45f, 0.8f, 1.0f, 0.45f));
    // Called last, when both looks are in place for it to work with.
    flight->SetTarget(false);
}

}  // namespace

void EffectTemplates::Register() {
    // Pairs each path with its builder. A new effect needs a line here as well as its path in the
    // header, or nothing can find its builder.
    const std::vector<std::pair<const char*, engine::ObjectTemplate::Builder>> templates = {
        {SPLASH, &BuildSplash},
        {FOCUS, &BuildFocus},
        {COLLECT, &BuildCollect},
        {PRIZE_DROP, &BuildPrizeDrop},
        {PRIZE_COLLECTED, &BuildPrizeCollected},
        {GEM_COIN_COLLECT, &BuildGemCoinCollect},
    };
    // The catalogue's pools hold on to the template they were made for, so it is never replaced.
    for (const auto& [path, builder] : templates)
        if (!engine::Templates::Find(path)) engine::Templates::Register(path, builder);
}

}  // namespace TavrelGame::GameShuvel::Content
