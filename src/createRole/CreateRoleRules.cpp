/*
 * Stateless functions that turn a choice into its next value, its text or its number for the
 * server. The step functions wrap at the ends but do not check their input, so callers pass on
 * values that came from these same rules.
 */
#include "createRole/CreateRoleRules.h"

#include "core/VekDefine.h"

namespace vek {

int headNumber(int body, int head) {
    // With head 3, body 1 gives 92 + 1 - 3 = 90 and body 101 gives 95 - 1 + 3 = 97.
    return body == kBodyTwo ? HEADBOYUP - 1 + head : HEADGIRLDOWN + 1 - head;
}

std::string headFrame(int body, int head) { return "head" + std::to_string(headNumber(body, head)) + ".png"; }

int otherBody(int body) { return body == kBodyOne ? kBodyTwo : kBodyOne; }

std::string bodyText(int body) { return body == kBodyTwo ? "女" : "男"; }

int randomNameSex(int body) { return body == kBodyOne ? 1 : 0; }

int headLeft(int head) { return head <= 1 ? TOTALHEAD : head - 1; }

int headRight(int head) { return head >= TOTALHEAD ? 1 : head + 1; }

std::string headText(int head) { return "头像" + std::to_string(head); }

int initialColour(int random0to4) { return (random0to4 + 1) * 2; }

int colourLeft(int colour) {
    const int next = colour - 2;
    return next <= 0 ? 12 : next;
}

int colourRight(int colour) {
    const int next = colour + 2;
    return next >= 12 ? 0 : next;
}

std::string colourText(int colour) { return std::to_string(colour / 2); }

bool identifyUsesSubscriberId(int channel) { return channel == QD_ADRD_SELF || channel == QD_ADRD_SDK; }

bool backGoesToUserCenter(int channel) {
    return channel == QD_ADRD_SELF || channel == QD_ADRD_SDK || channel == QD_IOS_SELF || channel == QD_IOS_SDK;
}

std::string nameRejection(const std::string& name, const std::string& forbiddenWord, const std::string& emptyNameText) {
    // Emptiness is tested first, so an empty name gets its own text whatever the word check
    // returned.
    if (name.empty()) return emptyNameText;
    if (!forbiddenWord.empty()) return "含有非法字符：" + forbiddenWord;
    return "";
}

}  // namespace vek
