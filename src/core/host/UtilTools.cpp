/*
 * Gathers stateless helpers around one piece of state, the random generator held by the runtime's
 * UtilTools instance. Layout loading and text conversion pass through to their services, while the
 * time helpers read the manager's clock or turn a date text into seconds. The static random
 * functions all draw from the shared generator, so the order of calls decides the numbers that
 * each caller gets.
 */
#include "core/host/UtilTools.h"

#include <cstdio>

#include "core/host/VekMgr.h"
#include "core/host/WidgetKinds.h"
#include "host/base/Runtime.h"
#include "host/engine/Node.h"
#include "host/layout/AnimationManager.h"
#include "host/layout/LayoutReader.h"
#include "host/ui/VekDialogWithAnimationLayer.h"
#include "host/ui/VekUiWithAnimationLayer.h"
#include "host/services/text/TextConversion.h"

namespace vek {

namespace {
// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
long long daysFromCivil(long long y, unsigned m, unsigned d) {
    // Counts years from March, so the leap day falls at the end of a year and needs no special
    // case.
    y -= m <= 2 ? 1 : 0;
    // Rounds down for negative years as well, which keeps yoe within 0 to 399.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01, era is 4 and doe 135080, so 584388 + 135080 - 719468 gives 0.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}
}  // namespace

Ref<Node> UtilTools::loadCCBIFromFile(const std::string& path) {
    registerWidgetKinds();
    return LayoutReader::readNode(path, true);
}

// Searches from the most specific owner outwards: the layer's manager, the node's own, then the
// first direct child that has one. Deeper descendants are not searched.
Ref<AnimationManager> UtilTools::getAnimationManager(const Node& node) {
    if (const auto* layer = dynamic_cast<const VekUiWithAnimationLayer*>(&node)) {
        if (layer->getAnimationManager()) return layer->getAnimationManager();
    }
    if (const auto* layer = dynamic_cast<const VekDialogWithAnimationLayer*>(&node)) {
        if (layer->getAnimationManager()) return layer->getAnimationManager();
    }
    if (Ref<AnimationManager> own = AnimationManager::forNode(node)) return own;
    for (const Ref<Node>& child : node.getChildren()) {
        if (Ref<AnimationManager> root = AnimationManager::forNode(*child)) return root;
    }
    return nullptr;
}

std::string UtilTools::GB2312ToUTF8(std::string_view text) { return vek::GB2312ToUTF8(text); }

std::string UtilTools::UTF8ToGB2312(std::string_view text) { return vek::UTF8ToGB2312(text); }

int UtilTools::getRandom(int n) {
    if (n < 1) return 0;
    // The distribution includes both ends, hence n - 1: getRandom(6) gives 0 to 5.
    std::uniform_int_distribution<int> pick(0, n - 1);
    return pick(rt().get<UtilTools>().generator_);
}

int UtilTools::getRandom(int low, int high) {
    if (high <= low) return low;
    std::uniform_int_distribution<int> pick(low, high - 1);
    return pick(rt().get<UtilTools>().generator_);
}

void UtilTools::seedRandom(std::uint32_t seed) { rt().get<UtilTools>().generator_.seed(seed); }

double UtilTools::getNow() { return shareVekMgr().clockSeconds(); }

long long UtilTools::getTimeFromString(std::string_view text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    char tail = 0;
    // sscanf needs a terminated string, which a view does not guarantee.
    const std::string copy(text);
    const int read =
        std::sscanf(copy.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &year, &month, &day, &hour, &minute, &second, &tail);
    // The extra %c catches trailing text: an exact time reads 6 fields, one more character makes
    // it 7 and the text is refused.
    if (read != 6) return 0;
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 60) {
        return 0;
    }
    // "1970-01-02 01:00:05" gives 86400 + 3600 + 5 = 90005.
    return daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 + hour * 3600 +
           minute * 60 + second;
}

}  // namespace vek
