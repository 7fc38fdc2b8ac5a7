// The puzzle episodes the game ships: every piece an episode names can be
// made from the catalogue and shows its own episode's picture, and no piece
// belongs to two episodes.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/render/MeshRenderer.h"
#include "game/content/PuzzleEpisodes.h"
#include "game/content/items/BoardItemLooks.h"
#include "game/features/PuzzleEpisodeData.h"
#include "game/machine/PuzzleItem.h"
#include "tests/game/machine/BoardScene.h"

namespace {

using namespace TavrelGame::GameShuvel;

// Walks the shipped episodes and the table of their looks side by side, so entry e of one has to
// describe entry e of the other. Names of pieces and pictures gather in two sets that outlive the
// single episode, which is how a repeat in a later one is noticed.
class PuzzleEpisodesTest : public board_test::BoardScene {};

TEST_F(PuzzleEpisodesTest, EveryPieceOfEveryEpisodeIsABoardItemShowingItsEpisodesPicture) {
    auto episodes = PuzzleEpisodes::LoadAll();
    const auto& looks = PuzzleEpisodes::Looks();
    // Fatal, because the loop indexes looks with a position bounded only by the number of
    // episodes.
    ASSERT_EQ(episodes.size(), looks.size());
    ASSERT_GE(episodes.size(), 3u);
    std::set<std::string> pieces, pictures;
    for (size_t e = 0; e < episodes.size(); ++e) {
        const PuzzleEpisodeData& data = *episodes[e];
        EXPECT_EQ(data.m_episodeName, looks[e].episodeName) << "in play order";
        EXPECT_EQ(data.m_items.size(), static_cast<size_t>(PuzzleEpisodeData::DEFAULT_PIECE_COUNT));
        auto picture = Content::BoardItemLooks::PuzzlePicture(looks[e].picture);
        EXPECT_TRUE(pictures.insert(picture->GetName()).second) << "a picture of its own";
        for (const std::string& name : data.m_items) {
            // insert reports false for a name already held, so a piece listed twice within one
            // episode fails here too.
            EXPECT_TRUE(pieces.insert(name).second) << name << " is in two episodes";
            auto* piece = Create<PuzzleItem>(name);
            ASSERT_NE(piece, nullptr) << name;
            EXPECT_EQ(piece->m_itemGroup(), GameItemGroup::Puzzle) << name;
            auto* renderer = piece->GetNode()->GetComponent<engine::MeshRenderer>();
            ASSERT_NE(renderer, nullptr) << name;
            // This compares the texture handles, not their pixels: an equal copy of the picture
            // under another handle would fail.
            EXPECT_EQ(renderer->GetSharedMaterial()->GetMainTexture(), picture) << name;
            itemManager->DestroyGameItem(piece);
        }
    }
}

}  // namespace
