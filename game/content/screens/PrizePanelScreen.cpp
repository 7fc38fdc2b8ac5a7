/*
 * Builds the prize panel in two halves that share the prize index. On the canvas, BuildRow makes a
 * card per prize with its stars, tap areas and an empty RawImage; far from the table, BuildView
 * makes a camera, a render texture and four turning toys for the same prize. The views are
 * gathered in a PrizeModelViewSetup that the panel is given, as no texture is put into a row here.
 * One layer ties the 3D half together: the toys are on it, their cameras draw nothing else, and
 * Build takes it out of the table camera's mask.
 */
#include "game/content/screens/PrizePanelScreen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/core/Node.h"
#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/CanvasGroup.h"
#include "engine/gui/RawImage.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/ScrollRect.h"
#include "engine/gui/SpriteSet.h"
#include "engine/gui/Text.h"
#include "engine/gui/Toggle.h"
#include "engine/gui/ToggleGroup.h"
#include "engine/gui/UIFactory.h"
#include "engine/gui/UIImage.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/tween/Tweens.h"
#include "game/audio/ButtonSound.h"
#include "game/content/ScreenLook.h"
#include "game/content/items/BoardItemLooks.h"
#include "game/content/items/ToyMeshes.h"
#include "game/content/screens/PopupFrame.h"
#include "game/hud/MainHud.h"
#include "game/hud/PrizeModelRotater.h"
#include "game/hud/PrizeModelViewInfo.h"
#include "game/hud/PrizeModelViewSetup.h"
#include "game/hud/UIPanelShareBackground.h"
#include "game/hud/UIPrizePanel.h"
#include "game/hud/UIPrizeRowInfo.h"
#include "game/hud/UIVirtureItemText.h"
#include "game/prizes/PrizeDataDef.h"

namespace TavrelGame::GameShuvel {

namespace {

using engine::Color;
using engine::Node;
using engine::RectTransform;
using engine::SpriteSet;
using engine::UIFactory;
using engine::UIImage;
using engine::Vector2;
using engine::Vector3;

constexpr int MODEL_LAYER_DEFAULT = 13;
// Far off the machine, beyond the table camera's far plane.
constexpr Vector3 MODEL_VIEW_POSITION{4000, 0, 0};
// The views share one layer, so this distance is what keeps a neighbour's toys out of a camera's
// picture.
constexpr float VIEW_SPACING = 12;
constexpr float STAND_SPACING = 2.0f;
constexpr float TOY_SIZE = 1.45f;
constexpr float SPIN_SECONDS = 7;

constexpr float TOP_BAR_HEIGHT = 170;
constexpr float ROW_HEIGHT = 330;
constexpr Vector2 MODELS_SIZE{640, 200};
constexpr float STAR = 34;

const Color BACKDROP_TOP = Color::FromHex(0x4b2a9a);
const Color CARD = Color::FromHex(0xfff4e0);
constexpr const std::array<Color, 4>& COLOR_TINTS = ScreenLook::PRIZE_COLORS;

// A touch target that draws nothing.
engine::Button* HitArea(Node* parent, const std::string& name, Vector2 size, Vector2 at) {
    UIImage* area = UIFactory::MakeImage(parent, name, "", size, Color(1, 1, 1, 0), at);
    auto* button = area->GetNode()->AddComponent<engine::Button>();
    button->SetTransition(engine::Selectable::Transition::None);
    area->GetNode()->AddComponent<Audio::ButtonSound>();
    return button;
}

UIPanel::UIPanelShareBackground* BuildBackdrop(Node* canvas) {
    UIImage* image = UIFactory::MakeImage(canvas, "PanelBackground", SpriteSet::GRADIENT, {}, BACKDROP_TOP);
    image->GetRectTransform()->Stretch();
    image->SetType(UIImage::Type::Simple);
    image->SetPreserveAspect(false);
    // Soft lights in the corners, so the backdrop reads as a lit room rather than a flat fill.
    ScreenLook::Picture(image->GetNode(), "GlowTop", SpriteSet::GLOW, {900, 900},
                        Color::FromHex(0xff7ad9, 0.35f), {-260, 560});
    ScreenLook::Picture(image->GetNode(), "GlowBottom", SpriteSet::GLOW, {900, 900},
                        Color::FromHex(0x5ad1ff, 0.25f), {300, -600});
    auto* background = image->GetNode()->AddComponent<UIPanel::UIPanelShareBackground>();
    background->m_image = image;
    image->GetNode()->SetActive(false);
    return background;
}

// The back button, the title on its ribbon and the coin pill.
engine::Button* BuildTopBar(Node* panel) {
    PopupFrame::TopBar bar =
        PopupFrame::PanelTopBar(panel, TOP_BAR_HEIGHT, "MY PRIZES", 330, "Coins", SpriteSet::COIN);
    bar.amount->GetNode()->AddComponent<UIVirtureItemText>()->m_itemType = VirtualItemType::Coin;
    return bar.back;
}

// The star bar: eight stars and the ninth, larger, at its end; a tap on it tells about the prize.
void BuildStars(Node* row, Prize::UIPrizeRowInfo* info, float y) {
    engine::Button* bar = HitArea(row, "Star", {STAR * 8 + 70, 64}, {160, y});
    Node* stars = UIFactory::MakeRect(bar->GetNode(), "Stars", {STAR * 8, STAR})->GetNode();
    RectTransform::Of(stars)->SetAnchoredPosition({-26, 0});
    for (int i = 0; i < Prize::UIPrizeRowInfo::STAR_COUNT - 1; ++i) {
        // Subtracting 3.5 centres the eight stars: x runs from -119 to 119. The 3.5 and the width
        // of 8 stars must change along with STAR_COUNT.
        float x = (static_cast<float>(i) - 3.5f) * STAR;
        info->m_starImageList.emplace_back(ScreenLook::Picture(stars, "Star" + std::to_string(i + 1),
                                                               SpriteSet::STAR_OFF, {STAR + 4, STAR + 4},
                                                               Color::White(), {x, 0}));
    }
    // Added last, so that the list's order is the star order and index 8 is the large one.
    info->m_starImageList.emplace_back(ScreenLook::Picture(bar->GetNode(), "Star9", SpriteSet::STAR_OFF,
                                                           {STAR * 1.6f, STAR * 1.6f}, Color::White(),
                                                           {STAR * 4 + 16, 2}));
    // The listener holds a Ref rather than the bare pointer, so a tap after the row is gone finds
    // null and does nothing.
    engine::Ref<Prize::UIPrizeRowInfo> ref(info);
    bar->OnClick().AddListener([ref] {
        if (Prize::UIPrizeRowInfo* r = ref.Get()) r->OnStarbarClick();
    });
}

// The four stands, the models' picture over them and, per colour, the tap area with its count.
void BuildModels(Node* row, Prize::UIPrizeRowInfo* info, float y) {
    // Columns are 160 wide with centres at -240, -80, 80 and 240. BuildView spaces its toys by the
    // same rule across the picture, which is how each toy lands over its stand and under its tap
    // area.
    const float column = MODELS_SIZE.x / 4;
    for (int c = 0; c < 4; ++c) {
        float x = (static_cast<float>(c) - 1.5f) * column;
        ScreenLook::Picture(row, "Stand" + std::to_string(c), SpriteSet::GLOW, {170, 150},
                            COLOR_TINTS[static_cast<size_t>(c)].WithAlpha(0.45f), {x, y - 6});
    }
    auto* raw =
        UIFactory::MakeRect(row, "Models", MODELS_SIZE, {0, y})->GetNode()->AddComponent<engine::RawImage>();
    raw->SetRaycastTarget(false);
    info->m_rawImage = raw;
    auto* group = row->AddComponent<engine::ToggleGroup>();
    group->SetAllowSwitchOff(true);
    engine::Ref<Prize::UIPrizeRowInfo> ref(info);
    for (int c = 0; c < 4; ++c) {
        float x = (static_cast<float>(c) - 1.5f) * column;
        // The area is 56 taller than the picture and moved 24 down: it covers 104 above y to 152
        // below, and so takes in the count pill too.
        engine::Button* area =
            HitArea(row, "Model" + std::to_string(c), {column - 4, MODELS_SIZE.y + 56}, {x, y - 24});
        area->OnClick().AddListener([ref, c] {
            if (Prize::UIPrizeRowInfo* r = ref.Get()) r->OnModelClick(c);
        });
        Node* count =
            UIFactory::MakeRect(area->GetNode(), "Count", {112, 46}, {0, -MODELS_SIZE.y / 2 + 6})->GetNode();
        ScreenLook::Picture(count, "Pill", SpriteSet::PILL, {112, 46}, ScreenLook::INK, {})
            ->SetPixelsPerUnitMultiplier(31.0f / 23);
        // Lit while its colour is the one picked last.
        UIImage* picked =
            ScreenLook::Picture(count, "Picked", SpriteSet::PILL, {112, 46}, ScreenLook::GOLD, {});
        picked->SetPixelsPerUnitMultiplier(31.0f / 23);
        auto* toggle = count->AddComponent<engine::Toggle>();
        toggle->SetGraphic(picked);
        toggle->SetGroup(group);
        info->m_toggles.emplace_back(toggle);
        ScreenLook::Picture(count, "Dot", SpriteSet::CIRCLE, {24, 24}, COLOR_TINTS[static_cast<size_t>(c)],
                            {-34, 0});
        engine::Text* text = PopupFrame::Label(count, "Text", "x0", 28, {70, 44}, {14, 1}, Color::White());
        text->SetOutline(Color(0, 0, 0, 0.35f), 2);
        info->m_textCount[static_cast<size_t>(c)] = text;
    }
}

// The index is cast straight to PrizeName here and in BuildView, so the names must count from 0 in
// the order of the toy meshes.
Prize::UIPrizeRowInfo* BuildRow(Node* content, int index) {
    auto name = static_cast<PrizeName>(index);
    UIImage* card = UIFactory::MakeImage(content, "Row" + std::to_string(index + 1), SpriteSet::PANEL,
                                         {0, ROW_HEIGHT}, CARD);
    card->SetRaycastTarget(false);  // drags start on the list itself
    Node* row = card->GetNode();
    auto* info = row->AddComponent<Prize::UIPrizeRowInfo>();
    info->m_prizeName = name;
    info->m_spriteStarOn = SpriteSet::Default().Get(SpriteSet::STAR_ON);
    info->m_spriteStarOff = SpriteSet::Default().Get(SpriteSet::STAR_OFF);
    float top = ROW_HEIGHT / 2;
    UIImage* plate =
        ScreenLook::Picture(row, "TitlePlate", SpriteSet::PILL, {280, 56}, ScreenLook::INK, {-166, top - 44});
    plate->SetPixelsPerUnitMultiplier(31.0f / 28);
    engine::Text* title =
        PopupFrame::Label(plate->GetNode(), "Title", Prize::DataDef::PrizeNameToModelString(name), 30,
                          {260, 50}, {0, 1}, Color::White());
    title->SetShadow(Color(0, 0, 0, 0.45f), {0, -2});
    info->m_textTitle = title;
    BuildStars(row, info, top - 44);
    BuildModels(row, info, -14);
    return info;
}

// Gives the lit material for a colour, built on first use and kept in a static array, so that four
// materials serve the toys of every prize. They take texture, scale and smoothness from the
// board's prize material at that moment and differ in the texture offset, which picks the colour.
// The colour is the array index, so it must be 0 to 3.
std::shared_ptr<engine::Material> ColorMaterial(PrizeColor color) {
    static std::array<std::shared_ptr<engine::Material>, 4> materials;
    auto& material = materials[static_cast<size_t>(color)];
    if (!material) {
        const auto& board = Content::BoardItemLooks::PrizeMaterial();
        material = engine::Material::Create(engine::MaterialType::Lit, Color::White());
        material->SetName(board->GetName() + "#" + std::to_string(static_cast<int>(color)));
        material->SetMainTexture(board->GetMainTexture());
        material->SetMainTextureScale(board->GetMainTextureScale());
        material->SetMainTextureOffset(Prize::DataDef::PrizeColorToOffset(color));
        material->SetSmoothness(board->GetSmoothness());
    }
    return material;
}

// One prize's view: its camera and its four colours on their holders.
Prize::PrizeModelViewInfo* BuildView(Node* parent, int index, int layer) {
    Node* node = Node::Create("View" + std::to_string(index + 1), parent);
    node->SetLocalPosition({0, -VIEW_SPACING * static_cast<float>(index), 0});
    auto* view = node->AddComponent<Prize::PrizeModelViewInfo>();
    view->m_prizeName = static_cast<PrizeName>(index);
    view->m_renderTexture =
        engine::RenderTexture::Create(PrizePanelScreen::TEXTURE_WIDTH, PrizePanelScreen::TEXTURE_HEIGHT);

    Node* eye = Node::Create("Camera", node);
    eye->SetLocalPosition({0, 1.1f, 7.2f});
    // LookAt takes a world point; a bare local one would aim the camera at the world's origin,
    // 4000 units away from the toys.
    eye->LookAt(node->TransformPoint({0, 0.05f, 0}));
    auto* camera = eye->AddComponent<engine::Camera>();
    // Four stands span the picture's width.
    float aspect = static_cast<float>(PrizePanelScreen::TEXTURE_WIDTH) / PrizePanelScreen::TEXTURE_HEIGHT;
    // The field of view is vertical, so the needed height comes first: at an aspect of 3.2 the 8
    // units of width need 2.5 of height, and 2 * atan(1.25 / 7.3) is about 19.4 degrees. The 7.3
    // is the camera's distance to its aim point, the root of 7.2 squared plus 1.05 squared, so
    // moving the camera means changing it too.
    float height = 4 * STAND_SPACING / aspect;
    camera->SetFieldOfView(2 * std::atan(height / 2 / 7.3f) * engine::Mathf::RAD2DEG);
    camera->SetClipPlanes(3, 11);
    camera->SetClear(engine::CameraClear::SolidColor);
    camera->SetBackgroundColor(Color(0, 0, 0, 0));
    camera->SetCullingMask(1u << layer);
    camera->SetTargetTexture(view->m_renderTexture);
    view->m_camera = camera;

    auto mesh = Content::ToyMeshes::Mesh(index);
    Vector3 size = mesh ? mesh->BoundsSize() : Vector3::One();
    // Makes the longest side 1.45, whatever the mesh's size: a side of 2.9 gives a scale of 0.5.
    // The 0.01 keeps a mesh with empty bounds from dividing by zero, and without a mesh the unit
    // size and zero centre keep the numbers valid.
    float scale = TOY_SIZE / std::max({size.x, size.y, size.z, 0.01f});
    // A toy that lies flat on the table (the star, the heart, the donut) stands up to face the camera.
    bool flat = size.y < 0.6f * std::min(size.x, size.z);
    // A mesh of 1 by 0.3 by 1 counts as flat, as 0.3 is below 0.6, and a quarter turn about x
    // brings its top to the front.
    engine::Quaternion pose = flat ? engine::Quaternion::Euler(90, 0, 0) : engine::Quaternion::Identity();
    Vector3 centre = pose * (mesh ? mesh->BoundsCenter() : Vector3::Zero());
    for (int c = 0; c < 4; ++c) {
        // Three nodes keep three jobs apart: the holder is what the view lists as its rotater, the
        // spin node carries the endless turn, and the toy holds scale and pose. A turn put on the
        // holder then adds to the spin and is not overwritten by it.
        Node* holder = Node::Create("Holder" + std::to_string(c), node);
        holder->SetLocalPosition({(static_cast<float>(c) - 1.5f) * STAND_SPACING, 0, 0});
        view->m_rotaters.emplace_back(holder);
        Node* spin = Node::Create("Spin", holder);
        Node* toy = Node::Create("Toy", spin);
        toy->SetLocalScale(Vector3::One() * scale);
        toy->SetLocalRotation(pose);
        // Scale and rotation apply before position, so shifting by the turned and scaled centre
        // puts the middle of the bounds on the spin axis; otherwise an off-centre mesh would swing
        // round it.
        toy->SetLocalPosition(centre * -scale);
        auto* renderer =
            toy->AddComponent<engine::MeshRenderer>(mesh, ColorMaterial(static_cast<PrizeColor>(c)));
        renderer->SetCastShadows(false);
        renderer->SetReceiveShadows(false);
        // Each turns on its stand, a quarter turn apart, so the four never show the same side.
        spin->SetLocalEulerAngles({0, 90.0f * static_cast<float>(c), 0});
        // The second toy runs from 90 to 450 degrees. FullBeyond360 keeps the full turn, and since
        // both ends are the same pose, the linear restart shows no jump.
        engine::Tweens::RotateLocal(spin, {0, 90.0f * static_cast<float>(c) + 360, 0}, SPIN_SECONDS,
                                    engine::RotateMode::FullBeyond360)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Restart)
            .SetUpdate(true);
    }
    // Comes after the toys are made, as nodes added later would miss the layer and the camera's
    // mask would leave them out.
    node->SetLayerRecursively(layer);
    return view;
}

Prize::PrizeModelViewSetup* BuildModelView() {
    int layer = PrizePanelScreen::ModelLayer();
    Node* root = Node::Create(PrizePanelScreen::MODEL_VIEW_NAME);
    root->SetPosition(MODEL_VIEW_POSITION);
    auto* setup = root->AddComponent<Prize::PrizeModelViewSetup>();
    // BuildView stacks the views downwards by this same distance, so both must come from the one
    // constant.
    setup->m_rowOffsetY = VIEW_SPACING;
    for (int i = 0; i < Prize::DataDef::m_prizeCount; ++i)
        setup->m_prizeModeInfoList.emplace_back(BuildView(root, i, layer));
    root->AddComponent<Prize::PrizeModelRotater>();
    return setup;
}

}  // namespace

// Asked for by name at each use. BuildModelView and Build must get the same number, or the table
// camera would drop a different layer from the one the toys are on.
int PrizePanelScreen::ModelLayer() {
    // Nothing there has a body; the layer only keeps the models out of the table's picture.
    return engine::PhysicsLayers::ClaimLayer(MODEL_LAYER_NAME, MODEL_LAYER_DEFAULT);
}

PrizePanelScreen::Parts PrizePanelScreen::Build(MainHud* hud, engine::Camera* tableCamera) {
    Parts parts;
    engine::Canvas* canvas = engine::Canvas::Create(CANVAS_NAME, SORT_ORDER);
    parts.background = BuildBackdrop(canvas->GetNode());

    RectTransform* frame = UIFactory::MakeRect(canvas->GetNode(), "PrizePanel", {});
    frame->Stretch();
    Node* panelNode = frame->GetNode();
    auto* group = panelNode->AddComponent<engine::CanvasGroup>();
    engine::Button* back = BuildTopBar(panelNode);

    UIFactory::ScrollList list = UIFactory::MakeScrollList(panelNode, "List", {}, 18, 14);
    RectTransform* listRt = RectTransform::Of(list.scroll->GetNode());
    listRt->SetAnchors({0, 0}, {1, 1});
    // With the anchors at the corners these count from the panel's size: the list ends 18 units
    // from each side, 179 from the top, clear of the 170-high bar, and 21 from the bottom.
    listRt->SetSizeDelta({-36, -TOP_BAR_HEIGHT - 30});
    listRt->SetAnchoredPosition({0, -TOP_BAR_HEIGHT / 2 + 6});
    if (auto* image = list.scroll->GetNode()->GetComponent<UIImage>())
        image->SetColor(Color::FromHex(0x2a1f4f, 0.55f));
    for (int i = 0; i < Prize::DataDef::m_prizeCount; ++i)
        BuildRow(list.content->GetNode(), i);

    Prize::PrizeModelViewSetup* setup = BuildModelView();
    auto* panel = panelNode->AddComponent<UIPanel::UIPrizePanel>();
    panel->m_canvasGroup = group;
    panel->m_panelShareBackground = parts.background;
    panel->m_buttonBack = back;
    panel->m_modeViewSetup = setup;
    parts.panel = panel;

    if (tableCamera) tableCamera->SetCullingMask(tableCamera->GetCullingMask() & ~(1u << ModelLayer()));
    // Without a HUD the panel is still built and returned in parts, but nothing here links it to
    // one.
    if (hud) {
        hud->m_prizePanel = panel;
        hud->m_worldCamera = tableCamera;
    }
    return parts;
}

}  // namespace TavrelGame::GameShuvel
