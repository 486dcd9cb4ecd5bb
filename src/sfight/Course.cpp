#include "sfight/Course.h"

namespace vek::sfight {

Value BeginCourseToJson(int ctime) {
    Value v = Value::object();
    v.set("s", s_type_begin);
    v.set("t", ctime);
    return v;
}

Value ControlCourseToJson(int roleId, int style, int ctime) {
    Value v = Value::object();
    v.set("r", roleId);
    v.set("s", style);
    v.set("t", ctime);
    return v;
}

Value CourseToJson(int roleId, const ZhaoShi* zhaoShi, int effect, int ctime, bool flip, int x, int floatText,
                   int noScreenEffect) {
    Value v = Value::object();
    v.set("r", roleId);
    v.set("a", zhaoShi ? zhaoShi->aName : Value());
    v.set("i", zhaoShi ? zhaoShi->id : 0);
    v.set("e", effect);
    v.set("t", ctime);
    v.set("f", flip ? 1 : 0);
    v.set("x", x);
    if (floatText != 0) v.set("ft", floatText);
    v.set("n", noScreenEffect);
    return v;
}

Value JueZhaoCourseToJson(int ctime, int zhaoShiId) {
    Value v = Value::object();
    v.set("s", s_type_jueZhao);
    v.set("t", ctime);
    v.set("i", zhaoShiId);
    return v;
}

Value RoleBuffCourseToJson(const BuffCourse& buffs) {
    Value v = Value::object();
    v.set("s", s_type_role_buff);
    v.set("r", buffs.r);
    v.set("t", buffs.t);
    Value ids = Value::array();
    for (int id : buffs.ids) ids.append(id);
    Value remaining = Value::array();
    for (double seconds : buffs.remaining) remaining.append(seconds);
    v.set("bf", std::move(ids));
    v.set("bfs", std::move(remaining));
    return v;
}

Value RoleInstantCourseToJson(const InstantCourse& state) {
    Value v = Value::object();
    v.set("s", s_type_role_instant);
    v.set("t", state.t);
    v.set("r", state.r);
    v.set("h", state.h);
    v.set("b", state.b);
    v.set("bs", state.bs);
    v.set("f", state.f);
    v.set("m", state.m);
    return v;
}

Value RoleInstantForCmdCourseToJson(const InstantCourse& state) {
    Value v = RoleInstantCourseToJson(state);
    v.set("i", state.drugId);
    v.set("d", state.drugPos);
    if (state.f2 != 0) v.set("f2", state.f2);
    return v;
}

Value courseToValue(const Course& course) {
    struct Visitor {
        Value operator()(const MoveCourse& c) const {
            return CourseToJson(c.r, c.zhaoShi, c.zhaoShi ? c.zhaoShi->effect : 0, c.t, c.flip, c.x, c.floatText,
                                c.noScreenEffect);
        }
        Value operator()(const ControlCourse& c) const { return ControlCourseToJson(c.r, c.style, c.t); }
        Value operator()(const InstantCourse& c) const {
            return c.forCmd ? RoleInstantForCmdCourseToJson(c) : RoleInstantCourseToJson(c);
        }
        Value operator()(const BuffCourse& c) const { return RoleBuffCourseToJson(c); }
        Value operator()(const BeginCourse& c) const { return BeginCourseToJson(c.t); }
        Value operator()(const JueZhaoCourse& c) const { return JueZhaoCourseToJson(c.t, c.zhaoShiId); }
        Value operator()(const ServerCourse& c) const { return c.value; }
    };
    return std::visit(Visitor{}, course);
}

Value courseToValue(Course&& course) {
    if (ServerCourse* server = std::get_if<ServerCourse>(&course)) return std::move(server->value);
    return courseToValue(static_cast<const Course&>(course));
}

}  // namespace vek::sfight
