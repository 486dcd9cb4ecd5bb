// Fight records in the queue's typed form: what a server-streamed record reads as, members
// missing or mistyped included, and the JSON each record gives back.

#include "core/FightRecord.h"

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "core/host/GameSession.h"
#include "core/host/VekMgr.h"
#include "host/base/Runtime.h"
#include "testkit/EngineKit.h"
#include "testkit/NetKit.h"
#include "testkit/TestKit.h"

namespace vek {
namespace {

using testkit::json;

// A record the server streams, through the session into the queue, taken out typed.
FightRecord streamed(const std::string& record) {
    // Uses `EXPECT` rather than `ASSERT`, because a fatal assertion can only return from a
    // function without a result.
    EXPECT_EQ(rt().get<GameSession>().onMessage(R"({"fightRecord": )" + record + "}"),
              GameSession::MessageKind::FightRecord)
        << record;
    std::optional<FightRecord> out = shareVekMgr().popFightRecord();
    EXPECT_TRUE(out.has_value()) << record;
    // With nothing queued the failure is already reported, and a default record spares the caller
    // from reading an empty optional.
    return out ? std::move(*out) : FightRecord{};
}

TEST(FightRecordReading, MoveStopAndLeaveRecordsReadEveryMemberWithItsDefault) {
    testkit::EngineKit kit;
    testkit::NetKit net;
    // The expected values follow the member order of `ActRecord`, not that of the JSON: r, kind,
    // t, f, x, ft, n, hasAnimation, a, i, e, y, d.
    const struct {
        const char* record;
        ActRecord want;
    } cases[] = {
        {R"({"r": 7, "a": "gj001", "i": 301, "e": 5, "t": 250, "f": 1, "x": -40, "ft": 3, "n": 1, "y": 12.5, "d": 2})",
         {7, s_type_move, 250, 1, -40, 3, 1, true, "gj001", 301, 5, 12.5, 2}},
        // Nothing but the kind: every member reads as 0, no animation.
        {R"({"s": 1})", {0, s_type_stop, 0, 0, 0, 0, 0, false, "", 0, 0, 0, 0}},
        // Mistyped members: a text where a number belongs reads as 0, a number as animation is none,
        // a real time loses its fraction.
        {R"({"s": 3, "r": "7", "a": 5, "t": 250.8, "x": "far", "f": true, "e": [1], "i": null})",
         {0, s_type_leave, 250, 1, 0, 0, 0, false, "", 0, 0, 0, 0}},
        // A kind that is not a number is a move record, as a missing one is.
        {R"({"s": "1", "r": 2, "a": "dj002"})", {2, s_type_move, 0, 0, 0, 0, 0, true, "dj002", 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const FightRecord record = streamed(c.record);
        const ActRecord* act = std::get_if<ActRecord>(&record);
        // `get_if` gives null when the variant holds another record type, so this must stop the
        // test before the member checks.
        ASSERT_NE(act, nullptr) << c.record;
        EXPECT_EQ(act->r, c.want.r) << c.record;
        // The text "1" does not count as kind 1, which would be a stop record; it falls back to a
        // move.
        EXPECT_EQ(act->kind, c.want.kind) << c.record;
        EXPECT_EQ(act->t, c.want.t) << c.record;
        // A boolean does convert, unlike a text: `true` in the third case reads as 1.
        EXPECT_EQ(act->f, c.want.f) << c.record;
        EXPECT_DOUBLE_EQ(act->x, c.want.x) << c.record;
        EXPECT_EQ(act->ft, c.want.ft) << c.record;
        EXPECT_EQ(act->n, c.want.n) << c.record;
        // Kept apart from the name, so the mistyped `"a": 5` gives false together with an empty
        // name.
        EXPECT_EQ(act->hasAnimation, c.want.hasAnimation) << c.record;
        EXPECT_EQ(act->a, c.want.a) << c.record;
        EXPECT_EQ(act->i, c.want.i) << c.record;
        EXPECT_EQ(act->e, c.want.e) << c.record;
        // `x` and `y` are real numbers: 12.5 keeps its fraction here, while a time of 250.8
        // becomes 250.
        EXPECT_DOUBLE_EQ(act->y, c.want.y) << c.record;
        EXPECT_EQ(act->d, c.want.d) << c.record;
    }
}

TEST(FightRecordReading, StateBuffBeginAndSpecialMoveRecordsReadWithTheirDefaults) {
    testkit::EngineKit kit;
    testkit::NetKit net;
    {
        const FightRecord record = streamed(R"({"s": 11, "r": 4, "t": 900, "h": 812.9, "b": "x", "bs": 2.5, "m": 4,
                                                "f": 30, "i": 5001, "d": 2, "f2": 40, "y": 3})");
        const StateRecord* state = std::get_if<StateRecord>(&record);
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(state->r, 4);
        EXPECT_EQ(state->t, 900);
        // Whole-number members drop the fraction instead of rounding, so 812.9 reads as 812, while
        // `bs` below keeps its 2.5.
        EXPECT_EQ(state->h, 812);
        EXPECT_EQ(state->b, 0);
        EXPECT_DOUBLE_EQ(state->bs, 2.5);
        EXPECT_EQ(state->f, 30);
        EXPECT_EQ(state->m, 4);
        EXPECT_TRUE(state->forCmd);
        // The JSON members `i` and `d` land in `drugId` and `drugPos` for this kind.
        EXPECT_EQ(state->drugId, 5001);
        EXPECT_EQ(state->drugPos, 2);
        EXPECT_EQ(state->f2, 40);
        EXPECT_DOUBLE_EQ(state->y, 3);
    }
    {
        const FightRecord record = streamed(R"({"s": 11})");
        const StateRecord* state = std::get_if<StateRecord>(&record);
        ASSERT_NE(state, nullptr);
        EXPECT_FALSE(state->forCmd);
        // One sum checks that all seven whole-number members default to 0.
        EXPECT_EQ(state->h + state->b + state->f + state->m + state->drugId + state->drugPos + state->f2, 0);
        EXPECT_DOUBLE_EQ(state->bs, 0);
    }
    {
        // Buff lists: mistyped entries read as 0, a list that is not an array as empty.
        const FightRecord record = streamed(R"({"s": 12, "r": 4, "t": 100, "bf": [3, "x", 9], "bfs": "none"})");
        const BuffRecord* buffs = std::get_if<BuffRecord>(&record);
        ASSERT_NE(buffs, nullptr);
        // A mistyped entry keeps its place as 0 instead of being dropped, so 9 stays at index 2.
        EXPECT_EQ(buffs->ids, (std::vector<int>{3, 0, 9}));
        EXPECT_TRUE(buffs->remaining.empty());
    }
    {
        const FightRecord record = streamed(R"({"s": 13, "t": 1500.5})");
        ASSERT_TRUE(std::holds_alternative<BeginRecord>(record));
        // The begin time keeps its fraction, unlike the time of a move or state record.
        EXPECT_DOUBLE_EQ(std::get<BeginRecord>(record).t, 1500.5);
        // The temporary record lives until the end of the full expression, so reading its member
        // here is valid.
        EXPECT_DOUBLE_EQ(std::get<BeginRecord>(streamed(R"({"s": 13, "t": "soon"})")).t, 0);
    }
    {
        const FightRecord record = streamed(R"({"s": 22, "t": 3000, "i": 301, "r": 9})");
        ASSERT_TRUE(std::holds_alternative<SpecialMoveRecord>(record));
        EXPECT_EQ(std::get<SpecialMoveRecord>(record).t, 3000);
        // For this kind the JSON member `i` fills `zhaoShiId`.
        EXPECT_EQ(std::get<SpecialMoveRecord>(record).zhaoShiId, 301);
    }
}

TEST(FightRecordReading, TheServersOwnRecordsAndUnknownKindsStayWhole) {
    testkit::EngineKit kit;
    testkit::NetKit net;
    // Kinds 10, 2, 5, 4, 21 and 99 have no typed form here, so nested members such as `outs` or
    // `fo` must survive unchanged.
    for (const char* text : {R"({"s": 10, "name": "hero.", "outs": [{"id": 301}]})", R"({"s": 2, "roles": []})",
                             R"({"s": 5, "fo": {"win": 1, "fType": 12}})", R"({"s": 4, "r": 1})",
                             R"({"s": 21, "t": 5})", R"({"s": 99})"}) {
        const FightRecord record = streamed(text);
        ASSERT_TRUE(std::holds_alternative<WholeRecord>(record)) << text;
        EXPECT_EQ(std::get<WholeRecord>(record).value, json(text)) << text;
        // For a whole record the kind has to come from its own `s` member.
        EXPECT_EQ(recordKind(record), json(text)["s"].asInt()) << text;
    }
    // A record handed in whole whose kind is a typed one is read like a streamed one.
    shareVekMgr().addFightRecord(WholeRecord{json(R"({"s": 13, "t": 40})")});
    // This record went straight into the queue without passing the session, so the typed reading
    // cannot depend on `onMessage`.
    std::optional<FightRecord> begin = shareVekMgr().popFightRecord();
    // Tests the optional first, so an empty queue fails the check instead of being dereferenced.
    ASSERT_TRUE(begin && std::holds_alternative<BeginRecord>(*begin));
    EXPECT_DOUBLE_EQ(std::get<BeginRecord>(*begin).t, 40);
}

// Sends recorded lines through JSON, the typed record and back to JSON, then compares the text
// itself. A member that is lost, added as a default, reordered or printed differently breaks the
// match.
TEST(FightRecordText, EveryRecordOfTheGoldenStreamsComesBackAsTheSameText) {
    size_t lines = 0;
    for (const char* name : {"golden_duel.txt", "golden_lose.txt", "golden_combo.txt"}) {
        std::ifstream file(testkit::dataPath(std::string("sfight/") + name));
        std::string line;
        while (std::getline(file, line)) {
            // Searching backwards from position 0 can only match at the start of the line, which
            // makes this a prefix test; other lines are skipped.
            if (line.rfind("record ", 0) != 0) continue;
            Value record;
            // "record " is 7 characters long, so the JSON starts at index 7.
            ASSERT_TRUE(Value::parse(line.substr(7), record)) << line;
            EXPECT_EQ("record " + fightRecordToValue(fightRecordFromValue(record)).toCompactString(), line);
            ++lines;
        }
    }
    // A file that fails to open yields no lines and no failure in the loop, so this count keeps
    // the test from passing on missing data. The limit is for the three files together.
    EXPECT_GT(lines, 200u);
}

}  // namespace
}  // namespace vek
