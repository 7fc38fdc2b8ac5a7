#pragma once
#include <string>
#include <vector>

namespace engine {

// A sound in memory: mono float samples in -1..1 at one sample rate.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;
    bool loop = false;  // meant to loop seamlessly (music)

    double Duration() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0.0; }
};

}  // namespace engine
