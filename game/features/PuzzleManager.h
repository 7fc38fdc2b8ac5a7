#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/features/PuzzleEpisode.h"
#include "game/features/PuzzleEpisodeData.h"

namespace TavrelGame::GameShuvel {

// The puzzle episodes in play order and the one being collected. Completion
// is kept in the settings store under "Unlock_" + the episode's name.
class PuzzleManager : public engine::Component {
public:
    static constexpr const char* UNLOCK_PREFIX = "Unlock_";

    static PuzzleManager* Instance() { return s_instance.Get(); }

    // Set with the scene: every episode, in play order.
    std::vector<std::shared_ptr<const PuzzleEpisodeData>> _allEpisodes;

    // The first episode of that name (exact), or none.
    std::shared_ptr<const PuzzleEpisodeData> GetEpisodeDataByName(const std::string& name) const;
    void OnCollectPuzzleItem(const std::string& name);
    // Marks the target complete, saves the settings and makes the next incomplete episode the target.
    void CompleteEpisodeAndUnlockNext();

    // None until the settings and the player are loaded, and once every episode is complete.
    PuzzleEpisode* m_curTargetEpisode() const { return m_target.get(); }
    const std::vector<std::shared_ptr<const PuzzleEpisodeData>>& m_lockedEpisode() const {
        return _lockedEpisode;
    }
    bool m_isLoaded() const { return m_loaded; }
    // True when the settings store says the episode is complete.
    static bool IsEpisodeComplete(const std::string& episodeName);
    static std::string UnlockKey(const std::string& episodeName) { return UNLOCK_PREFIX + episodeName; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine LoadWhenReady();
    void Load();
    // Takes the episode as the target; one whose pieces are all held already is
    // complete (its mark was lost with a settings file), so the next is taken.
    void Target(std::shared_ptr<const PuzzleEpisodeData> episode);
    void MarkComplete(const PuzzleEpisodeData& episode);

    std::vector<std::shared_ptr<const PuzzleEpisodeData>> _lockedEpisode;
    std::shared_ptr<PuzzleEpisode> m_target;
    bool m_loaded = false;
    static inline engine::Ref<PuzzleManager> s_instance;
};

}  // namespace TavrelGame::GameShuvel
