/*
 * Checks that a row of six coin images mirrors a count, with the enabled images always the first
 * ones. The fixture puts the component on a root node, links six child images to it in order and
 * lets one frame pass. The tests then set or step the count and compare the images' enabled flags
 * with the expected pattern.
 */
#include "game/economy/CoinQueueUI.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/gui/UIImage.h"
#include "tests/support/EngineTest.h"

namespace TavrelGame::GameShuvel {
namespace {

class CoinQueueUITest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        {
            engine::BuildScope scope;
            engine::Node* root = MakeNode("CoinQueue");
            ui = root->AddComponent<CoinQueueUI>();
            for (int i = 0; i < 6; ++i) {
                auto* image = MakeNode(engine::Str("Coin", i), root)->AddComponent<engine::UIImage>();
                images.push_back(image);
                // Both lists get the images in the same order, so position i in Shown is coin i of
                // the component.
                ui->m_coinImages.push_back(image);
            }
        }
        Frames(1);
    }
    // Reads the images themselves rather than the component's count, so a count that changes
    // without its images is noticed.
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (auto* image : images)
            shown.push_back(image->IsEnabled());
        return shown;
    }

    CoinQueueUI* ui = nullptr;
    std::vector<engine::UIImage*> images;
};

TEST_F(CoinQueueUITest, ItStartsWithEveryCoinHidden) {
    EXPECT_EQ(ui->GetAvailableCount(), 0);
    EXPECT_EQ(Shown(), std::vector<bool>(6, false));
}

TEST_F(CoinQueueUITest, SettingTheCountShowsExactlyThatManyFromTheFirst) {
    ui->SetAvailableCount(6);
    EXPECT_EQ(Shown(), std::vector<bool>(6, true));
    ui->SetAvailableCount(2);
    // The extra parentheses are needed because the preprocessor would otherwise split the macro
    // arguments at the commas inside the braces.
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, false, false, false, false}));
    ui->SetAvailableCount(0);
    EXPECT_EQ(Shown(), std::vector<bool>(6, false));
}

TEST_F(CoinQueueUITest, StepsUpAndDownOneCoinAtTheEnd) {
    ui->SetAvailableCount(3);
    ui->IncreaseAvailableCount();
    EXPECT_EQ(ui->GetAvailableCount(), 4);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true, true, false, false}));
    // The count goes from 3 to 4 and then back to 2, and each step switches only the image at the
    // end of the shown row.
    ui->DecreaseAvailableCount();
    ui->DecreaseAvailableCount();
    EXPECT_EQ(ui->GetAvailableCount(), 2);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, false, false, false, false}));
}

TEST_F(CoinQueueUITest, StepsBeyondEitherEndChangeNothing) {
    // A step down at 0 stays at 0, and a step up at 6, the number of linked images, stays at 6.
    ui->DecreaseAvailableCount();
    EXPECT_EQ(ui->GetAvailableCount(), 0);
    ui->SetAvailableCount(6);
    ui->IncreaseAvailableCount();
    EXPECT_EQ(ui->GetAvailableCount(), 6);
    EXPECT_EQ(Shown(), std::vector<bool>(6, true));
}

}  // namespace
}  // namespace TavrelGame::GameShuvel
