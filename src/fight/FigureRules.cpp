/*
 * Turns plain numbers and names into the choices a fighter figure needs, without touching any
 * node. The functions keep no state: timing, floating numbers, move status, geometry and layout
 * paths each follow from the arguments alone. Layout paths depend on the body class, so the paths
 * for an outfit and for the parts read ahead both go through bodyClass.
 */
#include "fight/FigureRules.h"

#include <cstdio>
#include <cstdlib>


namespace vek {

namespace {
constexpr double kNoTime = 999999.0;

std::string numberText(const char* prefix, long long n) {
    char text[32];
    std::snprintf(text, sizeof text, "%s%lld", prefix, n);
    return text;
}

std::string format2(const char* pattern, int a, int b) {
    char text[160];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}
}  // namespace

QueueDecision decideQueueHead(bool empty, double headTime, double clockNow) {
    if (empty) return {QueueHead::Empty, 0.0};
    // The marker is compared exactly, which works because 999999 has an exact double value. It is
    // tested before the subtraction, or the head would be given a very long wait instead of being
    // held.
    if (headTime == kNoTime) return {QueueHead::Hold, 0.0};
    const double wait = headTime - clockNow;
    if (wait <= 0) return {QueueHead::PlayNow, 0.0};
    // A head at 5.0 with the clock at 3.5 waits 1.5 seconds; one whose time has come or passed
    // plays now.
    return {QueueHead::Wait, wait};
}

std::vector<FloatNumber> floatNumbersFor(int kind, int f, int f2) {
    // Widened first: the amount's sign goes even for the smallest int.
    const long long a = std::llabs(static_cast<long long>(f));
    const long long a2 = std::llabs(static_cast<long long>(f2));
    switch (kind) {
        case 0:
            // Kind 0 drops a zero amount, while the other kinds still show "0" or "+0".
            if (a == 0) return {};
            return {{numberText("", a), "common/txt_num5.png", 26, 40, 43, false, false}};
        case 1: return {{numberText("", a), "common/txt_num8.png", 47, 68, 48, false, false}};
        case 2: return {{numberText("+", a), "common/txt_num7.png", 26, 40, 43, false, false}};
        case 3: return {{numberText("+", a), "common/txt_num6.png", 26, 40, 43, false, false}};
        case 4:
            return {{numberText("+", a), "common/txt_num6.png", 26, 40, 43, false, false},
                    {numberText("+", a2), "common/txt_num6.png", 26, 40, 43, false, true}};
        case 5: return {{numberText("", a), "common/txt_num4.png", 18, 24, 33, true, false}};
        default: return {};
    }
}

std::string hitTextFrame(int floatText) {
    switch (floatText) {
        case 1: return "text_miss.png";
        case 2: return "text_zhaojia.png";
        case 3: return "text_baoji.png";
        default: return "";
    }
}

int statusAfterMove(const std::string& animation) {
    return (animation == "dj002" || animation == "dj003") ? vek_status_role_wait : vek_status_role_fight;
}

// Types 1 and 6 draw above a figure at z-order 0.
int zOrderForMoveType(int type) { return (type == 1 || type == 6) ? 1 : 0; }

// Bits count from 0: mask 6 shows bits 1 and 2 but not bit 0.
bool effectChildShown(int mask, int bit) { return (mask & (1 << bit)) != 0; }

FigurePoint bodyPoint(const BodyPointInput& in) {
    const double s = in.scaleX;
    // Only x is scaled by s; y is a plain sum. With s 0.5, mX 10, bX 4, bWidth 20 and bScaleX 1, x
    // is 5 + 2 + 5 = 12. A negative s mirrors x.
    return {in.mX * s + in.bX * s + (in.bWidth / 2.0) * s * in.bScaleX, in.mY + in.bY};
}

// Body id 99 gives 1 and 100 gives 101.
int bodyClass(int bodyId) { return bodyId < 100 ? 1 : 101; }

std::string fightClothLayout(int bodyId) {
    char text[160];
    std::snprintf(text, sizeof text, "lou/%s_role_%d/%s_role_cloth_%d.ccbi", "fight", bodyClass(bodyId), "fight", 3000);
    return text;
}

std::vector<std::string> preloadLayouts(PartKind kind, int bodyId, int imageId) {
    // An image id of 0 or below names no part, so nothing is read ahead.
    if (imageId <= 0) return {};
    const int cls = bodyClass(bodyId);
    switch (kind) {
        case PartKind::Hair: return {format2("lou/fight_role_%d/fight_role_hair_%d.ccbi", cls, imageId)};
        case PartKind::Clothes: return {format2("lou/scene_role_%d/scene_role_cloth_%d.ccbi", cls, imageId)};
        case PartKind::Weapon:
            // A weapon has two layouts, back and front, so both paths are returned.
            return {format2("lou/fight_role_%d/fight_role_weapon_back_%d.ccbi", cls, imageId),
                    format2("lou/fight_role_%d/fight_role_weapon_front_%d.ccbi", cls, imageId)};
    }
    return {};
}

}  // namespace vek
