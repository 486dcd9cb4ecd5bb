/*
 * Builds the typed fight records and turns them into the queue's JSON through
 * fightRecordToValue(). The simulation records its moves with moveCourse(), while the ...ToJson
 * functions make the same shapes directly from plain values.
 */
#include "sfight/Course.h"

namespace vek::sfight {

ActRecord moveCourse(int roleId, const ZhaoShi* zhaoShi, int ctime, bool flip, int x, int floatText,
                     int noScreenEffect) {
    ActRecord move;
    move.r = roleId;
    move.kind = s_type_move;
    move.t = ctime;
    move.f = flip ? 1 : 0;
    move.x = x;
    move.ft = floatText;
    move.n = noScreenEffect;
    // Without move data the record keeps its default animation, id and effect. With data, the name
    // is copied only when it is a text, and hasAnimation tells the two cases apart.
    if (zhaoShi) {
        move.hasAnimation = zhaoShi->aName.isString();
        if (move.hasAnimation) move.a = zhaoShi->aName.asString();
        move.i = zhaoShi->id;
        move.e = zhaoShi->effect;
    }
    return move;
}

Value BeginCourseToJson(int ctime) { return fightRecordToValue(BeginRecord{static_cast<double>(ctime)}); }

Value ControlCourseToJson(int roleId, int style, int ctime) {
    return fightRecordToValue(ControlCourse{roleId, style, ctime});
}

Value CourseToJson(int roleId, const ZhaoShi* zhaoShi, int effect, int ctime, bool flip, int x, int floatText,
                   int noScreenEffect) {
    ActRecord move = moveCourse(roleId, zhaoShi, ctime, flip, x, floatText, noScreenEffect);
    // The caller's effect replaces the one moveCourse() took from the move data, so this must
    // follow that call.
    move.e = effect;
    return fightRecordToValue(move);
}

Value JueZhaoCourseToJson(int ctime, int zhaoShiId) { return fightRecordToValue(JueZhaoCourse{ctime, zhaoShiId}); }

Value RoleBuffCourseToJson(const BuffCourse& buffs) { return fightRecordToValue(buffs); }

Value RoleInstantCourseToJson(const InstantCourse& state) {
    // Works on a copy so that the caller's record keeps its medicine fields while the plain form
    // drops them.
    InstantCourse plain = state;
    plain.forCmd = false;
    plain.f2 = 0;
    return fightRecordToValue(plain);
}

Value RoleInstantForCmdCourseToJson(const InstantCourse& state) {
    InstantCourse drug = state;
    drug.forCmd = true;
    return fightRecordToValue(drug);
}

Value courseToValue(const Course& course) { return fightRecordToValue(course); }

Value courseToValue(Course&& course) { return fightRecordToValue(std::move(course)); }

}  // namespace vek::sfight
