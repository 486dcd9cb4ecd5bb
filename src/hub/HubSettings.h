#pragma once
// What the hub is told by the installation: rt().get<HubSettings>(). The feedback salt is a
// secret shared with the management service; it comes from the environment
// (VEK_FEEDBACK_SALT) or from the program, never from the repository, and is never logged.

#include <string>

namespace vek {

struct HubSettings {
    std::string feedbackSalt;
    // The missing salt is logged once per run; the feedback button then only says it failed.
    bool saltMissingLogged = false;
    // The label font of the labels the hub makes itself.
    std::string labelFont = "fonts/label.ttf";
};

}  // namespace vek
