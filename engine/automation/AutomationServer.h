#pragma once
#include <functional>
#include <map>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class Engine;
class Node;

// The automation protocol: one JSON command in, one JSON answer out. Every
// answer carries "ok"; a bad or unknown command answers ok=false with an
// error and changes nothing. Modules add commands (tap targets, screenshots),
// sections of the "state" answer and facts about nodes.
class AutomationServer {
public:
    using Json = nlohmann::json;
    using Command = std::function<Json(const Json& command)>;

    explicit AutomationServer(Engine& engine);

    // Answers one line of text.
    std::string HandleLine(const std::string& line);
    Json Handle(const Json& command);
    bool QuitRequested() const { return m_quit; }

    // Frames stepped by "step" and "advance" go through here, so that the
    // virtual wall clock moves with them.
    void StepFrame(double dt);
    // Asked before every frame of "step" and "advance": a long command ends
    // early once it answers true (the process was told to stop).
    void SetStopCheck(std::function<bool()> stopping) { m_stopping = std::move(stopping); }

    void SetCommand(const std::string& name, Command command) { m_commands[name] = std::move(command); }

    // Sections of the "state" answer, shared by every server of the process.
    // A section that cannot answer (it throws) reads as null and logs why.
    static void SetStateSection(const std::string& name, std::function<Json()> section);
    static void RemoveStateSection(const std::string& name);
    static Json State();
    // Adds facts to a "node" answer (for example a label's text).
    static void AddNodeDescriber(const std::string& name, std::function<void(Node&, Json&)> describer);
    static Json DescribeNode(Node& node);

    static constexpr double DEFAULT_DT = 1.0 / 60.0;
    // One command blocks the caller for at most this much frame time, and no
    // frame is longer than MAX_DT: ten minutes at 60 frames a second.
    static constexpr double MAX_SECONDS = 600;
    static constexpr long MAX_FRAMES = 36'000;
    static constexpr double MAX_DT = 1;

private:
    Json Step(const Json& c);
    Json Advance(const Json& c);
    Json App(const Json& c);
    Json Clock(const Json& c);
    Json Logs(const Json& c);
    Json NodeInfo(const Json& c);
    Json Click(const Json& c);
    bool Stopping() const;

    Engine& m_engine;
    std::function<bool()> m_stopping;
    std::map<std::string, Command> m_commands;
    bool m_quit = false;
};

// Thrown by command handlers for a bad argument; becomes {"ok":false,"error":...}.
struct AutomationError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace engine
