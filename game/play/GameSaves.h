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
    };
    static std::span<const Saver> Savers();

    // Runs every saver; when not `async`, then waits for each one's writes.
    static void SaveAll(bool async);
};

}  // namespace TavrelGame::GameShuvel
