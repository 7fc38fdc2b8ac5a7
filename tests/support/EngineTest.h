#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/log/Log.h"
#include "engine/platform/Input.h"

namespace testing_support {

// A fresh engine per test on a virtual frame clock and a virtual wall clock,
// with its own temporary data folder. Steps frames of exactly 1/60 s.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void Frames(int n, double dt = 1.0 / 60.0) { engine->StepFrames(n, dt); }
    // Steps whole frames until at least `seconds` of real time have passed.
    void Seconds(double seconds, double dt = 1.0 / 60.0);
    engine::Node* MakeNode(const std::string& name, engine::Node* parent = nullptr) {
        return engine::Node::Create(name, parent);
    }
    bool Logged(const std::string& message) const;
    size_t LogMark() const { return engine::Log::Memory().Count(); }
    std::vector<std::string> LogsSince(size_t mark) const;

    std::unique_ptr<engine::Engine> engine;
    engine::InputSystem input;
    std::string dataDir;
    size_t logStart = 0;
};

// A temporary folder removed when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

}  // namespace testing_support
