#pragma once

// SIGINT, SIGTERM and SIGHUP end the game as a quit does, in every mode. The
// handler only notes the signal; the frame loops and the command reader look
// for it, and a reader blocked on its input wakes through WakeFd.
class StopSignal {
public:
    // Installs the handlers; without the wake-up pipe (one log line) a reader
    // blocked on its input only sees the signal with its next line.
    static void Install();
    static bool Raised();
    // "SIGTERM" and the like; empty while no signal came.
    static const char* Name();
    // Readable once a signal came, -1 when there is no pipe.
    static int WakeFd();
};
