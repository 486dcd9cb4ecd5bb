#!/usr/bin/env python3
"""Writes the dungeon chapters from one stage list, so the maps, the client's tables and the
game-server peer's stages agree:

  resources/map/fuben1.tmx .. fuben10.tmx   one chapter map each: a ground layer and the
                                            object group "base", one object per stage
  resources/data/fuben.data                 the summary of every stage ("fset", "times", "setName")
  resources/data/fubenp.data, fubenjy.data  stage details (kept where present, added where not)
  resources/data/role.data                  the enemies of added stages, a boss per big stage
  peers/game/data/world.json                the prepared wanderer's stars on every passed stage

Run by hand after changing the list: python3 scripts/chapter_maps.py
"""

import base64
import json
import os
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# (chapter, name, first stage, last stage, big stages); stages run in steps of 10.
CHAPTERS = [
    (1, "青石镇外", 10010, 10100, [10030, 10060, 10100]),
    (2, "落霞山", 10110, 10220, [10120, 10160, 10190, 10220]),
    (3, "断魂谷", 10230, 10300, [10240, 10270, 10300]),
    (4, "铁剑门", 10310, 10400, [10310, 10350, 10400]),
    (5, "碧水寒潭", 10410, 10460, [10410, 10460]),
    (6, "苍龙岭", 10470, 10600, [10480, 10520, 10560, 10600]),
    (7, "天机阁", 10610, 10700, [10610, 10650, 10700]),
    (8, "幽冥殿", 10710, 10800, [10740, 10770, 10800]),
    (9, "万剑冢", 10810, 10880, [10840, 10880]),
    (10, "天山之巅", 10890, 10960, [10920, 10960]),
]
BIG_TIMES = 3
# The wanderer has passed chapters 1 to 3.
WANDERER = "qk_wanderer/1"
WANDERER_PASSED_UP_TO = 10300

# The chapter map: 26 x 14 tiles of 32 px; stages stand on a winding road inside it.
COLUMNS, ROWS, TILE = 26, 14, 32
MINION_ROLE, FIRST_BOSS_ROLE = 101, 200


def stages_of(first, last):
    return list(range(first, last + 1, 10))


def read(path):
    with open(os.path.join(ROOT, path), encoding="utf-8") as f:
        return json.load(f)


def write(path, table):
    with open(os.path.join(ROOT, path), "w", encoding="utf-8") as f:
        json.dump(table, f, ensure_ascii=False, indent=1)
        f.write("\n")


def by_id(table):
    return dict(sorted(table.items(), key=lambda kv: int(kv[0])))


def positions(count):
    """Points (x, y up) along a road that winds left to right in two rows."""
    width, height = COLUMNS * TILE, ROWS * TILE
    points = []
    for i in range(count):
        x = 70 + (width - 140) * (i / max(1, count - 1))
        y = height * (0.68 if i % 2 == 0 else 0.32) + (i % 3) * 12
        points.append((round(x, 1), round(y, 1)))
    return points


def ground(chapter):
    gids = []
    for row in range(ROWS):
        for col in range(COLUMNS):
            gids.append(1 + (col + row + chapter) % 4)
    raw = b"".join(struct.pack("<I", g) for g in gids)
    return base64.b64encode(zlib.compress(raw, 9)).decode("ascii")


def tmx(chapter, name, stages):
    height = ROWS * TILE
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        f'<map version="1.10" orientation="orthogonal" renderorder="right-down" width="{COLUMNS}" '
        f'height="{ROWS}" tilewidth="{TILE}" tileheight="{TILE}" infinite="0">',
        f' <properties><property name="chapter" type="int" value="{chapter}"/>'
        f'<property name="title" value="{name}"/></properties>',
        f' <tileset firstgid="1" name="fuben{chapter}" tilewidth="{TILE}" tileheight="{TILE}" tilecount="4" columns="4">',
        f'  <image source="fuben{chapter}.png" width="{4 * TILE}" height="{TILE}"/>',
        " </tileset>",
        f' <layer id="1" name="ground" width="{COLUMNS}" height="{ROWS}">',
        f'  <data encoding="base64" compression="zlib">{ground(chapter)}</data>',
        " </layer>",
        ' <objectgroup id="2" name="base">',
    ]
    for i, (stage, (x, y)) in enumerate(zip(stages, positions(len(stages)))):
        lines.append(f'  <object id="{i + 1}" name="{stage}" x="{x}" y="{round(height - y, 1)}">')
        lines.append(f'   <properties><property name="id" type="int" value="{stage}"/></properties>')
        lines.append("   <point/>")
        lines.append("  </object>")
    lines += [" </objectgroup>", "</map>", ""]
    with open(os.path.join(ROOT, f"resources/map/fuben{chapter}.tmx"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


def write_wanderer(fuben):
    """Rewrites only the wanderer's "fuben" block of the peer's data, leaving the rest as it stands."""
    path = os.path.join(ROOT, "peers/game/data/world.json")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    start = text.index('"fuben": {', text.index('"' + WANDERER + '"'))
    depth, end = 0, start + len('"fuben": ')
    for i in range(end, len(text)):
        depth += {"{": 1, "}": -1}.get(text[i], 0)
        if depth == 0:
            end = i + 1
            break
    indent = " " * (start - text.rindex("\n", 0, start) - 1)
    rows = [f'{indent} "{k}": {{"star": {v["star"]}, "fight": {v["fight"]}, "buy": {v["buy"]}}}' for k, v in fuben.items()]
    block = '"fuben": {\n' + ",\n".join(rows) + "\n" + indent + "}"
    with open(path, "w", encoding="utf-8") as f:
        f.write(text[:start] + block + text[end:])


def falls(goods):
    return {"20": [{"prop": goods}], "21": [{"prop": 6002}]}


def main():
    summaries = {}
    normal = read("resources/data/fubenp.data")
    elite = read("resources/data/fubenjy.data")
    roles = read("resources/data/role.data")
    world = read("peers/game/data/world.json")
    boss_role = FIRST_BOSS_ROLE
    for chapter, name, first, last, big in CHAPTERS:
        stages = stages_of(first, last)
        assert set(big) <= set(stages), chapter
        tmx(chapter, name, stages)
        for stage in stages:
            key = str(stage)
            summaries[key] = {"fset": chapter, "times": BIG_TIMES if stage in big else 1, "setName": name}
            if key not in normal:
                npcs = [MINION_ROLE, MINION_ROLE + 1]
                if stage in big:
                    roles.setdefault(str(boss_role), {"name": "头目", "head": 2 + boss_role % 20, "player": "头目",
                                                      "lev": 5 + 3 * chapter, "kf": [312]})
                    npcs = [MINION_ROLE, boss_role]
                    boss_role += 1
                normal[key] = {"n": f"{name}·{(stage - 10000) // 10:02d}", "desp": "击败敌人", "npcs": npcs,
                               "moneyMin": 100 * chapter, "fightId": 1, "falls": falls(6001)}
            elite_key = str(stage + 10000)
            if stage in big and elite_key not in elite:
                elite[elite_key] = {"n": f"{name}精英", "desp": "精英挑战", "npcs": normal[key]["npcs"][-1:],
                                    "moneyMin": 300 * chapter, "falls": falls(6201)}
    wanderer = world["roles"][WANDERER]["player"]["fuben"]
    for key in summaries:
        if int(key) <= WANDERER_PASSED_UP_TO:
            wanderer.setdefault(key, {"star": 3, "fight": 0, "buy": 0})
    write_wanderer(by_id(wanderer))
    write("resources/data/fuben.data", by_id(summaries))
    write("resources/data/fubenp.data", by_id(normal))
    write("resources/data/fubenjy.data", by_id(elite))
    write("resources/data/role.data", by_id(roles))


if __name__ == "__main__":
    main()
