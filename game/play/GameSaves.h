#pragma once
#include <span>

namespace TavrelGame::GameShuvel {

// Every save of a whole-game save, in the order they must run. A new save file
// is one row of the table in GameSaves.cpp.
class GameSaves {
public:
    struct Saver {
        const char* name;
        void (*save)(bool async);
        void (*wait)();  // blocks until its writes are done; none when it writes nothing itself
        // It writes files: it takes its snapshot in the background form, and a save at once
        // writes the batch of them. Others hear how the save was asked for.
        bool writesFiles;
    };
    static std::span<const Saver> Savers();

    // Runs every saver, so every file's snapshot comes from this moment, and
    // has them written as one batch: in the background, or at once when not
    // `async`.
    static void SaveAll(bool async);
};

}  // namespace TavrelGame::GameShuvel
