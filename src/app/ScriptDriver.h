#pragma once
// Plays the player's part from a script, so the headless client runs a road unattended. A
// script is a JSON object {"name": text, ["account": text,] "steps": [step, ...]}; each step
// is one of
//
//   {"press": callback [, "screen": class]}   fires a control connected to the layout callback
//                                             on the topmost screen that has one visible (with
//                                             all its ancestors) and enabled
//   {"tap": finder [, "screen": class]}       a touch that begins and ends, through the touch
//                                             dispatcher, at the centre of a visible node on
//                                             the topmost screen (of that class) that has one
//   {"hold": finder, "seconds": s [, "screen": class]}
//                                             the same, released after s virtual seconds
//   {"type": field, "text": text [, "screen": class]}   types into a screen's text field
//   {"wait": seconds}                         lets virtual time pass
//   {"expect": "screen", "screen": class}     waits for a node of that class on the running scene
//   {"expect": "request", "cmd": n [, "answered": true] [, "result": r]}
//                                             waits for request n sent to the game server after
//                                             the script began and after the one the last such
//                                             step matched, and for its answer (with that
//                                             result) when asked
//   {"expect": "text", "text": text}          waits for a label, button, toast or dialog showing
//                                             the text
//   {"call": name [, "args": [...]]}          the host calls an entry point of the logic
//   {"dialog": "ok" | "cancel"}               answers the topmost stock dialog
//   {"include": file}                         another script's steps in place (the file named
//                                             relative to the including script's folder)
//
// A finder is {"tag": n}, {"name": node name}, {"class": class [, "index": i]} (the i-th
// visible node of that class in tree order, from 0), {"text": text} (a label, atlas or
// button showing exactly that text) or {"at": [x, y]} (a point of the scene, no screen).
// A tap or hold fails when nothing takes the touch.
//
// Any step may carry "timeout" (virtual seconds, default 60; a hold's own time is not
// counted) and "when" (a class): the step runs only when a node of that class stands on the
// running scene as the step comes up, else it is skipped (an include with all its steps) and
// printed as skipped. Texts may name variables as ${name}; they are filled from the program's
// variables, and the printed step shows the variable's name, never its value.
//
// "account" names the platform account the script logs in with; a script that names none
// takes the account of the scripts it includes, and a road with none at all uses the
// program's sample account. Includes are read when the script is: one that includes itself
// (directly or through another), that cannot be read or that is malformed refuses the whole
// script, as does an unknown step or member.
//
// update() runs once per frame: it performs every step that can be done now and stops at the
// first that must wait. A step that cannot be done in its time, or a call or dialog answer
// that finds nothing to act on, fails the script.

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "host/base/Value.h"
#include "host/engine/Geometry.h"

namespace vek {

// One step of a read script. An include step is followed by the steps it brings in, `span`
// of them (nested includes among them).
struct ScriptStep {
    Value step;
    size_t span = 0;
};

// A script with its includes read in place.
struct Script {
    std::string name;
    std::string account;  // empty: the program's sample account
    std::vector<ScriptStep> steps;
};

class ScriptDriver {
public:
    using Variables = std::map<std::string, std::string>;
    static constexpr double kDefaultTimeout = 60.0;
    // Steps of a script with all its includes, and how deep includes may nest.
    static constexpr size_t kMaxSteps = 1000;
    static constexpr size_t kMaxIncludeDepth = 16;

    enum class Status { Running, Passed, Failed };

    // The script of a file with its includes; none, with `error` set, when it or an include
    // cannot be read or is malformed, or when an include leads back to a script on its way.
    static std::optional<Script> readScript(const std::string& path, std::string& error);
    // The same for a script given as a value, its includes named relative to `folder`.
    static std::optional<Script> load(ValueRef script, const std::string& folder, std::string& error);
    // Empty when `script` is well formed on its own (includes not read); else what is wrong.
    static std::string check(ValueRef script);

    ScriptDriver(Script script, Variables variables, std::ostream& out);
    ~ScriptDriver();
    ScriptDriver(const ScriptDriver&) = delete;
    ScriptDriver& operator=(const ScriptDriver&) = delete;

    // Performs the steps that can be done now; prints each step as it ends.
    void update();
    Status status() const { return status_; }
    size_t stepCount() const { return steps_.size(); }
    // Steps played or skipped so far.
    size_t stepsDone() const { return next_; }
    const std::string& failure() const { return failure_; }
    const std::string& name() const { return name_; }

private:
    enum class Outcome { Done, Wait, Fail };

    Outcome perform(ValueRef step, std::string& note);
    Outcome press(ValueRef step, std::string& note);
    Outcome touch(ValueRef step, std::string& note);
    Outcome type(ValueRef step, std::string& note);
    Outcome expectRequest(ValueRef step, std::string& note);
    Outcome expectText(ValueRef step);
    Outcome call(ValueRef step);
    Outcome dialog(ValueRef step, std::string& note);
    std::string describe(const ScriptStep& step) const;
    std::string fill(const std::string& text) const;
    void finishStep(bool passed, const std::string& note);
    void skipStep(const std::string& note);
    void printStep(const char* outcome, const std::string& note);

    std::string name_;
    std::vector<ScriptStep> steps_;
    Variables variables_;
    std::ostream& out_;
    size_t next_ = 0;
    double stepStart_ = -1.0;
    // Why the current step still waits (shown when it runs out of time).
    std::string waiting_;
    // A hold in progress: where the touch is down and when it is released.
    std::optional<Point> held_;
    double releaseAt_ = 0;
    std::string heldNote_;
    int lastRequestId_ = 0;
    Status status_ = Status::Running;
    std::string failure_;
};

}  // namespace vek
