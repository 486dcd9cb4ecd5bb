#!/usr/bin/env python3
"""Writes the world map resources/map/6700.tmx: 30 x 20 tiles of 32 px (the 960 x 640 screen),
a hidden "path" layer whose tiles are the roads, and the object group "base" with one point
per city (property "open", the city id).

Run by hand after changing the lists: python3 scripts/world_map.py
"""

import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
W, H, TILE = 30, 20, 32

# (city id, x, y): the city's point, y up from the bottom of the map.
CITIES = [
    (6601, 176, 144),
    (6602, 496, 432),
    (6000, 816, 176),
    (10002, 784, 560),
    (6603, 112, 528),  # an id outside the world map's table: its button is the plain face
]

# Roads as polylines of cells (column, row from the top); each leg is straight or diagonal.
ROADS = [
    [(5, 15), (5, 10), (15, 10), (15, 6)],
    [(15, 10), (22, 10), (25, 13), (25, 14)],
    [(15, 6), (24, 6), (24, 2)],
    [(4, 3), (4, 6), (15, 6)],
]


def road_cells():
    cells = set()
    for line in ROADS:
        for (c0, r0), (c1, r1) in zip(line, line[1:]):
            steps = max(abs(c1 - c0), abs(r1 - r0))
            dc = (c1 > c0) - (c1 < c0)
            dr = (r1 > r0) - (r1 < r0)
            for i in range(steps + 1):
                cells.add((c0 + dc * i, r0 + dr * i))
                # A diagonal leg also holds the cells beside it, so the walk may take it.
                if dc and dr and i < steps:
                    cells.add((c0 + dc * (i + 1), r0 + dr * i))
                    cells.add((c0 + dc * i, r0 + dr * (i + 1)))
    return cells


def main():
    cells = road_cells()
    rows = []
    for r in range(H):
        rows.append(",".join("1" if (c, r) in cells else "0" for c in range(W)))
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        f'<map version="1.10" orientation="orthogonal" renderorder="right-down" width="{W}" height="{H}" '
        f'tilewidth="{TILE}" tileheight="{TILE}" infinite="0">',
        f' <tileset firstgid="1" name="6700" tilewidth="{TILE}" tileheight="{TILE}" tilecount="1" columns="1">',
        f'  <image source="6700/road.png" width="{TILE}" height="{TILE}"/>',
        " </tileset>",
        f' <layer id="1" name="path" width="{W}" height="{H}">',
        '  <data encoding="csv">',
        ",\n".join(rows),
        "  </data>",
        " </layer>",
        ' <objectgroup id="2" name="base">',
    ]
    for i, (city, x, y) in enumerate(CITIES, start=1):
        lines += [
            f'  <object id="{i}" name="{city}" x="{x}" y="{H * TILE - y}">',
            f'   <properties><property name="open" type="int" value="{city}"/></properties>',
            "   <point/>",
            "  </object>",
        ]
    lines += [" </objectgroup>", "</map>", ""]
    with open(os.path.join(ROOT, "resources/map/6700.tmx"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


if __name__ == "__main__":
    main()
