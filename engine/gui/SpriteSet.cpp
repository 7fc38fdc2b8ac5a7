/*
 * Paints the built-in pictures of the UI in code and hands them out as named sprites whose pixels
 * live in the shared UI atlas. Each drawing function builds one Image, mostly through an
 * ImageCanvas, in pixel coordinates with y growing downward and later shapes covering earlier
 * ones. DrawBuiltIns runs them all, and FromImage places each result in the atlas and wraps its
 * region in a Sprite. Default compares the atlas generation with the one recorded at the last
 * drawing and redraws the whole set when they differ, so callers should reach the built-ins
 * through it.
 */
#include "engine/gui/SpriteSet.h"

#include <cmath>
#include <functional>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/Font.h"
#include "engine/render/Image.h"
#include "engine/render/ImageCanvas.h"
#include "engine/render/ui/UIAtlas.h"

namespace engine {

namespace {

Color Grey(float v, float a = 1) {
    return {v, v, v, a};
}
Color Hex(uint32_t rgb, float a = 1) {
    return Color::FromHex(rgb, a);
}
// The two heights are canvas pixels, not offsets within the shape, so callers pass the shape's own
// top and bottom: a face at y = 5 with height 118 takes 5 and 123. With x equal at both ends the
// colour changes along y alone.
Paint Vertical(float top, float bottom, Color a, Color b) {
    return Paint::Linear({0, top}, a, {0, bottom}, b);
}

// A soft shape: alpha falls off over `blur` pixels outside a rounded rectangle.
Image SoftRoundedRect(int size, float inset, float radius, float blur, Color color) {
    Image image(size, size);
    Vector2 min{inset, inset}, max{size - inset, size - inset};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distances are measured from the pixel's centre, hence the half.
            Vector2 p{x + 0.5f, y + 0.5f};
            Vector2 c = (min + max) * 0.5f, half = (max - min) * 0.5f;
            // How far the pixel lies past the centres of the corner arcs on each axis, negative
            // when it is between them. For size 128, inset 4 and radius 40 the half size is 60, so
            // the arc centres sit 20 from the middle.
            float qx = std::fabs(p.x - c.x) - (half.x - radius),
                  qy = std::fabs(p.y - c.y) - (half.y - radius);
            float outside = Vector2(std::max(qx, 0.0f), std::max(qy, 0.0f)).Magnitude();
            // Signed distance to the rounded outline: negative inside, zero on it, positive
            // outside. The first term counts beyond the arc centres, the second between them. At
            // 0.5 pixels from the middle on both axes, in the 128 pixel example, it is 0 - 19.5 -
            // 40 = -59.5.
            float d = outside + std::min(std::max(qx, qy), 0.0f) - radius;
            // The fade straddles the outline: full at blur / 2 inside it, one half on it and
            // nothing from blur / 2 outside it.
            float t = Mathf::Clamp01(1.0f - (d + blur * 0.5f) / blur);
            // Smoothstep flattens both ends of the ramp, so no visible line marks where the fade
            // starts or stops; 0, 0.5 and 1 stay as they are.
            t = t * t * (3 - 2 * t);
            image.SetPixel(x, y, color.WithAlpha(color.a * t));
        }
    return image;
}

// Nested shapes lose as much radius as they are inset, which keeps their corners concentric: the
// face is 5 in with radius 36 - 5 = 31, the highlight 9 in with radius 27. Keep that relation when
// changing the rim.
Image Panel() {
    ImageCanvas c(128, 128);
    c.FillRoundedRect({0, 0}, {128, 128}, 36, Grey(0.52f));
    c.FillRoundedRect({5, 5}, {118, 118}, 31, Vertical(5, 123, Grey(1.0f), Grey(0.9f)));
    c.StrokeRoundedRect({9, 9}, {110, 110}, 27, 2, Grey(1, 0.7f));
    return c.TakeImage();
}

// Looks sunk where Panel looks raised: the dark edge is thicker at the top (5 pixels against 2 on
// the other sides), and the face gets lighter toward the bottom instead of darker.
Image PanelInset() {
    ImageCanvas c(96, 96);
    c.FillRoundedRect({0, 0}, {96, 96}, 24, Grey(0.72f));
    c.FillRoundedRect({2, 5}, {92, 89}, 22, Vertical(5, 94, Grey(0.86f), Grey(0.93f)));
    c.StrokeRoundedRect({1, 1}, {94, 94}, 23, 2, Grey(1, 0.6f));
    return c.TakeImage();
}

Image Button() {
    ImageCanvas c(128, 128);
    // The lip below the face makes the button stand off the panel.
    c.FillRoundedRect({0, 6}, {128, 122}, 32, Grey(0, 0.25f));
    c.FillRoundedRect({0, 0}, {128, 120}, 32, Grey(0.6f));
    // The face ends at y = 107 while the rim behind it runs to 120, so 13 pixels of rim show below
    // it against 3 on the other sides.
    c.FillRoundedRect({3, 3}, {122, 104}, 29, Vertical(3, 107, Grey(1.0f), Grey(0.84f)));
    // The radius is half the height of 40, which gives the shine fully round ends.
    c.FillRoundedRect({12, 8}, {104, 40}, 20, Vertical(8, 48, Grey(1, 0.55f), Grey(1, 0.05f)));
    return c.TakeImage();
}

// The button pressed in and dimmed: what a button that cannot be pressed yet looks like.
Image ButtonOff() {
    // Same canvas size as Button and registered with the same borders, so one can replace the
    // other without the nine-slice corners moving. The shape starts 8 pixels lower and has an even
    // 3 pixel rim with no lip, which is what makes it look pushed in.
    ImageCanvas c(128, 128);
    c.FillRoundedRect({0, 8}, {128, 120}, 32, Grey(0.3f));
    c.FillRoundedRect({3, 11}, {122, 114}, 29, Vertical(11, 125, Grey(0.46f), Grey(0.56f)));
    return c.TakeImage();
}

// A radius of half the canvas makes the ends full semicircles. The light is at the bottom, so it
// reads as a groove; PillFill turns the gradient over and adds a shine, so it reads as a raised
// bar.
Image Pill() {
    ImageCanvas c(64, 64);
    c.FillRoundedRect({0, 0}, {64, 64}, 32, Grey(0.55f));
    c.FillRoundedRect({3, 5}, {58, 56}, 28, Vertical(5, 61, Grey(0.8f), Grey(1.0f)));
    return c.TakeImage();
}

Image PillFill() {
    ImageCanvas c(64, 64);
    c.FillRoundedRect({0, 0}, {64, 64}, 32, Grey(0.62f));
    c.FillRoundedRect({3, 3}, {58, 55}, 28, Vertical(3, 58, Grey(1.0f), Grey(0.82f)));
    c.FillRoundedRect({10, 6}, {44, 18}, 9, Grey(1, 0.45f));
    return c.TakeImage();
}

Image Knob() {
    // With inset 10 in a 96 pixel image the half size equals the radius of 38, so this rounded
    // rectangle is a circle.
    Image shadow = SoftRoundedRect(96, 10, 38, 10, Grey(0, 0.35f));
    ImageCanvas c(96, 96);
    // Copies the shadow 4 pixels lower, before the knob is painted over it. The top rows reuse row
    // 0, which is fully transparent. The lowest trace of the shadow is at 48 + 4 + 38 + 5 = 95,
    // just inside the 96 rows.
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x)
            c.GetImage().SetPixel(x, y, shadow.GetPixel(x, std::max(0, y - 4)));
    c.FillCircle({48, 46}, 38, Grey(0.55f));
    c.FillCircle({48, 45}, 35, Vertical(10, 80, Grey(1.0f), Grey(0.86f)));
    c.FillCircle({48, 32}, 20, Grey(1, 0.35f));
    return c.TakeImage();
}

Image Circle() {
    ImageCanvas c(64, 64);
    c.FillCircle({32, 32}, 31, Color::White());
    return c.TakeImage();
}

Image GradientV() {
    // Colour varies only with y, so a few identical columns are enough for a picture that is
    // stretched sideways.
    ImageCanvas c(8, 256);
    c.FillRect({0, 0}, {8, 256}, Vertical(0, 256, Grey(1.0f), Grey(0.45f)));
    return c.TakeImage();
}

Image Glow() {
    ImageCanvas c(128, 128);
    // Both ends of the gradient are white and only alpha falls, reaching zero at the circle's
    // edge, so the glow neither darkens nor shows a rim.
    c.FillCircle({64, 64}, 64, Paint::Radial({64, 64}, 64, Grey(1, 0.9f), Grey(1, 0)));
    return c.TakeImage();
}

Image Ribbon() {
    ImageCanvas c(256, 112);
    // Folded tails behind the band, darker, with notched ends.
    const Color tail = Grey(0.55f), fold = Grey(0.35f);
    // The fifth point cuts the notch, halfway between 30 and 96. Right-hand shapes mirror the left
    // ones at 256 - x, so change them in pairs.
    c.FillPolygon({{0, 30}, {44, 30}, {44, 96}, {0, 96}, {16, 63}}, tail);
    c.FillPolygon({{256, 30}, {212, 30}, {212, 96}, {256, 96}, {240, 63}}, tail);
    // These triangles join the band's lower corners to the tails; the band, drawn afterwards,
    // covers their top edge.
    c.FillPolygon({{28, 84}, {44, 96}, {44, 84}}, fold);
    c.FillPolygon({{228, 84}, {212, 96}, {212, 84}}, fold);
    c.FillRoundedRect({28, 8}, {200, 78}, 14, Grey(0.62f));
    c.FillRoundedRect({30, 10}, {196, 70}, 12, Vertical(10, 80, Grey(1.0f), Grey(0.82f)));
    c.FillRoundedRect({40, 14}, {176, 22}, 10, Grey(1, 0.35f));
    return c.TakeImage();
}

Image Checkbox() {
    ImageCanvas c(96, 96);
    c.FillRoundedRect({0, 4}, {96, 92}, 22, Grey(0, 0.22f));
    c.FillRoundedRect({0, 0}, {96, 90}, 22, Grey(0.6f));
    c.FillRoundedRect({4, 4}, {88, 82}, 18, Vertical(4, 86, Grey(0.88f), Grey(1.0f)));
    return c.TakeImage();
}

Image Check() {
    ImageCanvas c(96, 96);
    std::vector<Vector2> tick{{20, 50}, {40, 70}, {78, 26}};
    // The path stays open, otherwise the tick would close into a triangle. The shadow is the same
    // path moved 4 pixels down.
    c.StrokePolygon({{20, 54}, {40, 74}, {78, 30}}, 18, Grey(0, 0.3f), false);
    c.StrokePolygon(tick, 18, Hex(0x2e9e44), false);
    // The narrower stroke leaves (18 - 11) / 2 = 3.5 pixels of the dark green showing on each side
    // as a rim.
    c.StrokePolygon(tick, 11, Hex(0x5fe07a), false);
    return c.TakeImage();
}

Image Coin() {
    ImageCanvas c(128, 128);
    const Vector2 o{64, 64};
    c.FillCircle({64, 68}, 60, Grey(0, 0.25f));
    c.FillCircle(o, 60, Hex(0x9a5b00));
    c.FillCircle(o, 56, Vertical(8, 120, Hex(0xffd75e), Hex(0xe08f00)));
    // The gradient is centred up and to the left of the coin's middle, which places the light
    // there.
    c.FillCircle(o, 44, Paint::Radial({54, 50}, 60, Hex(0xffec9c), Hex(0xf0a514)));
    c.StrokeCircle(o, 44, 3, Hex(0xc97a00));
    c.FillStar(o, 5, 26, 11, Hex(0xd98a00));
    // A slightly smaller, lighter star raised by 2 pixels leaves the darker one showing under it,
    // so the star looks embossed.
    c.FillStar({64, 62}, 5, 24, 10, Hex(0xffe07a));
    c.FillCircle({42, 36}, 10, Grey(1, 0.55f));
    return c.TakeImage();
}

Image Gem() {
    ImageCanvas c(128, 128);
    // Points of the dark outline; ml and mr lie on the widest line, y = 50, where the facets below
    // meet. The inner shapes use their own points, set a little inside these, so moving a corner
    // means changing both.
    const Vector2 tl{38, 22}, tr{90, 22}, gl{10, 50}, gr{118, 50}, bottom{64, 118}, ml{48, 50}, mr{80, 50};
    c.FillPolygon({tl, tr, gr, bottom, gl}, Hex(0x0b3d91));
    c.FillPolygon({{40, 25}, {88, 25}, {114, 50}, {64, 113}, {14, 50}},
                  Vertical(25, 113, Hex(0x7be8ff), Hex(0x1a6fe0)));
    // The facets are translucent white or black over the single blue gradient: lighter at the top
    // and left, darker at the right.
    c.FillPolygon({{40, 25}, {88, 25}, mr, ml}, Grey(1, 0.45f));
    c.FillPolygon({{14, 50}, {40, 25}, ml}, Grey(1, 0.25f));
    c.FillPolygon({{114, 50}, {88, 25}, mr}, Grey(1, 0.1f));
    c.FillPolygon({{14, 50}, ml, {64, 113}}, Grey(1, 0.15f));
    c.FillPolygon({mr, {114, 50}, {64, 113}}, Grey(0, 0.22f));
    c.FillPolygon({ml, mr, {64, 113}}, Grey(0, 0.08f));
    c.FillStar({34, 32}, 4, 12, 3, Grey(1, 0.95f));
    return c.TakeImage();
}

Image Spin() {
    ImageCanvas c(128, 128);
    const Vector2 o{64, 68};
    const Color colours[8] = {Hex(0xff4d5e), Hex(0xffd23f), Hex(0x3ddc84), Hex(0x3fa9ff),
                              Hex(0xff8a3d), Hex(0xb26bff), Hex(0x2fd4c6), Hex(0xff5fa8)};
    c.FillCircle({64, 72}, 56, Grey(0, 0.25f));
    c.FillCircle(o, 56, Hex(0x5a2d82));
    for (int i = 0; i < 8; ++i) {
        // Angles start at -90 degrees, which is straight up, and run clockwise because y grows
        // downward. Wedge 0 covers -90 to -45, from the top toward the upper right.
        float a0 = (i * 45.0f - 90.0f) * Mathf::DEG2RAD, a1 = ((i + 1) * 45.0f - 90.0f) * Mathf::DEG2RAD;
        std::vector<Vector2> wedge{o};
        // Nine points split the arc into eight chords of 5.6 degrees; at radius 49 they stray from
        // the true circle by less than 0.1 pixel.
        for (int k = 0; k <= 8; ++k) {
            float a = a0 + (a1 - a0) * k / 8.0f;
            wedge.push_back({o.x + std::cos(a) * 49, o.y + std::sin(a) * 49});
        }
        c.FillPolygon(wedge, colours[i]);
    }
    c.FillRing(o, 49, 52, Grey(1, 0.5f));
    for (int i = 0; i < 8; ++i) {
        float a = (i * 45.0f - 90.0f) * Mathf::DEG2RAD;
        // One stud at each border between wedges, radius 3 at distance 53, so it spans 50 to 56
        // and ends exactly at the wheel's edge.
        c.FillCircle({o.x + std::cos(a) * 53, o.y + std::sin(a) * 53}, 3, Hex(0xffe9a8));
    }
    c.FillCircle(o, 13, Grey(0.6f));
    c.FillCircle(o, 10, Vertical(58, 78, Grey(1.0f), Grey(0.8f)));
    // The pointer comes last because its tip at y = 26 reaches over the wheel, whose top is at y =
    // 12. It is part of the picture, so turning the sprite turns the pointer too.
    c.FillPolygon({{52, 4}, {76, 4}, {64, 26}}, Hex(0x7a1020));
    c.FillPolygon({{55, 6}, {73, 6}, {64, 22}}, Hex(0xff5a5a));
    return c.TakeImage();
}

Image Star(bool on) {
    ImageCanvas c(128, 128);
    const Vector2 o{64, 68};
    // The lit and the unlit star share outline and shadow and differ only in colours and shine, so
    // swapping them shifts nothing.
    std::vector<Vector2> outline = ImageCanvas::StarPoints(o, 5, 60, 28);
    std::vector<Vector2> shadow = ImageCanvas::StarPoints({64, 72}, 5, 60, 28);
    c.FillPolygon(shadow, Grey(0, 0.25f));
    c.FillPolygon(outline, on ? Hex(0xb35c00) : Hex(0x3d4350));
    c.FillStar(o, 5, 53, 24.5f,
               on ? Vertical(14, 118, Hex(0xfff27a), Hex(0xffa800))
                  : Vertical(14, 118, Hex(0x9aa1ad), Hex(0x6a717d)));
    c.FillStar({64, 62}, 5, 30, 13, on ? Grey(1, 0.3f) : Grey(1, 0.12f));
    return c.TakeImage();
}

Image Lock() {
    ImageCanvas c(128, 128);
    // The shackle is a whole ring; the body, drawn after it from y = 56 down, hides its lower
    // half.
    c.FillRing({64, 54}, 20, 32, Hex(0x4a505c));
    c.FillRing({64, 54}, 23, 29, Vertical(22, 60, Hex(0xe4e8ee), Hex(0x9aa2ae)));
    c.FillRoundedRect({20, 56}, {88, 64}, 14, Hex(0x8a5a00));
    c.FillRoundedRect({24, 60}, {80, 56}, 11, Vertical(60, 116, Hex(0xffd75e), Hex(0xe39a00)));
    c.FillRoundedRect({30, 63}, {68, 14}, 7, Grey(1, 0.35f));
    c.FillCircle({64, 84}, 9, Hex(0x5a3a00));
    c.FillRoundedRect({60, 84}, {8, 18}, 3, Hex(0x5a3a00));
    return c.TakeImage();
}

Image Arrow() {
    ImageCanvas c(128, 128);
    std::vector<Vector2> shape{{18, 50}, {66, 50}, {66, 24}, {112, 64}, {66, 104}, {66, 78}, {18, 78}};
    std::vector<Vector2> shadow;
    for (Vector2 p : shape)
        shadow.push_back({p.x, p.y + 5});
    c.FillPolygon(shadow, Grey(0, 0.25f));
    c.FillPolygon(shape, Grey(0.6f));
    // The face has its own list of points, not one computed from the outline, so a change to one
    // list needs a matching change in the other.
    std::vector<Vector2> face{{22, 54}, {70, 54}, {70, 33}, {106, 64}, {70, 95}, {70, 74}, {22, 74}};
    c.FillPolygon(face, Vertical(33, 95, Grey(1.0f), Grey(0.85f)));
    return c.TakeImage();
}

// A round badge: shadow, dark rim, white ring and a face lit from the top, with a shine across it.
void RoundBadge(ImageCanvas& c, Color rim, Color top, Color bottom, float shine = 34) {
    c.FillCircle({64, 68}, 58, Grey(0, 0.3f));
    c.FillCircle({64, 64}, 58, rim);
    c.FillCircle({64, 64}, 54, Grey(1.0f));
    c.FillCircle({64, 64}, 48, Vertical(16, 112, top, bottom));
    // `shine` is the height of the highlight, and half of it rounds the ends fully. Zero leaves
    // the highlight out, as Clock does.
    if (shine > 0) c.FillRoundedRect({30, 22}, {68, shine}, shine / 2, Grey(1, 0.3f));
}

Image Close() {
    ImageCanvas c(128, 128);
    RoundBadge(c, Hex(0x7a0f1a), Hex(0xff7070), Hex(0xd42a3a));
    // Both translucent strokes go down before either white one; otherwise the second shadow would
    // darken the first white arm where they cross.
    c.DrawLine({46, 48}, {82, 84}, 15, Hex(0x8a1020, 0.6f));
    c.DrawLine({82, 48}, {46, 84}, 15, Hex(0x8a1020, 0.6f));
    c.DrawLine({45, 45}, {83, 83}, 14, Grey(1.0f));
    c.DrawLine({83, 45}, {45, 83}, 14, Grey(1.0f));
    return c.TakeImage();
}

// A shape with a drop shadow under it and a lit face, in greys for tinting, as the arrow is drawn.
void GreyIcon(ImageCanvas& c, const std::function<void(ImageCanvas&, Vector2, const Paint&)>& shape) {
    // The same shape is drawn three times and only moved, so the callback must add the offset to
    // every point and use the paint it is given. The face sits 2 pixels above the grey copy, which
    // shows below it as a lip. The gradient is fixed to the canvas, so all parts of an icon share
    // one light.
    shape(c, {0, 5}, Grey(0, 0.25f));
    shape(c, {0, 0}, Grey(0.6f));
    shape(c, {0, -2}, Vertical(14, 114, Grey(1.0f), Grey(0.85f)));
}

Image Music() {
    ImageCanvas c(128, 128);
    GreyIcon(c, [](ImageCanvas& k, Vector2 o, const Paint& p) {
        k.FillCircle(Vector2{38, 94} + o, 17, p);
        k.FillCircle(Vector2{92, 82} + o, 17, p);
        // The stems end flush with the right side of the note heads: 44 + 11 = 38 + 17 = 55, and
        // 98 + 11 = 92 + 17 = 109.
        k.FillRect(Vector2{44, 30} + o, {11, 64}, p);
        k.FillRect(Vector2{98, 18} + o, {11, 64}, p);
        k.FillPolygon({Vector2{44, 24} + o, Vector2{109, 10} + o, Vector2{109, 32} + o, Vector2{44, 46} + o},
                      p);
    });
    return c.TakeImage();
}

Image Sound() {
    ImageCanvas c(128, 128);
    GreyIcon(c, [](ImageCanvas& k, Vector2 o, const Paint& p) {
        k.FillRoundedRect(Vector2{10, 46} + o, {28, 36}, 6, p);
        k.FillPolygon({Vector2{30, 46} + o, Vector2{66, 18} + o, Vector2{66, 110} + o, Vector2{30, 82} + o},
                      p);
        // The sound waves: two arcs opening to the right.
        for (float radius : {20.0f, 38.0f}) {
            std::vector<Vector2> arc;
            for (int i = 0; i <= 12; ++i) {
                // Angle 0 points right, so the 13 points sweep from 50 degrees above it to 50
                // below, in steps of about 8.3 degrees.
                float a = (-50.0f + i * 100.0f / 12) * Mathf::DEG2RAD;
                arc.push_back(Vector2{70 + std::cos(a) * radius, 64 + std::sin(a) * radius} + o);
            }
            k.StrokePolygon(arc, 9, p, false);
        }
    });
    return c.TakeImage();
}

Image Info() {
    ImageCanvas c(128, 128);
    RoundBadge(c, Hex(0x0d4a9e), Hex(0x6ec3ff), Hex(0x1f73e0), 30);
    c.FillCircle({64, 38}, 9, Grey(1.0f));
    c.FillRoundedRect({56, 54}, {16, 44}, 6, Grey(1.0f));
    return c.TakeImage();
}

Image Trophy() {
    ImageCanvas c(128, 128);
    // One gradient in canvas coordinates serves every gold part, so the shading runs on from the
    // cup through the stem to the foot.
    const Paint gold = Vertical(14, 110, Hex(0xfff08a), Hex(0xe59400));
    const Color rim = Hex(0x9a5b00);
    // Handles behind the cup, then the cup, its stem and its foot, each over a darker rim.
    for (float x : {28.0f, 100.0f}) {
        c.FillRing({x, 44}, 12, 22, rim);
        c.FillRing({x, 44}, 14, 19, gold);
    }
    c.FillPolygon({{22, 14}, {106, 14}, {98, 58}, {64, 86}, {30, 58}}, rim);
    c.FillPolygon({{27, 18}, {101, 18}, {94, 56}, {64, 81}, {34, 56}}, gold);
    c.FillRect({54, 80}, {20, 18}, rim);
    c.FillRect({58, 80}, {12, 18}, gold);
    c.FillRoundedRect({32, 96}, {64, 22}, 8, rim);
    c.FillRoundedRect({36, 99}, {56, 16}, 6, gold);
    c.FillStar({64, 44}, 5, 18, 8, Grey(1, 0.85f));
    c.FillRoundedRect({36, 22}, {14, 30}, 7, Grey(1, 0.35f));
    return c.TakeImage();
}

Image Clock() {
    ImageCanvas c(128, 128);
    RoundBadge(c, Hex(0x1f7a3a), Hex(0x7ee08f), Hex(0x2eaf4f), 0);
    c.FillCircle({64, 64}, 42, Grey(1.0f));
    for (int i = 0; i < 12; ++i) {
        float a = i * 30.0f * Mathf::DEG2RAD;
        // Sine for x and minus cosine for y put mark 0 at twelve o'clock and go clockwise: i = 3
        // gives (1, 0), the right side. Every third mark is larger.
        Vector2 d{std::sin(a), -std::cos(a)};
        c.FillCircle(Vector2{64, 64} + d * 34, i % 3 == 0 ? 4.0f : 2.5f, Hex(0x4a505c));
    }
    c.DrawLine({64, 64}, {64, 36}, 8, Hex(0x3d4350));
    c.DrawLine({64, 64}, {84, 72}, 8, Hex(0x3d4350));
    c.FillCircle({64, 64}, 7, Hex(0xe53935));
    return c.TakeImage();
}

Image Sparkle() {
    ImageCanvas c(96, 96);
    c.FillCircle({48, 48}, 30, Paint::Radial({48, 48}, 30, Grey(1, 0.45f), Grey(1, 0)));
    c.FillStar({48, 48}, 4, 46, 9, Grey(1, 0.95f));
    c.FillStar({48, 48}, 4, 22, 6, Grey(1, 0.9f), 45);
    c.FillCircle({48, 48}, 8, Grey(1.0f));
    return c.TakeImage();
}

// A toothed wheel with a hole, silver, over a dark rim.
Image Gear() {
    ImageCanvas c(128, 128);
    auto teeth = [](Vector2 o, float outer, float inner) {
        std::vector<Vector2> pts;
        const int n = 8;
        // Four points make one tooth and the gap after it: two on the outer radius, then two on
        // the inner. With 8 teeth that is 32 points, 11.25 degrees apart; the first tooth's outer
        // edge runs from -84.375 to -73.125 degrees.
        for (int i = 0; i < n * 4; ++i) {
            float a = (i * 360.0f / (n * 4) - 90 + 360.0f / (n * 8)) * Mathf::DEG2RAD;
            float r = (i % 4 < 2) ? outer : inner;
            pts.push_back({o.x + std::cos(a) * r, o.y + std::sin(a) * r});
        }
        return pts;
    };
    c.FillPolygon(teeth({64, 69}, 58, 44), Grey(0, 0.3f));
    c.FillPolygon(teeth({64, 64}, 58, 44), Hex(0x3d4350));
    c.FillPolygon(teeth({64, 64}, 53, 39), Vertical(10, 118, Grey(0.98f), Grey(0.72f)));
    c.FillCircle({64, 64}, 30, Vertical(34, 94, Grey(0.86f), Grey(0.62f)));
    c.FillCircle({64, 64}, 16, Hex(0x3d4350));
    // The hole is painted, not cut out: its centre is an opaque purple and keeps that colour on
    // whatever background the gear is shown.
    c.FillCircle({64, 64}, 12, Hex(0x6a4ab8));
    return c.TakeImage();
}

Image Bolt() {
    ImageCanvas c(128, 128);
    std::vector<Vector2> bolt{{74, 6}, {24, 72}, {58, 72}, {46, 122}, {104, 50}, {68, 50}, {86, 6}};
    std::vector<Vector2> shadow;
    for (Vector2 p : bolt)
        shadow.push_back({p.x, p.y + 5});
    c.FillPolygon(shadow, Grey(0, 0.3f));
    // The outline goes first so that the fill covers its inner part and only the outer part is
    // left as a rim.
    c.StrokePolygon(bolt, 10, Hex(0xb34700));
    c.FillPolygon(bolt, Vertical(6, 122, Hex(0xfff27a), Hex(0xffa200)));
    c.FillPolygon({{72, 14}, {36, 64}, {48, 64}, {78, 20}}, Grey(1, 0.45f));
    return c.TakeImage();
}

// A shopping bag with its handle.
Image Bag() {
    ImageCanvas c(128, 128);
    // The handle is a full ring whose lower half disappears behind the bag drawn over it.
    c.FillRing({64, 42}, 18, 28, Hex(0x7a1640));
    c.FillRing({64, 42}, 21, 25, Hex(0xffb3d0));
    c.FillRoundedRect({16, 50}, {96, 74}, 16, Grey(0, 0.3f));
    c.FillRoundedRect({16, 44}, {96, 74}, 16, Hex(0x7a1640));
    c.FillRoundedRect({20, 48}, {88, 66}, 13, Vertical(48, 114, Hex(0xff7ab0), Hex(0xe0246a)));
    c.FillRoundedRect({26, 52}, {76, 14}, 7, Grey(1, 0.3f));
    for (float x : {42.0f, 86.0f})
        c.FillCircle({x, 62}, 5, Hex(0x7a1640));
    c.FillStar({64, 88}, 5, 18, 8, Hex(0xffe07a));
    return c.TakeImage();
}

// A round red play button, the mark of a video.
Image Video() {
    ImageCanvas c(96, 96);
    c.FillRoundedRect({6, 18}, {84, 66}, 18, Grey(0, 0.3f));
    c.FillRoundedRect({6, 14}, {84, 66}, 18, Grey(1.0f));
    c.FillRoundedRect({11, 19}, {74, 56}, 14, Vertical(19, 75, Hex(0xff6a5a), Hex(0xd81e2a)));
    // The triangle's corners average to about (47.3, 47), next to the plate's centre at (48, 47),
    // so it looks centred although its bounding box is not.
    c.FillPolygon({{38, 30}, {66, 47}, {38, 64}}, Grey(1.0f));
    return c.TakeImage();
}

Image Wrench() {
    ImageCanvas c(128, 128);
    // `grow` widens the outline evenly: a line takes it as width, split over its two sides, so
    // each circle adds only half to its radius. A value of 6 gives a 3 pixel rim all round.
    auto shape = [&c](Vector2 o, const Paint& p, float grow) {
        c.DrawLine(Vector2{40, 88} + o, Vector2{84, 44} + o, 20 + grow, p);
        c.FillCircle(Vector2{88, 40} + o, 26 + grow / 2, p);
        c.FillCircle(Vector2{32, 96} + o, 14 + grow / 2, p);
    };
    shape({0, 5}, Grey(0, 0.3f), 6);
    shape({0, 0}, Hex(0x3d4350), 6);
    shape({0, 0}, Vertical(14, 114, Grey(0.96f), Grey(0.66f)), 0);
    c.FillCircle({88, 40}, 10, Hex(0x3d4350));
    return c.TakeImage();
}

Image Plus() {
    ImageCanvas c(96, 96);
    c.FillCircle({48, 52}, 44, Grey(0, 0.3f));
    c.FillCircle({48, 48}, 44, Hex(0x1f7a3a));
    c.FillCircle({48, 48}, 39, Vertical(10, 86, Hex(0x8ef09e), Hex(0x2eaf4f)));
    c.FillRoundedRect({40, 22}, {16, 52}, 6, Grey(1.0f));
    c.FillRoundedRect({22, 40}, {52, 16}, 6, Grey(1.0f));
    return c.TakeImage();
}

// The picture drained of its colour and a little darker: an icon of a button that cannot be pressed yet.
Image Greyed(Image image) {
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            Color c = image.GetPixel(x, y);
            // The weights add up to 1, so brightness stays within 0 to 1 and the result within
            // 0.08 to 0.88: black becomes 0.08, white 0.88 and pure red 0.32. Alpha is kept, so
            // the silhouette matches the coloured icon.
            float v = (0.3f * c.r + 0.59f * c.g + 0.11f * c.b) * 0.8f + 0.08f;
            image.SetPixel(x, y, {v, v, v, c.a});
        }
    return image;
}

Image Placeholder() {
    ImageCanvas c(128, 128);
    c.FillRoundedRect({4, 4}, {120, 120}, 22, Hex(0x9aa1ad));
    c.FillRoundedRect({8, 8}, {112, 112}, 18, Vertical(8, 120, Hex(0xe6e9ef), Hex(0xcfd4dc)));
    // Without a font the plate is still returned, only without its question mark.
    if (auto font = Font::Default(true)) c.DrawTextAligned(*font, "?", {64, 64}, 80, Hex(0x9aa1ad));
    return c.TakeImage();
}

}  // namespace

SpriteSet& SpriteSet::Default() {
    static SpriteSet set;
    // Atlas regions hold for one generation only, so the check runs on each call. The set itself
    // stays the same object, but a SpriteRef kept from before a redraw still carries its old
    // region; fetch it again by name. An empty set also counts as not drawn, so a drawing that
    // placed nothing is tried again.
    if (set.m_atlasGeneration != UIAtlas::Shared().Generation() || set.m_sprites.empty()) set.DrawBuiltIns();
    return set;
}

SpriteRef SpriteSet::FromImage(const std::string& name, const Image& image, Vector4 border,
                               float pixelsPerUnit) {
    UIAtlasRegion r = UIAtlas::Shared().AddImage(image);
    // Null when the atlas gives no valid region. The sprite is only returned, not registered; Add
    // does that.
    if (!r.valid) return nullptr;
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->texture = r.Texture();
    s->u0 = r.u0, s->v0 = r.v0, s->u1 = r.u1, s->v1 = r.v1;
    // Size and border are both in pixels of the picture; pixelsPerUnit relates them to canvas
    // units.
    s->size = {static_cast<float>(image.Width()), static_cast<float>(image.Height())};
    s->border = border;
    s->pixelsPerUnit = pixelsPerUnit;
    return s;
}

SpriteRef SpriteSet::Get(const std::string& name) const {
    auto it = m_sprites.find(name);
    if (it != m_sprites.end()) return it->second;
    // Looking the name up here creates a false entry on the first miss, so each missing name is
    // logged once, however often it is asked for. A redraw does not reset this record.
    if (!m_missingReported[name]) Log::Warning(Str("no sprite \"", name, "\""));
    m_missingReported[name] = true;
    return nullptr;
}

// Replaces a sprite of the same name. DrawBuiltIns empties the map, so anything added here must be
// added again after the atlas generation changes.
void SpriteSet::Add(const std::string& name, SpriteRef sprite) {
    m_sprites[name] = std::move(sprite);
}

std::vector<std::string> SpriteSet::Names() const {
    std::vector<std::string> out;
    for (auto& [name, sprite] : m_sprites)
        out.push_back(name);
    return out;
}

void SpriteSet::DrawBuiltIns() {
    m_sprites.clear();
    // Recorded before the first picture is added: should the generation move on while they are
    // being placed, the numbers differ and the next call to Default draws them again.
    m_atlasGeneration = UIAtlas::Shared().Generation();
    const float ppu = BUILT_IN_PIXELS_PER_UNIT;
    auto add = [&](const char* name, const Image& image, Vector4 border = {}) {
        // A picture that found no place is left out rather than stored as null, so Get reports it
        // as missing.
        if (SpriteRef s = FromImage(name, image, border, ppu)) m_sprites[name] = s;
    };
    // Borders are in the order left, bottom, right, top. They must reach past the rounded corner
    // or it would be stretched: 44 here against a radius of 36, leaving 128 - 88 = 40 pixels in
    // the middle to stretch.
    add(PANEL, Panel(), {44, 44, 44, 44});
    add(PANEL_INSET, PanelInset(), {32, 32, 32, 32});
    // The bottom border is 8 larger than the others because the lip and the shadow take up the 21
    // rows below the face.
    add(BUTTON, Button(), {38, 46, 38, 38});
    add(BUTTON_OFF, ButtonOff(), {38, 46, 38, 38});
    add(PILL, Pill(), {31, 31, 31, 31});
    add(PILL_FILL, PillFill(), {31, 31, 31, 31});
    add(KNOB, Knob());
    add(CIRCLE, Circle());
    add(SHADOW, SoftRoundedRect(128, 4, 40, 44, Grey(0, 0.42f)), {60, 60, 60, 60});
    add(GRADIENT, GradientV());
    add(GLOW, Glow());
    // The 60 pixels at each side hold the tails, which end at 44, and the band's round corners,
    // which end at 42; only the plain middle of the band grows wider.
    add(RIBBON, Ribbon(), {60, 40, 60, 40});
    add(CHECKBOX, Checkbox(), {30, 30, 30, 30});
    add(CHECK, Check());
    add(COIN, Coin());
    add(COIN_OFF, Greyed(Coin()));
    add(GEM, Gem());
    add(GEM_OFF, Greyed(Gem()));
    add(SPIN, Spin());
    add(STAR_ON, Star(true));
    add(STAR_OFF, Star(false));
    add(LOCK, Lock());
    add(ARROW, Arrow());
    add(CLOSE, Close());
    add(PLACEHOLDER, Placeholder());
    add(MUSIC, Music());
    add(SOUND, Sound());
    add(INFO, Info());
    add(TROPHY, Trophy());
    add(CLOCK, Clock());
    add(SPARKLE, Sparkle());
    add(GEAR, Gear());
    add(BOLT, Bolt());
    add(BAG, Bag());
    add(VIDEO, Video());
    add(WRENCH, Wrench());
    add(PLUS, Plus());
}

}  // namespace engine
