#pragma once
// Small host helpers the logic calls: layout loading, text conversion, value copies, random
// numbers from the runtime's seeded generator, and time.

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "host/base/Object.h"
#include "host/base/Value.h"

namespace vek {

class AnimationManager;
class Node;

class UtilTools {
public:
    // The node tree of a layout file, its timelines kept by the root; null (the reader logs
    // why) when the file cannot be read.
    static Ref<Node> loadCCBIFromFile(const std::string& path);
    // The timeline manager of an animated layer, or of a layout root (or of the layout root
    // that is a direct child of `node`); null when there is none.
    static Ref<AnimationManager> getAnimationManager(const Node& node);

    // Server text (GB2312) to UTF-8 and back; see host/services/text.
    static std::string GB2312ToUTF8(std::string_view text);
    static std::string UTF8ToGB2312(std::string_view text);

    // A copy of a value that the caller owns.
    static Value ValueConvert(ValueRef value) { return value.copy(); }

    // A whole number from 0 to n - 1 (0 when n < 1).
    static int getRandom(int n);
    // A whole number from low to high - 1 (low when high <= low).
    static int getRandom(int low, int high);
    // Restarts the runtime's generator; every runtime starts with seed 1.
    static void seedRandom(std::uint32_t seed);

    // The director's virtual clock in seconds.
    static double getNow();
    // A server time text "YYYY-MM-DD HH:MM:SS" (UTC) in seconds since 1970, comparable with
    // getServerTime of VekMgr; 0 for an empty or malformed text.
    static long long getTimeFromString(std::string_view text);

    std::mt19937& generator() { return generator_; }

private:
    std::mt19937 generator_{1u};
};

}  // namespace vek
