/*
 * Builds the signed form of a feedback report and judges the reply to it. feedbackFields puts the
 * ticket from feedbackTicket beside the very values it was made from.
 */
#include "hub/FeedbackRules.h"

#include "host/base/Value.h"
#include "host/services/crypto/Md5.h"

namespace vek {

std::string feedbackTicket(const std::string& platUserName, long long time, const std::string& salt) {
    return md5Hex(platUserName + std::to_string(time) + salt);
}

std::vector<FormField> feedbackFields(const FeedbackInput& input, const std::string& salt) {
    const std::string time = std::to_string(input.time);
    // The "time" field and the ticket must come from the same input.time, or the digest would not
    // match the form.
    return {
        {"ac", "submit"},
        {"s_id", input.serverId},
        {"plat_user_name", input.platUserName},
        {"user_name", input.userName},
        {"title", input.title},
        {"content", input.content},
        {"contact", ""},
        {"time", time},
        {"ticket", feedbackTicket(input.platUserName, input.time, salt)},
    };
}

bool feedbackSucceeded(bool transferOk, const std::string& text) {
    if (!transferOk) return false;
    Value reply;
    // Text that is not a JSON object counts as success once the transfer worked; so does an object
    // with neither "code" nor "result".
    if (!Value::parse(text, reply) || !reply.isObject()) return true;
    if (reply.has("code") && reply["code"].asInt(0) < 0) return false;
    if (reply.has("result") && reply["result"].asInt(0) != 0) return false;
    return true;
}

}  // namespace vek
