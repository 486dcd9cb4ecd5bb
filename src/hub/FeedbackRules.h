#pragma once
// The feedback request to the management web service: its address, its form body with the
// digest ticket, and how its reply reads.

#include <string>
#include <vector>

#include "host/services/http/UrlEncoding.h"

namespace vek {

inline constexpr const char* kFeedbackPath = "/api/feedback.php";
inline constexpr const char* kTextFeedbackSent = "发送成功，感谢您的支持";
inline constexpr const char* kTextFeedbackFailed = "发送失败，请稍后再试";

struct FeedbackInput {
    std::string serverId;      // m_serverId
    std::string platUserName;  // m_game_plat_name
    std::string userName;      // the role name in UTF-8
    std::string title;         // "bug", "Complain" or "Advise"
    std::string content;       // the typed text, unchanged
    long long time = 0;        // Unix seconds, read once per send
};

// MD5 hex of the platform account name, the time as decimal text and the salt, in that order.
std::string feedbackTicket(const std::string& platUserName, long long time, const std::string& salt);

// The form fields in the order the service reads them ("contact" is always empty).
std::vector<FormField> feedbackFields(const FeedbackInput& input, const std::string& salt);

// A reply is a success when the transfer succeeded and the text carries no failing code: a JSON
// object whose "code" is below 0 or whose "result" is not 0 reports a failure.
bool feedbackSucceeded(bool transferOk, const std::string& text);

}  // namespace vek
