// Every game test starts from the same random stream: one that does not seed
// the game's chances itself plays the same game on every run (the game seeds
// its stream from the device otherwise). Tests that seed their own still do so
// in their set-up, which comes after this.
#include <gtest/gtest.h>

#include "game/framework/RandomHelper.h"

namespace {

class SeedEachTest : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        TavrelGame::RandomHelper::SetValueSource(nullptr);
        TavrelGame::RandomHelper::Seed(1);
    }
};

const bool registered = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new SeedEachTest);
    return true;
}();

}  // namespace
