// coinpusher-icon: draws the game's menu icon, a gold coin on a dark rounded
// square, at each size asked for: <folder>/<size>x<size>/coinpusher.png.
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/render/ImageCanvas.h"

namespace {

engine::Image DrawIcon(int size) {
    using engine::Color;
    using engine::Paint;
    using engine::Vector2;
    const float s = static_cast<float>(size);
    engine::ImageCanvas canvas(size, size);
    // The tile: a dark blue-grey square, lit a little from the top.
    canvas.FillRoundedRect({s * 0.03f, s * 0.03f}, {s * 0.94f, s * 0.94f}, s * 0.2f,
                           Paint::Linear({0, 0}, Color::FromHex(0x343c52), {0, s}, Color::FromHex(0x161a26)));
    const Vector2 centre{s * 0.5f, s * 0.5f};
    // The coin: a dark gold rim, a face with a shine towards the top left, a raised inner ring and a star.
    canvas.FillCircle(centre + Vector2{0, s * 0.025f}, s * 0.37f, Color(0, 0, 0, 0.35f));
    canvas.FillCircle(centre, s * 0.36f, Color::FromHex(0xa8700c));
    canvas.FillCircle(centre, s * 0.31f,
                      Paint::Radial(centre - Vector2{s * 0.1f, s * 0.1f}, s * 0.42f, Color::FromHex(0xffe27a),
                                    Color::FromHex(0xd99a16)));
    canvas.StrokeCircle(centre, s * 0.245f, s * 0.022f, Color::FromHex(0xb57a10));
    canvas.FillStar(centre, 5, s * 0.17f, s * 0.075f, Color::FromHex(0xfff4c2));
    return canvas.TakeImage();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: coinpusher-icon FOLDER SIZE...\n");
        return 2;
    }
    for (int i = 2; i < argc; ++i) {
        int size = std::stoi(argv[i]);
        std::string side = std::to_string(size);
        std::filesystem::path folder = std::filesystem::path(argv[1]) / (side + "x" + side);
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (size < 16 || !DrawIcon(size).SavePng((folder / "coinpusher.png").string())) return 1;
    }
    return 0;
}
