/*
 * Answers JSON commands that drive and inspect a running engine: stepping frames, posting input,
 * moving the wall clock, and reading logs, nodes and state. A line is parsed, its "cmd" is looked
 * up in the table filled by the constructor, and the handler's result goes back as an object with
 * an "ok" flag. Handlers throw AutomationError for bad arguments, and the dispatcher turns that
 * into an answer. State sections and node describers sit in registries shared by the process, so
 * other code can extend the answers without holding a server.
 */
#include "engine/automation/AutomationServer.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/log/Log.h"
#include "engine/platform/Input.h"
#include "engine/platform/WallClock.h"

namespace engine {

using Json = nlohmann::json;

namespace {

// Built on the first call, so sections can be registered even while other source files' statics
// are still being initialised. The map also fixes the order in which State runs them: by name.
std::map<std::string, std::function<Json()>>& Sections() {
    static std::map<std::string, std::function<Json()>> sections;
    return sections;
}

std::map<std::string, std::function<void(Node&, Json&)>>& Describers() {
    static std::map<std::string, std::function<void(Node&, Json&)>> describers;
    return describers;
}

// Both bounds are inclusive, and a missing key gives `fallback` without a range check. The key is
// tested with contains first because operator[] on a const object must not be used with a missing
// key.
double NumberArg(const Json& c, const char* key, double fallback, double lo, double hi) {
    if (!c.contains(key)) return fallback;
    const Json& v = c[key];
    if (!v.is_number()) throw AutomationError(Str("\"", key, "\" must be a number"));
    double d = v.get<double>();
    if (!std::isfinite(d) || d < lo || d > hi)
        throw AutomationError(Str("\"", key, "\" must be from ", lo, " to ", hi));
    return d;
}

// No "frames" means one frame, and 0 is accepted and steps nothing. JSON numbers are read as
// doubles here, so 2.0 passes and 2.5 is refused.
long FramesArg(const Json& c) {
    double frames = NumberArg(c, "frames", 1, 0, static_cast<double>(AutomationServer::MAX_FRAMES));
    if (frames != std::floor(frames)) throw AutomationError("\"frames\" must be a whole number");
    return static_cast<long>(frames);
}

// Zero itself must be refused, which the inclusive bounds of NumberArg cannot express.
double DtArg(const Json& c) {
    if (!c.contains("dt")) return AutomationServer::DEFAULT_DT;
    if (!c["dt"].is_number()) throw AutomationError("\"dt\" must be a number");
    double dt = c["dt"].get<double>();
    if (!(dt > 0 && dt <= AutomationServer::MAX_DT))  // NaN fails too
        throw AutomationError(Str("\"dt\" must be more than 0 and at most ", AutomationServer::MAX_DT, " s"));
    return dt;
}

// The result points into the command, so it is valid only as long as the command is.
const std::string& StringArg(const Json& c, const char* key) {
    if (!c.contains(key) || !c[key].is_string()) throw AutomationError(Str("\"", key, "\" must be a string"));
    return c[key].get_ref<const std::string&>();
}

// `answer` must be an object or null, as the library throws when a string key is set on an array
// or a plain value. An "ok" already in it is overwritten.
Json Ok(Json answer = Json::object()) {
    answer["ok"] = true;
    return answer;
}

}  // namespace

// Handlers that capture `this` stay bound to this server, so the table must not outlive it or be
// handed to another one.
AutomationServer::AutomationServer(Engine& engine) : m_engine(engine) {
    m_commands["step"] = [this](const Json& c) { return Step(c); };
    m_commands["advance"] = [this](const Json& c) { return Advance(c); };
    m_commands["app"] = [this](const Json& c) { return App(c); };
    m_commands["clock"] = [this](const Json& c) { return Clock(c); };
    m_commands["logs"] = [this](const Json& c) { return Logs(c); };
    m_commands["node"] = [this](const Json& c) { return NodeInfo(c); };
    m_commands["click"] = [this](const Json& c) { return Click(c); };
    m_commands["state"] = [](const Json&) { return Ok(State()); };
    m_commands["quit"] = [this](const Json&) {
        m_quit = true;
        m_engine.SendApplicationQuit();
        return Ok();
    };
    m_commands["tap"] = [](const Json& c) {
        if (!c.contains("screen") || !c["screen"].is_array() || c["screen"].size() != 2 ||
            !c["screen"][0].is_number() || !c["screen"][1].is_number())
            throw AutomationError("\"screen\" must be [x, y]");
        Input::PostTap({c["screen"][0].get<float>(), c["screen"][1].get<float>()});
        return Ok();
    };
    m_commands["key"] = [](const Json& c) {
        const std::string& name = StringArg(c, "name");
        if (name != "back") throw AutomationError(Str("unknown key \"", name, "\""));
        Input::PostBackKey();
        return Ok();
    };
}

// The engine steps first, so code running inside the frame reads the wall clock before this
// frame's `dt` is added.
void AutomationServer::StepFrame(double dt) {
    m_engine.Step(dt);
    WallClock::AdvanceVirtual(dt);
}

std::string AutomationServer::HandleLine(const std::string& line) {
    // The last argument turns exceptions off: bad input comes back as a discarded value, tested
    // next.
    Json command = Json::parse(line, nullptr, false);
    if (command.is_discarded()) return Json{{"ok", false}, {"error", "malformed JSON"}}.dump();
    // Names and log messages may hold invalid UTF-8, on which a plain dump would throw, outside
    // the try block of Handle. Here the bad bytes are replaced instead.
    return Handle(command).dump(-1, ' ', false, Json::error_handler_t::replace);
}

Json AutomationServer::Handle(const Json& command) {
    if (!command.is_object() || !command.contains("cmd") || !command["cmd"].is_string())
        return {{"ok", false}, {"error", "a command is an object with a \"cmd\" string"}};
    const std::string& name = command["cmd"].get_ref<const std::string&>();
    auto it = m_commands.find(name);
    if (it == m_commands.end()) return {{"ok", false}, {"error", Str("unknown command \"", name, "\"")}};
    try {
        Json answer = it->second(command);
        // The "ok" flag needs an object to sit in, so a handler's bare [1, 2] goes out as
        // {"value": [1, 2], "ok": true}.
        if (!answer.is_object()) answer = Json{{"value", answer}};
        // A handler that reports its own failure, as Step does when stopped early, keeps its
        // false.
        if (!answer.contains("ok")) answer["ok"] = true;
        return answer;
    } catch (const AutomationError& e) {
        // These messages are worded for the client and go out as they are; other exceptions get
        // the command's name in front.
        return {{"ok", false}, {"error", e.what()}};
    } catch (const std::exception& e) {
        return {{"ok", false}, {"error", Str(name, " failed: ", e.what())}};
    }
}

// The callback is optional; when it is empty, the engine alone decides.
bool AutomationServer::Stopping() const {
    return m_engine.QuitRequested() || (m_stopping && m_stopping());
}

Json AutomationServer::Step(const Json& c) {
    long frames = FramesArg(c);
    double dt = DtArg(c);
    // Frame count and length can each be in range while their product is not. The check comes
    // before the first frame, so a refused command leaves the game where it was; the small slack
    // forgives rounding in the product.
    if (frames * dt > MAX_SECONDS + 1e-9)
        throw AutomationError(Str(frames, " frames of ", dt, " s are ", frames * dt,
                                  " s: one command steps at most ", MAX_SECONDS, " s"));
    long done = 0;
    // Asked before each frame and not after the last: a quit raised during the final frame still
    // counts as a complete step.
    for (; done < frames && !Stopping(); ++done)
        StepFrame(dt);
    if (done < frames)
        return {{"ok", false},
                {"error", Str("stopped after ", done, " of ", frames, " frames: the game is quitting")},
                {"frame", m_engine.GetTime().frameCount}};
    return Ok({{"frame", m_engine.GetTime().frameCount}});
}

Json AutomationServer::Advance(const Json& c) {
    double seconds = NumberArg(c, "seconds", 0, 0, MAX_SECONDS);
    // Whole frames of the default length, then one shorter frame for what is left.
    double left = seconds;
    // Repeated subtraction leaves rounding dust, and without the tolerance that dust would cost an
    // extra, almost empty frame. If the default were 0.02 s, 0.05 s would run as 0.02, 0.02 and
    // 0.01.
    while (left > 1e-9 && !Stopping()) {
        // A remainder a hair under the default length is rounding too and gets a full frame, so
        // `left` may end slightly below zero.
        double dt = left >= DEFAULT_DT - 1e-9 ? DEFAULT_DT : left;
        StepFrame(dt);
        left -= dt;
    }
    if (left > 1e-9)
        return {{"ok", false},
                {"error", Str("stopped with ", left, " of ", seconds, " s left: the game is quitting")},
                {"frame", m_engine.GetTime().frameCount},
                {"time", m_engine.GetTime().time}};
    return Ok({{"frame", m_engine.GetTime().frameCount}, {"time", m_engine.GetTime().time}});
}

Json AutomationServer::App(const Json& c) {
    const std::string& event = StringArg(c, "event");
    if (event == "pause")
        m_engine.SendApplicationPause(true);
    else if (event == "resume")
        m_engine.SendApplicationPause(false);
    else if (event == "focus")
        m_engine.SendApplicationFocus(true);
    else if (event == "blur")
        m_engine.SendApplicationFocus(false);
    else if (event == "quit") {
        m_engine.SendApplicationQuit();
        m_quit = true;
    } else
        throw AutomationError(Str("unknown app event \"", event, "\""));
    return Ok();
}

// "set" is applied before "advance", so one command can do both: 04:59:00 advanced by 60 reads
// 05:00:00. With neither key the command only reads the clock.
Json AutomationServer::Clock(const Json& c) {
    if (c.contains("set")) {
        int64_t micros = 0;
        if (!c["set"].is_string() || !WallClock::ParseLocal(c["set"].get<std::string>(), micros))
            throw AutomationError("\"set\" must be a local time like 2026-12-23T04:59:00");
        WallClock::SetVirtual(micros);
    }
    if (c.contains("advance")) {
        double s = NumberArg(c, "advance", 0, -1e10, 1e10);
        // A real clock is first pinned to the present moment, so the advance counts from now.
        // Negative seconds move it back.
        if (!WallClock::IsVirtual()) WallClock::SetVirtual(WallClock::NowUtcMicros());
        WallClock::AdvanceVirtual(s);
    }
    int64_t now = WallClock::NowUtcMicros();
    return Ok(
        {{"local", WallClock::FormatLocal(now)}, {"utcMicros", now}, {"virtual", WallClock::IsVirtual()}});
}

Json AutomationServer::Logs(const Json& c) {
    // The upper limit stays below 2^53, up to which a double holds every whole number exactly; a
    // fraction is cut off by the cast below. The count sent as "next" can serve as "since" in the
    // following call.
    double since = NumberArg(c, "since", 0, 0, 1e15);
    Json entries = Json::array();
    auto list = Log::Memory().Entries(static_cast<size_t>(since));
    for (const LogEntry& e : list)
        entries.push_back({{"level", LogLevelName(e.level)}, {"message", e.message}});
    return Ok({{"entries", entries}, {"next", Log::Memory().Count()}});
}

Json AutomationServer::NodeInfo(const Json& c) {
    const std::string& path = StringArg(c, "path");
    Node* node = m_engine.Scenes().FindNode(path);
    if (!node) throw AutomationError(Str("no node at \"", path, "\""));
    return Ok(DescribeNode(*node));
}

// An inactive node is refused before any message is sent. A zero from SendMessage is taken to mean
// that nothing on the node handled the click, so the client gets an error and not a silent
// success.
Json AutomationServer::Click(const Json& c) {
    const std::string& path = StringArg(c, "path");
    Node* node = m_engine.Scenes().FindNode(path);
    if (!node) throw AutomationError(Str("no node at \"", path, "\""));
    if (!node->ActiveInHierarchy()) throw AutomationError(Str("node \"", path, "\" is inactive"));
    // The UI toolkit answers to the "Click" message; the click arrives as a pointer would.
    if (node->SendMessage("AutomationClick") == 0)
        throw AutomationError(Str("node \"", path, "\" takes no clicks"));
    return Ok();
}

// Registering a name again replaces its section. The function is kept until then or until
// RemoveStateSection, so whatever it captures must live that long.
void AutomationServer::SetStateSection(const std::string& name, std::function<Json()> section) {
    Sections()[name] = std::move(section);
}

void AutomationServer::RemoveStateSection(const std::string& name) {
    Sections().erase(name);
}

// Works without an engine too; the answer then holds just the registered sections. These are
// written last, so a section named like a built-in key, such as "time", replaces it.
Json AutomationServer::State() {
    Json state = Json::object();
    if (Engine* e = Engine::Current()) {
        const TimeState& t = e->GetTime();
        state["frame"] = t.frameCount;
        state["time"] = {{"time", t.time},
                         {"unscaledTime", t.unscaledTime},
                         {"realtimeSinceStartup", t.realtimeSinceStartup},
                         {"deltaTime", t.deltaTime},
                         {"fixedDeltaTime", t.fixedDeltaTime}};
        state["timeScale"] = t.timeScale;
        Json scenes = Json::array();
        for (size_t i = 0; i < e->Scenes().SceneCount(); ++i)
            scenes.push_back(e->Scenes().GetSceneAt(i)->GetName());
        state["scenes"] = scenes;
    }
    // A section that cannot answer yet must not spoil the rest of the answer.
    for (auto& [name, section] : Sections()) {
        try {
            Json value = section();
            // A discarded value would not serialise as valid JSON, so it becomes null.
            state[name] = value.is_discarded() ? Json(nullptr) : std::move(value);
        } catch (const std::exception& ex) {
            Log::Warning(Str("automation: the state section \"", name, "\" failed: ", ex.what()));
            // The key stays with a null, so a client can tell a failed section from one that was
            // never registered.
            state[name] = nullptr;
        }
    }
    return state;
}

// As with state sections, a repeated name replaces the earlier describer, and what the function
// captures must outlive its registration.
void AutomationServer::AddNodeDescriber(const std::string& name,
                                        std::function<void(Node&, Json&)> describer) {
    Describers()[name] = std::move(describer);
}

Json AutomationServer::DescribeNode(Node& node) {
    Json components = Json::array();
    for (size_t i = 0; i < node.GetComponentCount(); ++i) {
        Component* comp = node.GetComponentAt(i);
        components.push_back({{"type", comp->TypeName()}, {"enabled", comp->IsEnabled()}});
    }
    Json children = Json::array();
    for (size_t i = 0; i < node.GetChildCount(); ++i)
        children.push_back(node.GetChild(i)->GetName());
    Vector3 p = node.GetPosition();
    Json info = {{"name", node.GetName()},          {"path", node.GetPath()},
                 {"activeSelf", node.ActiveSelf()}, {"activeInHierarchy", node.ActiveInHierarchy()},
                 {"layer", node.GetLayer()},        {"position", {{"x", p.x}, {"y", p.y}, {"z", p.z}}},
                 {"components", components},        {"children", children}};
    // Describers run last and get the finished object by reference, so they can add keys or change
    // those above. Unlike in State, an exception is not caught here: within a "node" command it
    // reaches Handle and fails the whole answer.
    for (auto& [name, describer] : Describers())
        describer(node, info);
    return info;
}

}  // namespace engine
