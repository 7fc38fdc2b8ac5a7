// The development tools' flag as each build reads it from its asset.
#include <gtest/gtest.h>

#include <string>

#include "engine/io/Resources.h"
#include "game/debug/BuildDebugDB.h"
#include "tests/support/EngineTest.h"

namespace TavrelGame::GameShuvel::DebugBuild {
namespace {

class BuildDebugDBTest : public testing_support::EngineTest {
protected:
    void TearDown() override {
        BuildDebugDB::SetInstance(nullptr);
        EngineTest::TearDown();
    }
};

TEST_F(BuildDebugDBTest, OnlyADebugBuildReadsTheFlagThatTurnsTheToolsOn) {
    // Every preset but the Debug one builds with NDEBUG.
#ifdef NDEBUG
    const bool debugBuild = false;
#else
    const bool debugBuild = true;
#endif
    BuildDebugDB::SetInstance(nullptr);
    EXPECT_EQ(std::string(BuildDebugDB::ResourcePath()),
              debugBuild ? BuildDebugDB::DEBUG_PATH : BuildDebugDB::RELEASE_PATH);
    EXPECT_EQ(BuildDebugDB::Instance().m_isDebug, debugBuild);
    // Both assets say what their names promise.
    auto release = engine::Resources::LoadAsset<BuildDebugDB>(BuildDebugDB::RELEASE_PATH);
    auto debug = engine::Resources::LoadAsset<BuildDebugDB>(BuildDebugDB::DEBUG_PATH);
    ASSERT_TRUE(release && debug);
    EXPECT_FALSE(release->m_isDebug);
    EXPECT_TRUE(debug->m_isDebug);
}

}  // namespace
}  // namespace TavrelGame::GameShuvel::DebugBuild
