#pragma once
// The store of static game-data tables: JSON documents read by file name from the data folder
// (resourceDir() + "/data" unless set). A table is parsed on first use and kept; a missing
// or malformed table reads as null, with one warning in the log. Results are views into the
// kept tables: valid while the DataMap lives and the table is not replaced.
//
// Files behind the typed getters:
//   getPropFromId        "prop.data"        object by goods id
//   getOutFromId         "out.data"         object by art id
//   getBuffFromId        "buff.data"        object by buff id
//   getNormalFubenFromKey "fuben.data"      object by normal stage id (stage summary)
//   getNormalFubenpFromId "fubenp.data"     object by normal stage id (stage details)
//   getEliteFubenpFromId "fubenjy.data"     object by elite stage id
//   getRoleFromId        "role.data"        object by role (npc) id
//   getPinjie            "pinjie.data"      array by enhancement level of arrays by tier - 1
//   getXiaoguo/getXiaofei "xiaoguo.data"/"xiaofei.data"  object by item type
//   getQiangHua          "qianghua.data"    array by enhancement level
//   getExpFromLv         "exp.data"         array by level - 1 of whole numbers
//   getTujian            "tujian.data"      array of every art id
//   getGongJiZhaoShiFromId "gongjizhaoshi.data"  object by move id
//   getBaseZhaoShiFromWeapon "basezhaoshi.data"  object by weapon type of move arrays
//   getYiDongZhaoShiList "yidong.data", getHuiFu "huifu.data", getSiWang "siwang.data",
//   getDaiJi_weapon/_noWeapon "daiji_weapon.data"/"daiji_noweapon.data",
//   getPreGeDang_weapon/_noWeapon "pregedang_weapon.data"/"pregedang_noweapon.data": arrays
//   getGongfuFromKey     "gongfu.data"      object by animation name

#include <string>
#include <unordered_map>

#include "host/base/Value.h"

namespace vek {

class DataMap {
public:
    DataMap();

    // The resources folder: the environment variable VEK_RESOURCES when set, else the build's.
    static std::string resourceDir();

    void setDataDir(std::string dir);
    const std::string& dataDir() const { return dir_; }
    // Installs a table in place of its file (tests, hot reload).
    void setTable(const std::string& name, Value table);
    // Forgets every kept table; the next read parses again.
    void clear() { tables_.clear(); }

    ValueRef getDataFormFile(const std::string& name);

    ValueRef getPropFromId(int goodsId) { return byId("prop.data", goodsId); }
    ValueRef getOutFromId(int artId) { return byId("out.data", artId); }
    ValueRef getBuffFromId(int buffId) { return byId("buff.data", buffId); }
    ValueRef getNormalFubenFromKey(const std::string& stageId) { return getDataFormFile("fuben.data")[stageId]; }
    ValueRef getNormalFubenpFromId(int stageId) { return byId("fubenp.data", stageId); }
    ValueRef getEliteFubenpFromId(int stageId) { return byId("fubenjy.data", stageId); }
    ValueRef getRoleFromId(int roleId) { return byId("role.data", roleId); }
    ValueRef getPinjie() { return getDataFormFile("pinjie.data"); }
    ValueRef getXiaoguo() { return getDataFormFile("xiaoguo.data"); }
    ValueRef getXiaofei() { return getDataFormFile("xiaofei.data"); }
    ValueRef getQiangHua() { return getDataFormFile("qianghua.data"); }
    ValueRef getExpFromLv(int levelLessOne) { return getDataFormFile("exp.data")[levelLessOne]; }
    ValueRef getTujian() { return getDataFormFile("tujian.data"); }

    // Fight tables.
    ValueRef getGongJiZhaoShiFromId(int moveId) { return byId("gongjizhaoshi.data", moveId); }
    ValueRef getBaseZhaoShiFromWeapon(int weaponType) { return byId("basezhaoshi.data", weaponType); }
    ValueRef getYiDongZhaoShiList() { return getDataFormFile("yidong.data"); }
    ValueRef getDaiJi_weapon() { return getDataFormFile("daiji_weapon.data"); }
    ValueRef getDaiJi_noWeapon() { return getDataFormFile("daiji_noweapon.data"); }
    ValueRef getPreGeDang_weapon() { return getDataFormFile("pregedang_weapon.data"); }
    ValueRef getPreGeDang_noWeapon() { return getDataFormFile("pregedang_noweapon.data"); }
    ValueRef getHuiFu() { return getDataFormFile("huifu.data"); }
    ValueRef getSiWang() { return getDataFormFile("siwang.data"); }
    ValueRef getGongfuFromKey(const std::string& name) { return getDataFormFile("gongfu.data")[name]; }

private:
    ValueRef byId(const std::string& file, int id) { return getDataFormFile(file)[std::to_string(id)]; }

    std::string dir_;
    // Node-based, so views stay valid while other tables are added.
    std::unordered_map<std::string, Value> tables_;
};

// The runtime's data store.
DataMap& shareMap();

}  // namespace vek
