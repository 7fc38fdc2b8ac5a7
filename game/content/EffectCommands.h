#pragma once

namespace engine {
class AutomationServer;
}

namespace TavrelGame::GameShuvel {

// A test tool of the automation protocol that queues board work as the game's
// bonuses would; give one of:
//   {"cmd":"queue","earthquake":LEVEL}: an earthquake of LEVEL (1 to 3) from the blast's start point;
//   {"cmd":"queue","drop":KIND}: a drop task: "GiantGoldCoin", "RandomPrize", "BonusBox", or the catalogue
//     name of a coin ("WallCoin"), dropped anywhere in the output region;
//   {"cmd":"queue","convert":COIN}: a random gold coin on the table turned into COIN ("SilverCoin");
//   {"cmd":"queue","effect":KIND}: a bonus: "CoinShower", "SilverBurst" or "Gift";
//   {"cmd":"queue","place":COIN}: not queued: COIN let fall at once just past the front edge, so that it
//     is collected and pays what collecting it pays (the answer's "instance" tells it apart).
// The answer names the queued task ("queued").
class EffectCommands {
public:
    static void Register(engine::AutomationServer& server);
};

}  // namespace TavrelGame::GameShuvel
