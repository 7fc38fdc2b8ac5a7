/*
 * Paints the prize wheel's pictures in code and registers them as sprites by name. Each painter
 * draws one picture on its own canvas and returns the image; Painted runs them all once through a
 * table of names and functions and keeps the results. Ensure turns those images into sprites in
 * the default SpriteSet and adds the names it lacks, so it has to run before a screen asks for
 * them.
 */
#include "game/content/screens/WheelSprites.h"

#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/gui/SpriteSet.h"
#include "engine/math/Mathf.h"
#include "engine/render/Font.h"
#include "engine/render/Image.h"
#include "engine/render/ImageCanvas.h"

namespace TavrelGame::GameShuvel {

namespace {

using engine::Color;
using engine::ImageCanvas;
using engine::Paint;
using engine::Vector2;

// The wedges' colours, clockwise from the top.
const std::array<Color, WheelSprites::SLOT_COUNT> WEDGES = {
    Color::FromHex(0xff4f7b), Color::FromHex(0x8d5cf6), Color::FromHex(0x2fb8ff), Color::FromHex(0x3ad26b),
    Color::FromHex(0xffb52e), Color::FromHex(0xff6a3d), Color::FromHex(0x4f7bff), Color::FromHex(0xe04fd0)};
const Color GOLD = Color::FromHex(0xffd75a);
const Color GOLD_DARK = Color::FromHex(0xc07a12);

// The point at `radius` from `c` in the clockwise direction `degrees` from the top (image y grows down).
Vector2 At(Vector2 c, float degrees, float radius) {
    // Sine goes to x and minus cosine to y, so 0 degrees is straight up and 90 is to the right:
    // At({100, 100}, 90, 50) gives {150, 100}.
    float a = degrees * engine::Mathf::DEG2RAD;
    return {c.x + std::sin(a) * radius, c.y - std::cos(a) * radius};
}

engine::Image Face() {
    constexpr float S = WheelSprites::FACE_PIXELS;
    const Vector2 c{S / 2, S / 2};
    const float r = S / 2 - 4;
    ImageCanvas canvas(WheelSprites::FACE_PIXELS, WheelSprites::FACE_PIXELS);
    constexpr float STEP = 360.0f / WheelSprites::SLOT_COUNT;
    for (int i = 0; i < WheelSprites::SLOT_COUNT; ++i) {
        // Wedge i is centred on i * STEP, not started there. With eight slots STEP is 45, and
        // wedge 0 runs from -22.5 to 22.5 with its middle at the top. WheelPointer adds half a
        // slot before dividing for the same reason, so its tick falls on the line between two
        // wedges.
        float mid = static_cast<float>(i) * STEP;
        // A fan from the centre with 25 points along the arc; at 45 degrees that is a corner every
        // 1.875 degrees, fine enough to look round.
        std::vector<Vector2> wedge{c};
        for (int k = 0; k <= 24; ++k)
            wedge.push_back(At(c, mid - STEP / 2 + STEP * static_cast<float>(k) / 24, r));
        // Scaling a colour takes its alpha down too, so the colour added to it brings the alpha
        // back to full: 0.78 + 0.22 in the middle, 0.8 + 0.2 at the rim.
        Color base = WEDGES[static_cast<size_t>(i)];
        // Lighter towards the rim, so each wedge reads as a lit, curved surface.
        canvas.FillPolygon(wedge, Paint::Radial(c, r, base * 0.78f + Color(0, 0, 0, 0.22f),
                                                base * 0.8f + Color(0.2f, 0.2f, 0.2f, 0.2f)));
    }
    // The dividers wait until all wedges are filled; drawn in the first loop, each would be half
    // covered by the next wedge. They start 40 pixels out so they don't run together at the
    // centre.
    for (int i = 0; i < WheelSprites::SLOT_COUNT; ++i) {
        float edge = (static_cast<float>(i) + 0.5f) * STEP;
        canvas.DrawLine(At(c, edge, 40), At(c, edge, r), 7, Color::FromHex(0xfff4e0));
    }
    // Drawn last, to cover the outer ends of the dividers.
    canvas.StrokeCircle(c, r - 3, 8, Color::FromHex(0xfff4e0));
    return canvas.TakeImage();
}

engine::Image Rays() {
    constexpr int S = 512;
    const Vector2 c{S / 2.0f, S / 2.0f};
    ImageCanvas canvas(S, S);
    // Sixteen rays 22.5 degrees apart close the circle; each is 10 degrees wide, with a gap of
    // 12.5. The paint fades to nothing at the radius where the triangles end, so their straight
    // outer edges don't show.
    for (int i = 0; i < 16; ++i) {
        float a = static_cast<float>(i) * 22.5f;
        canvas.FillPolygon({c, At(c, a - 5, S / 2.0f), At(c, a + 5, S / 2.0f)},
                           Paint::Radial(c, S / 2.0f, Color(1, 1, 1, 0.9f), Color(1, 1, 1, 0)));
    }
    return canvas.TakeImage();
}

engine::Image Pointer() {
    ImageCanvas canvas(120, 150);
    // The tip points down at y = 146 and the outline mirrors around x = 60; a change to one side
    // needs the same on the other.
    std::vector<Vector2> drop{{60, 146}, {12, 44}, {20, 22}, {40, 8}, {60, 4}, {80, 8}, {100, 22}, {108, 44}};
    canvas.FillPolygon(drop, Paint::Linear({0, 0}, GOLD, {0, 150}, GOLD_DARK));
    // A smaller drop over the gold one, which stays visible as a border: 13 pixels at the top, 18
    // at the tip.
    std::vector<Vector2> inner{{60, 128}, {26, 48}, {32, 30}, {46, 20},
                               {60, 17},  {74, 20}, {88, 30}, {94, 48}};
    canvas.FillPolygon(inner,
                       Paint::Linear({0, 0}, Color::FromHex(0xff5a5a), {0, 130}, Color::FromHex(0xc0182a)));
    canvas.FillCircle({60, 46}, 12, Color(1, 1, 1, 0.85f));
    return canvas.TakeImage();
}

engine::Image Bulb() {
    ImageCanvas canvas(64, 64);
    // The glow fades to zero alpha at its own radius of 30, inside the 64-pixel image, so no edge
    // is cut off.
    canvas.FillCircle({32, 32}, 30,
                      Paint::Radial({32, 32}, 30, Color(1, 1, 0.85f, 1), Color(1, 0.8f, 0.3f, 0)));
    // The gradient's centre lies 4 pixels up and left of the bulb's, which puts the highlight off
    // centre.
    canvas.FillCircle({32, 32}, 13, Paint::Radial({28, 28}, 13, Color::White(), Color(1, 0.93f, 0.6f, 1)));
    return canvas.TakeImage();
}

// A present: a box with a ribbon cross and a bow; `lid` alone, or the body alone, for the opening box.
void Present(ImageCanvas& canvas, Color box, Color ribbon, bool body, bool lid) {
    // All measures are fractions of the width, the vertical ones too, so the canvas has to be
    // square.
    float w = static_cast<float>(canvas.Width());
    if (body) {
        canvas.FillRoundedRect({w * 0.14f, w * 0.42f}, {w * 0.72f, w * 0.52f}, w * 0.05f,
                               Paint::Linear({0, w * 0.42f}, box, {0, w}, box * 0.7f + Color(0, 0, 0, 0.3f)));
        canvas.FillRect({w * 0.44f, w * 0.42f}, {w * 0.12f, w * 0.52f}, ribbon);
    }
    // The lid spans 0.28 to 0.46 of the width and the body starts at 0.42, so the lid must come
    // second to overlap the body's top edge.
    if (lid) {
        canvas.FillRoundedRect({w * 0.08f, w * 0.28f}, {w * 0.84f, w * 0.18f}, w * 0.04f,
                               Paint::Linear({0, w * 0.28f}, box * 1.15f, {0, w * 0.46f}, box));
        canvas.FillRect({w * 0.44f, w * 0.28f}, {w * 0.12f, w * 0.18f}, ribbon);
        canvas.FillCircle({w * 0.36f, w * 0.2f}, w * 0.11f, ribbon);
        canvas.FillCircle({w * 0.64f, w * 0.2f}, w * 0.11f, ribbon);
        // The knot goes over both loops and hides where they meet the lid.
        canvas.FillCircle({w * 0.5f, w * 0.26f}, w * 0.06f, ribbon * 0.8f + Color(0, 0, 0, 0.2f));
    }
}

engine::Image Gift(bool body, bool lid) {
    ImageCanvas canvas(256, 256);
    // Body and lid keep their places on equal canvases, so the two separate sprites, laid over
    // each other at the same spot and size, make up the whole gift.
    Present(canvas, Color::FromHex(0xb44dff), Color::FromHex(0xffd75a), body, lid);
    return canvas.TakeImage();
}

engine::Image BonusBox() {
    ImageCanvas canvas(160, 160);
    canvas.FillRoundedRect(
        {14, 14}, {132, 132}, 18,
        Paint::Linear({0, 0}, Color::FromHex(0x4fb0ff), {0, 160}, Color::FromHex(0x1d5fd1)));
    canvas.StrokeRoundedRect({14, 14}, {132, 132}, 18, 8, GOLD);
    // Without a default font the box is still returned, only without its question mark.
    if (auto font = engine::Font::Default(true))
        canvas.DrawTextAligned(*font, "?", {80, 116}, 110, Color::White(), ImageCanvas::Align::Center);
    return canvas.TakeImage();
}

engine::Image Again() {
    ImageCanvas canvas(160, 160);
    canvas.FillCircle({80, 80}, 70,
                      Paint::Radial({70, 64}, 74, Color::FromHex(0xfff0c4), Color::FromHex(0xf3b63a)));
    canvas.FillRing({80, 80}, 30, 44, Color::FromHex(0x9a5a00));
    // Laid across the right side of the ring and reaching past both its edges, from about 9 to 50
    // pixels off the centre against the ring's 30 to 44, so the ring reads as a turning arrow.
    canvas.FillPolygon({{108, 40}, {130, 84}, {88, 76}}, Color::FromHex(0x9a5a00));
    return canvas.TakeImage();
}

struct Picture {
    const char* name;
    // A plain function pointer: the lambdas in the table fit because they capture nothing.
    engine::Image (*paint)();
};

const std::map<std::string, engine::Image>& Painted() {
    // Painting happens on the first call only; later calls return the same map, which stays valid
    // until the program ends.
    static const std::map<std::string, engine::Image> images = [] {
        const Picture pictures[] = {{WheelSprites::FACE, &Face},
                                    {WheelSprites::RAYS, &Rays},
                                    {WheelSprites::POINTER, &Pointer},
                                    {WheelSprites::BULB, &Bulb},
                                    {WheelSprites::GIFT, [] { return Gift(true, true); }},
                                    {WheelSprites::GIFT_BODY, [] { return Gift(true, false); }},
                                    {WheelSprites::GIFT_LID, [] { return Gift(false, true); }},
                                    {WheelSprites::BOX, &BonusBox},
                                    {WheelSprites::AGAIN, &Again}};
        std::map<std::string, engine::Image> out;
        for (const Picture& p : pictures)
            out.emplace(p.name, p.paint());
        return out;
    }();
    return images;
}

}  // namespace

void WheelSprites::Ensure() {
    engine::SpriteSet& set = engine::SpriteSet::Default();
    for (const auto& [name, image] : Painted())
        if (!set.Has(name))
            if (engine::SpriteRef sprite = engine::SpriteSet::FromImage(name, image, {}, 1))
                set.Add(name, sprite);
}

}  // namespace TavrelGame::GameShuvel
