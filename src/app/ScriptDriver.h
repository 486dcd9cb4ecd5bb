#pragma once
// Plays the player's part from a script, so the headless client runs a road unattended. A
// script is a JSON object {"name": text, "steps": [step, ...]}; each step is one of
//
//   {"press": callback [, "screen": class]}   fires a control connected to the layout callback
//                                             on the topmost screen that has one
//   {"type": field, "text": text [, "screen": class]}   types into a screen's text field
//   {"wait": seconds}                         lets virtual time pass
//   {"expect": "screen", "screen": class}     waits for a node of that class on the running scene
//   {"expect": "request", "cmd": n [, "answered": true] [, "result": r]}
//                                             waits for request n sent to the game server after
//                                             the script began and after the one the last such
//                                             step matched, and for its answer (with that
//                                             result) when asked
//   {"expect": "text", "text": text}          waits for a label, toast or dialog showing the text
//   {"call": name [, "args": [...]]}          the host calls an entry point of the logic
//   {"dialog": "ok" | "cancel"}               answers the topmost stock dialog
//
// Any step may carry "timeout" (virtual seconds, default 60). Texts may name variables as
// ${name}; they are filled from the program's variables, and the printed step shows the
// variable's name, never its value. update() runs once per frame: it performs every step that
// can be done now and stops at the first that must wait. A step that cannot be done in its
// time, or a press or type that finds nothing to act on, fails the script.

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "host/base/Value.h"

namespace vek {

class ScriptDriver {
public:
    using Variables = std::map<std::string, std::string>;
    static constexpr double kDefaultTimeout = 60.0;

    enum class Status { Running, Passed, Failed };

    // The script of a file; none, with `error` set, when it cannot be read or is malformed.
    static std::optional<Value> readScript(const std::string& path, std::string& error);
    // Empty when `script` is well formed; else what is wrong with it.
    static std::string check(ValueRef script);

    ScriptDriver(Value script, Variables variables, std::ostream& out);

    // Performs the steps that can be done now; prints each step as it ends.
    void update();
    Status status() const { return status_; }
    size_t stepCount() const { return steps_.size(); }
    size_t stepsDone() const { return next_; }
    const std::string& failure() const { return failure_; }
    const std::string& name() const { return name_; }

private:
    enum class Outcome { Done, Wait, Fail };

    Outcome perform(ValueRef step, std::string& note);
    Outcome press(ValueRef step, std::string& note);
    Outcome type(ValueRef step, std::string& note);
    Outcome expectScreen(ValueRef step);
    Outcome expectRequest(ValueRef step, std::string& note);
    Outcome expectText(ValueRef step);
    Outcome call(ValueRef step);
    Outcome dialog(ValueRef step, std::string& note);
    std::string describe(ValueRef step) const;
    std::string fill(const std::string& text) const;
    void finishStep(bool passed, const std::string& note);

    std::string name_;
    std::vector<Value> steps_;
    Variables variables_;
    std::ostream& out_;
    size_t next_ = 0;
    double stepStart_ = -1.0;
    int lastRequestId_ = 0;
    Status status_ = Status::Running;
    std::string failure_;
};

}  // namespace vek
