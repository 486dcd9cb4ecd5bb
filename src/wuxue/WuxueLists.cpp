/*
 * Works out what the martial-arts book shows, and where and when each row appears, from the facts
 * passed in and without touching the screen. readWuxueLists sorts the catalogue and the learned
 * arts into the book's lists. The small functions after it turn list sizes and positions into
 * heights, centres, delays and scroll offsets. They share one grid rule: two columns, with each
 * group starting on an even position.
 */
#include "wuxue/WuxueLists.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "core/ArtRecord.h"

namespace vek {

namespace {

// A learned art is struck out, not removed, so the indexes kept in candidateAt stay valid.
struct Candidate {
    int id = 0;
    bool struckOut = false;
};

struct UltimateCandidate {
    int id = 0;
    std::vector<int> parts;
};

// Highest tier first; arts of equal tier keep the order they had.
void sortByTier(std::vector<SkillBase>& list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const SkillBase& a, const SkillBase& b) { return a._bigLev > b._bigLev; });
}

// What the re-read needs of one record, read once.
struct ArtFacts {
    bool exists = false;  // the id names a record
    bool ultimate = false;
    bool open = false;    // open to the school
    int weaponType = 0;
    int fragments = 0;    // "propId"
    int needed = 0;       // "studyNum"
    std::vector<int> parts;
};

// Remembers records and bag counts for one re-read, so each is looked up once. It refers to the
// facts, which must outlive it. References returned by of() stay valid as more arts are added,
// because an unordered_map does not move its elements.
class ArtCache {
public:
    explicit ArtCache(const WuxueFacts& facts) : facts_(facts) {}

    const ArtFacts& of(int id) {
        auto found = arts_.find(id);
        if (found != arts_.end()) return found->second;
        const ValueRef record = facts_.record ? facts_.record(id) : ValueRef();
        ArtFacts art;
        art.exists = record.isObject();
        art.parts = ultimateParts(record);
        // An art is an ultimate exactly when its record names parts.
        art.ultimate = !art.parts.empty();
        art.open = recordOpenToSchool(record, facts_.school);
        art.weaponType = record["_weaponType"].asInt();
        art.fragments = record["propId"].asInt();
        art.needed = record["studyNum"].asInt();
        return arts_.emplace(id, std::move(art)).first->second;
    }

    UnlearnedEntry unlearned(int id) {
        const ArtFacts& art = of(id);
        return UnlearnedEntry{id, held(art.fragments), art.needed};
    }

private:
    // No goods id, or no bag function, counts as holding none.
    int held(int goods) {
        if (goods <= 0 || !facts_.bag) return 0;
        auto found = bag_.find(goods);
        if (found == bag_.end()) found = bag_.emplace(goods, facts_.bag(goods)).first;
        return found->second;
    }

    const WuxueFacts& facts_;
    std::unordered_map<int, ArtFacts> arts_;
    std::unordered_map<int, int> bag_;
};

}  // namespace

// Slot 0 is the ultimate itself and does not count. Each learned part gives 1, and a full set
// gives 1 more: of 3 parts, 2 learned score 2 and 3 learned score 4.
int UltimateEntry::score() const {
    int learnedParts = 0;
    for (size_t i = 1; i < slots.size(); ++i) learnedParts += slots[i].learned ? 1 : 0;
    const bool all = slots.size() > 1 && learnedParts == static_cast<int>(slots.size() - 1);
    return learnedParts + (all ? 1 : 0);
}

// A stored tier of 0 or less is shown as tier 1; the stored entry is not changed.
SkillBase learnedEntryOf(const SkillBase& stored) {
    SkillBase entry = stored;
    if (entry._bigLev <= 0) entry._bigLev = 1;
    return entry;
}

// Runs in a fixed order: the catalogue gives the candidates, the learned arts strike out theirs,
// and what remains becomes the unlearned list. The ultimates come last, as their slots need the
// learned index.
WuxueLists readWuxueLists(const WuxueFacts& facts, int bestTier) {
    WuxueLists lists;
    lists.bestTier = bestTier;

    ArtCache cache(facts);

    // The catalogue: ordinary arts of every school, ultimates of the player's.
    std::vector<Candidate> candidates;
    std::unordered_map<int, size_t> candidateAt;
    std::vector<UltimateCandidate> ultimateCandidates;
    std::unordered_set<int> seen;
    for (int id : facts.catalogue) {
        if (id <= 0 || !seen.insert(id).second) continue;
        const ArtFacts& art = cache.of(id);
        if (!art.exists) continue;
        if (art.ultimate) {
            // Ultimates of other schools are dropped here; ordinary arts are tested for the school
            // only when the unlearned list is made.
            if (art.open) ultimateCandidates.push_back({id, art.parts});
        } else {
            candidateAt.emplace(id, candidates.size());
            candidates.push_back({id, false});
        }
    }

    // The learned arts, first listing of each.
    std::vector<SkillBase> learned;
    std::unordered_map<int, size_t> learnedAt;
    for (const SkillBase& stored : facts.learned) {
        // The emplace both rejects a repeated id and records where the first one is stored, for
        // slotOf.
        if (stored._id <= 0 || !learnedAt.emplace(stored._id, learned.size()).second) continue;
        learned.push_back(stored);
    }

    std::vector<SkillBase> fist;
    std::vector<SkillBase>& sword = lists.swordArts;
    std::vector<SkillBase>& blade = lists.bladeArts;
    for (const SkillBase& stored : learned) {
        // Every learned art counts towards the best tier, including those not open to the player's
        // school.
        lists.bestTier = std::max(lists.bestTier, stored._bigLev);
        const SkillBase entry = learnedEntryOf(stored);
        const ArtFacts& art = cache.of(stored._id);
        if (art.exists && !art.ultimate && art.open) {
            if (art.weaponType == kArtSword) {
                sword.push_back(entry);
            } else if (art.weaponType == kArtBlade) {
                blade.push_back(entry);
            } else if (facts.guideRunning && entry._id == kGuideFistArt) {
                // The sort below is stable, so this art leads only among fist arts of its own
                // tier; one of a higher tier still comes before it.
                fist.insert(fist.begin(), entry);
            } else {
                fist.push_back(entry);
            }
        }
        // Applies to each learned art, whether or not it was put in a group above.
        if (auto at = candidateAt.find(stored._id); at != candidateAt.end()) candidates[at->second].struckOut = true;
    }
    sortByTier(fist);
    sortByTier(sword);
    sortByTier(blade);

    // The school's own arts go one by one to the head of the fist arts.
    const std::vector<SkillBase>* own = facts.school == 1 ? &sword : facts.school == 2 ? &blade : nullptr;
    // Reverses the sorted group, so tiers 5, 3, 1 come out as 1, 3, 5, followed by the fist arts
    // from the highest tier down. Any school other than 1 or 2 gets the fist arts alone.
    if (own) lists.arts.assign(own->rbegin(), own->rend());
    lists.arts.insert(lists.arts.end(), fist.begin(), fist.end());

    // Learnable arts to the head (so in reverse catalogue order), the others to the end.
    std::vector<UnlearnedEntry> learnable;
    for (const Candidate& c : candidates) {
        if (c.struckOut || !cache.of(c.id).open) continue;
        const UnlearnedEntry entry = cache.unlearned(c.id);
        (entry.learnable() ? learnable : lists.unlearned).push_back(entry);
    }
    lists.unlearned.insert(lists.unlearned.begin(), learnable.rbegin(), learnable.rend());
    // The held count decides first, so an art with 5 of 10 fragments precedes one with 3 of 3.
    // Learnable arts stay ahead only among equal counts.
    std::stable_sort(lists.unlearned.begin(), lists.unlearned.end(),
                     [](const UnlearnedEntry& a, const UnlearnedEntry& b) { return a.held > b.held; });

    // Fills a slot from the learned arts if the id is there, otherwise with the fragments held and
    // needed.
    auto slotOf = [&](int id) {
        UltimateSlot slot;
        if (auto at = learnedAt.find(id); at != learnedAt.end()) {
            const SkillBase& stored = learned[at->second];
            lists.bestTier = std::max(lists.bestTier, stored._bigLev);
            slot.learned = true;
            slot.art = learnedEntryOf(stored);
        } else {
            slot.missing = cache.unlearned(id);
        }
        return slot;
    };
    for (const UltimateCandidate& c : ultimateCandidates) {
        UltimateEntry entry;
        // The ultimate must go in first, since score() starts counting at slot 1.
        entry.slots.push_back(slotOf(c.id));
        for (int part : c.parts) entry.slots.push_back(slotOf(part));
        lists.ultimates.push_back(std::move(entry));
    }
    // Learned ultimates come first, then higher scores; ties keep catalogue order.
    std::stable_sort(lists.ultimates.begin(), lists.ultimates.end(), [](const UltimateEntry& a, const UltimateEntry& b) {
        if (a.learned() != b.learned()) return a.learned();
        return a.score() > b.score();
    });
    return lists;
}

// Rounds up to full lines of two: 3 gives 4, and 4 stays 4.
int evenUp(int n) { return n % 2 == 0 ? n : n + 1; }

// The groups are rounded separately because they share no line: 3 learned and 5 unlearned take 2 +
// 3 = 5 lines.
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

// The band lies directly below the last learned line, or at the top when nothing is learned.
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

// Counts the arts-page steps before the first ultimate row. With 3 learned, 5 unlearned and 2
// school arts it is 4 + 5 - 1 + 2 = 10, the step at which the last unlearned row arrives.
int ultimateStageBase(int learnedCount, int unlearnedCount, int schoolArts) {
    return evenUp(learnedCount) + unlearnedCount - 1 + evenUp(schoolArts);
}

double ultimateRowDelay(int index, int stageBase) { return kUltimateRowStep * index + kArtsRowStep * stageBase; }

// Moves the list only when its top would fall below the top of the view. At offset -600 in a view
// of 400, a height cut from 1000 to 900 gives 300, so the offset becomes -500.
Point offsetAfterResize(Point offset, double viewHeight, double contentHeight) {
    if (offset.y + contentHeight < viewHeight) return topOffset(viewHeight, contentHeight);
    return offset;
}

// Content shorter than the view gets a positive offset and still starts at the top: 400 - 250 =
// 150.
Point topOffset(double viewHeight, double contentHeight) { return {0, viewHeight - contentHeight}; }

}  // namespace vek
