#include "wuxue/WuxueLists.h"

#include <algorithm>
#include <set>

#include "core/ArtRecord.h"

namespace vek {

namespace {

struct Candidate {
    int id = 0;
    bool struckOut = false;
};

struct UltimateCandidate {
    int id = 0;
    std::vector<int> parts;
};

void sortByTier(std::vector<SkillBase>& list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const SkillBase& a, const SkillBase& b) { return a._bigLev > b._bigLev; });
}

UnlearnedEntry unlearnedEntryOf(const WuxueFacts& facts, int id) {
    const ValueRef record = facts.record(id);
    const int goods = record["propId"].asInt();
    return UnlearnedEntry{id, goods > 0 && facts.bag ? facts.bag(goods) : 0, record["studyNum"].asInt()};
}

}  // namespace

int UltimateEntry::score() const {
    int learnedParts = 0;
    for (size_t i = 1; i < slots.size(); ++i) learnedParts += slots[i].learned ? 1 : 0;
    const bool all = slots.size() > 1 && learnedParts == static_cast<int>(slots.size() - 1);
    return learnedParts + (all ? 1 : 0);
}

SkillBase learnedEntryOf(const SkillBase& stored) {
    SkillBase entry = stored;
    if (entry._bigLev <= 0) entry._bigLev = 1;
    return entry;
}

WuxueLists readWuxueLists(const WuxueFacts& facts, int bestTier) {
    WuxueLists lists;
    lists.bestTier = bestTier;

    // The catalogue: ordinary arts of every school, ultimates of the player's.
    std::vector<Candidate> candidates;
    std::vector<UltimateCandidate> ultimateCandidates;
    std::set<int> seen;
    for (int id : facts.catalogue) {
        if (id <= 0 || !seen.insert(id).second) continue;
        const ValueRef record = facts.record(id);
        if (!record.isObject()) continue;
        if (isUltimate(record)) {
            if (recordOpenToSchool(record, facts.school)) ultimateCandidates.push_back({id, ultimateParts(record)});
        } else {
            candidates.push_back({id, false});
        }
    }

    // The learned arts, first listing of each.
    std::vector<SkillBase> learned;
    std::set<int> learnedIds;
    for (const SkillBase& stored : facts.learned) {
        if (stored._id <= 0 || !learnedIds.insert(stored._id).second) continue;
        learned.push_back(stored);
    }

    std::vector<SkillBase> fist;
    std::vector<SkillBase>& sword = lists.swordArts;
    std::vector<SkillBase>& blade = lists.bladeArts;
    for (const SkillBase& stored : learned) {
        lists.bestTier = std::max(lists.bestTier, stored._bigLev);
        const SkillBase entry = learnedEntryOf(stored);
        const ValueRef record = facts.record(stored._id);
        if (record.isObject() && !isUltimate(record) && recordOpenToSchool(record, facts.school)) {
            const int type = record["_weaponType"].asInt();
            if (type == kArtSword) {
                sword.push_back(entry);
            } else if (type == kArtBlade) {
                blade.push_back(entry);
            } else if (facts.guideRunning && entry._id == kGuideFistArt) {
                fist.insert(fist.begin(), entry);
            } else {
                fist.push_back(entry);
            }
        }
        for (Candidate& c : candidates) {
            if (c.id == stored._id && !c.struckOut) {
                c.struckOut = true;
                break;
            }
        }
    }
    sortByTier(fist);
    sortByTier(sword);
    sortByTier(blade);

    // The school's own arts go one by one to the head of the fist arts.
    const std::vector<SkillBase>* own = facts.school == 1 ? &sword : facts.school == 2 ? &blade : nullptr;
    lists.arts = fist;
    if (own) {
        for (const SkillBase& entry : *own) lists.arts.insert(lists.arts.begin(), entry);
    }

    for (const Candidate& c : candidates) {
        if (c.struckOut || !recordOpenToSchool(facts.record(c.id), facts.school)) continue;
        const UnlearnedEntry entry = unlearnedEntryOf(facts, c.id);
        if (entry.learnable()) {
            lists.unlearned.insert(lists.unlearned.begin(), entry);
        } else {
            lists.unlearned.push_back(entry);
        }
    }
    std::stable_sort(lists.unlearned.begin(), lists.unlearned.end(),
                     [](const UnlearnedEntry& a, const UnlearnedEntry& b) { return a.held > b.held; });

    auto slotOf = [&](int id) {
        UltimateSlot slot;
        for (const SkillBase& stored : learned) {
            if (stored._id != id) continue;
            lists.bestTier = std::max(lists.bestTier, stored._bigLev);
            slot.learned = true;
            slot.art = learnedEntryOf(stored);
            return slot;
        }
        slot.missing = unlearnedEntryOf(facts, id);
        return slot;
    };
    for (const UltimateCandidate& c : ultimateCandidates) {
        UltimateEntry entry;
        entry.slots.push_back(slotOf(c.id));
        for (int part : c.parts) entry.slots.push_back(slotOf(part));
        lists.ultimates.push_back(std::move(entry));
    }
    std::stable_sort(lists.ultimates.begin(), lists.ultimates.end(), [](const UltimateEntry& a, const UltimateEntry& b) {
        if (a.learned() != b.learned()) return a.learned();
        return a.score() > b.score();
    });
    return lists;
}

int evenUp(int n) { return n % 2 == 0 ? n : n + 1; }

int artsLines(int learnedCount, int unlearnedCount) { return evenUp(learnedCount) / 2 + evenUp(unlearnedCount) / 2; }

double artsContentHeight(int learnedCount, int unlearnedCount) {
    return 2 * kBookMargin + kBookHeaderBand + kBookLineHeight * artsLines(learnedCount, unlearnedCount);
}

Point artsCellCentre(int position, int learnedCount, double width, double contentHeight) {
    const int learnedPositions = evenUp(learnedCount);
    const int line = position / 2;
    double top = contentHeight - kBookMargin - kBookLineHeight * line;
    if (position >= learnedPositions) top -= kBookHeaderBand;
    return {width * (position % 2 == 0 ? 0.25 : 0.75), top - kBookLineHeight / 2};
}

Point artsHeaderCentre(int learnedCount, double width, double contentHeight) {
    const double top = contentHeight - kBookMargin - kBookLineHeight * (evenUp(learnedCount) / 2);
    return {width / 2, top - kBookHeaderBand / 2};
}

double ultimatesContentHeight(int count) { return 2 * kBookMargin + kBookLineHeight * std::max(count, 0); }

Point ultimateRowCentre(int index, double width, double contentHeight) {
    return {width / 2, contentHeight - kBookMargin - kBookLineHeight * index - kBookLineHeight / 2};
}

double learnedRowDelay(int n) { return kArtsRowStep * n; }

double unlearnedRowDelay(int position, int schoolArts) { return kArtsRowStep * (position + schoolArts); }

int ultimateStageBase(int learnedCount, int unlearnedCount, int schoolArts) {
    return evenUp(learnedCount) + unlearnedCount - 1 + evenUp(schoolArts);
}

double ultimateRowDelay(int index, int stageBase) { return kUltimateRowStep * index + kArtsRowStep * stageBase; }

Point offsetAfterResize(Point offset, double viewHeight, double contentHeight) {
    if (offset.y + contentHeight < viewHeight) return topOffset(viewHeight, contentHeight);
    return offset;
}

Point topOffset(double viewHeight, double contentHeight) { return {0, viewHeight - contentHeight}; }

}  // namespace vek
