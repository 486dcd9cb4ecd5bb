#pragma once
// Rules of role creation: body, head and colour choices with their wraps, the head number
// sent to the server, the texts the screen shows, and the name check before a create.

#include <string>

namespace vek {

inline constexpr int INITCLOTH = 1501;
inline constexpr int INITHAIR = 1401;
inline constexpr int TOTALHEAD = 9;
inline constexpr int HEADBOYUP = 95;
inline constexpr int HEADGIRLDOWN = 92;
inline constexpr int kBodyOne = 1;
inline constexpr int kBodyTwo = 101;

// Body 1 counts down from 92 (head 1) to 84; body 101 counts up from 95 to 103.
int headNumber(int body, int head);
std::string headFrame(int body, int head);  // "head<number>.png"

int otherBody(int body);
std::string bodyText(int body);  // "男" for body 1, "女" for body 101
// "sex" of the random-name request: 1 for body 1, 0 for body 101.
int randomNameSex(int body);

// Left steps 1 → 9, right steps 9 → 1.
int headLeft(int head);
int headRight(int head);
std::string headText(int head);  // "头像" + head

// The starting colour from a random whole number 0 to 4: 2, 4, 6, 8 or 10.
int initialColour(int random0to4);
// Left: −2, and 0 or less becomes 12. Right: +2, and 12 or more becomes 0.
int colourLeft(int colour);
int colourRight(int colour);
std::string colourText(int colour);  // half the colour value

// "identify" carries the subscriber id on channels 1 and 2, the device id elsewhere.
bool identifyUsesSubscriberId(int channel);
// The back button hands over to the SDK's user centre on channels 1, 2, 101 and 102.
bool backGoesToUserCenter(int channel);

// Empty when the name may be sent; otherwise the toast to show. `forbiddenWord` is what the
// host's word check found ("" for none).
std::string nameRejection(const std::string& name, const std::string& forbiddenWord, const std::string& emptyNameText);

}  // namespace vek
