// The tile-map reader: one grid through every data encoding, objects and their typed
// properties, and the refusals of maps it must not build.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/tilemap/TileData.h"
#include "host/tilemap/TileMapData.h"

namespace vek::tilemap {
namespace {

// A 3 x 2 grid with an empty cell and a tile stored with the horizontal-flip flag.
const std::vector<uint32_t> kStored = {1, 2, 0, 7, 0x80000005u, 3};
// What kStored must read as: the flip flag in the top bit is cleared, so 0x80000005 becomes 5, and
// the empty cell stays 0.
const std::vector<uint32_t> kGrid = {1, 2, 0, 7, 5, 3};

// Packs each id into four bytes, lowest first, which is the layout inside a base64 layer. For
// example 0x80000005 becomes 05 00 00 80, and the six ids of the 3 x 2 grid become 24 bytes.
// Shifting instead of copying memory gives the same bytes on a machine of either byte order.
std::string littleEndian(const std::vector<uint32_t>& gids) {
    std::string bytes;
    for (uint32_t g : gids) {
        for (int shift : {0, 8, 16, 24}) bytes.push_back(static_cast<char>((g >> shift) & 0xFF));
    }
    return bytes;
}

// Wraps a body in a map of 3 x 2 tiles of 32 x 16 px. mapAttrs replaces the size attributes as a
// whole, so a case can change one, leave one out or add another.
std::string mapWith(const std::string& body, const std::string& mapAttrs = R"(width="3" height="2")") {
    // The raw string has to start with the XML declaration itself, since XML allows nothing in
    // front of it, not even a line break.
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" orientation="orthogonal" renderorder="right-down" )" +
           mapAttrs + R"( tilewidth="32" tileheight="16">
 <tileset firstgid="1" name="ground" tilewidth="32" tileheight="16"/>
)" + body + "\n</map>\n";
}

// Both attribute strings are pasted straight behind a tag or another attribute, so a non-empty one
// must begin with a blank. Without dataAttrs the layer names no encoding, which is the form that
// holds tile elements.
std::string layerWith(const std::string& dataAttrs, const std::string& data, const std::string& layerAttrs = "") {
    return R"( <layer id="1" name="ground" width="3" height="2")" + layerAttrs + "><data" + dataAttrs + ">" + data +
           "</data></layer>";
}

// The flagged id is written with its flag, as 2147483653, so the reader has to clear it in this
// form too.
std::string elements(const std::vector<uint32_t>& gids) {
    std::string out;
    for (uint32_t g : gids) out += "<tile gid=\"" + std::to_string(g) + "\"/>";
    return out;
}

std::string csv(const std::vector<uint32_t>& gids) {
    std::string out = "\n";
    // Breaks the line after each third id and leaves no comma behind the last. kStored becomes
    // "1,2,0," and "7,2147483653,3" on two lines, with a line break before and after, so the
    // reader also has to cope with white space around the ids.
    for (size_t i = 0; i < gids.size(); ++i) out += std::to_string(gids[i]) + (i + 1 < gids.size() ? (i % 3 == 2 ? ",\n" : ",") : "\n");
    return out;
}

std::string isometric() {
    std::string text = mapWith("");
    // Swaps the ten letters of "orthogonal" for the other word. It relies on mapWith writing that
    // word: if it were gone, find would return npos and replace would throw.
    text.replace(text.find("orthogonal"), 10, "isometric");
    return text;
}

// The same six ids go through tile elements, CSV, plain base64, zlib and gzip and must come out
// equal. The plain base64 case also has line breaks and blanks around its text, which the reader
// must skip.
TEST(TileMapRead, EveryEncodingAndCompressionGivesTheSameGrid) {
    const std::string raw = littleEndian(kStored);
    const struct {
        const char* what;
        std::string layer;
    } cases[] = {
        {"XML elements", layerWith("", elements(kStored))},
        {"CSV", layerWith(R"( encoding="csv")", csv(kStored))},
        {"base64", layerWith(R"( encoding="base64")", "\n   " + encodeBase64(raw) + "\n  ")},
        {"base64 zlib", layerWith(R"( encoding="base64" compression="zlib")", encodeBase64(deflateBytes(raw, Compression::Zlib)))},
        {"base64 gzip", layerWith(R"( encoding="base64" compression="gzip")", encodeBase64(deflateBytes(raw, Compression::Gzip)))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TileMapRead read = readTileMap(mapWith(c.layer));
        ASSERT_TRUE(read.map) << read.error;
        EXPECT_EQ(read.map->width, 3);
        EXPECT_EQ(read.map->height, 2);
        EXPECT_EQ(read.map->tileWidth, 32);
        EXPECT_EQ(read.map->tileHeight, 16);
        const TileLayer* layer = read.map->layerNamed("ground");
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->gids, kGrid);
        EXPECT_EQ(layer->gidAt(0, 1), 7u);  // column 0, second row from the top
        // This is the cell stored with the flip flag, read back without it.
        EXPECT_EQ(layer->gidAt(1, 1), 5u);
        // A cell outside the grid reads as 0. The column must be checked by itself: (3, 0) as a
        // bare index would be 0 x 3 + 3 = 3, which is inside the list and holds the 7 of the next
        // row.
        EXPECT_EQ(layer->gidAt(3, 0), 0u);
        EXPECT_EQ(layer->gidAt(-1, 0), 0u);
    }
}

// The object with id 7 is written before the one with id 3, and "second" before "first", so
// sorting by id or by name would show.
TEST(TileMapRead, ObjectsComeInGroupOrderWithTheirTypedPropertiesAndYUp) {
    const TileMapRead read = readTileMap(mapWith(R"(
 <objectgroup id="2" name="base">
  <properties><property name="chapter" type="int" value="3"/></properties>
  <object id="7" name="second" x="100.5" y="12">
   <properties>
    <property name="id" type="int" value="10240"/>
    <property name="rate" type="float" value="0.25"/>
    <property name="boss" type="bool" value="true"/>
    <property name="title" value="断魂谷"/>
    <property name="note">two
lines</property>
   </properties>
  </object>
  <object id="3" name="first" type="door" x="4" y="30" width="8" height="2"/>
 </objectgroup>
 <objectgroup id="3" name="path" visible="0"/>)"));
    ASSERT_TRUE(read.map) << read.error;
    ASSERT_EQ(read.map->groups.size(), 2u);
    const ObjectGroup* base = read.map->groupNamed("base");
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->properties["chapter"].asInt(), 3);
    ASSERT_EQ(base->objects.size(), 2u);
    const TileObject& second = base->objects[0];
    EXPECT_EQ(second.id, 7);
    EXPECT_EQ(second.name, "second");
    EXPECT_DOUBLE_EQ(second.x, 100.5);
    EXPECT_DOUBLE_EQ(second.y, 32 - 12);  // the map is 2 rows of 16 px
    // The type is checked apart from the value, as the attribute text must become a real integer
    // and not a string that converts to one.
    EXPECT_TRUE(second.properties["id"].isInt());
    EXPECT_EQ(second.properties["id"].asInt(), 10240);
    EXPECT_DOUBLE_EQ(second.properties["rate"].asDouble(), 0.25);
    EXPECT_TRUE(second.properties["boss"].isBool());
    EXPECT_TRUE(second.properties["boss"].asBool());
    EXPECT_EQ(second.properties["title"].asString(), "断魂谷");
    // This property has no value attribute, so its text comes from the element's body, with the
    // line break kept.
    EXPECT_EQ(second.properties["note"].asString(), "two\nlines");
    const TileObject& first = base->objects[1];
    EXPECT_EQ(first.type, "door");
    // A y in the file marks the top edge of an object. Turning the axis over must also take off
    // the height to reach the lower edge: 32 - 30 - 2 = 0. The object above has no height, so its
    // y is just 32 - 12 = 20.
    EXPECT_DOUBLE_EQ(first.y, 32 - 30 - 2);  // lower-left corner
    EXPECT_DOUBLE_EQ(first.width, 8);
    const Value record = second.record();
    // The object's own id is 7, but it also has a property named "id". In the record the property
    // wins; x and y come from the object, with y already turned over.
    EXPECT_EQ(record["id"].asInt(), 10240);
    EXPECT_DOUBLE_EQ(record["x"].asDouble(), 100.5);
    EXPECT_DOUBLE_EQ(record["y"].asDouble(), 20);
    // A group that is hidden and holds no objects is still kept.
    EXPECT_FALSE(read.map->groupNamed("path")->visible);
    EXPECT_EQ(read.map->groupNamed("nothing"), nullptr);
}

// A bad number or flag must not cost the whole map: the map is still read, and the bad value
// becomes 0 or false. "nan" and "inf" count as bad too, although common number parsers accept
// them, since they would spoil later arithmetic on positions.
TEST(TileMapRead, AttributesAndPropertiesOfTheWrongTypeReadAsTheirDefault) {
    const TileMapRead read = readTileMap(mapWith(R"(
 <objectgroup name="base">
  <object id="x1" x="left" y="nan" width="inf">
   <properties>
    <property name="id" type="int" value="10240a"/>
    <property name="big" type="int" value="99999999999999999999999"/>
    <property name="rate" type="float" value="fast"/>
    <property name="boss" type="bool" value="yes"/>
    <property type="int" value="1"/>
   </properties>
  </object>
 </objectgroup>)"));
    ASSERT_TRUE(read.map) << read.error;
    const TileObject& o = read.map->groups.at(0).objects.at(0);
    EXPECT_EQ(o.id, 0);
    EXPECT_EQ(o.x, 0);
    EXPECT_EQ(o.width, 0);
    EXPECT_EQ(o.y, 32);  // y 0 from the top is the map's top edge
    // The fallback passed in differs from the expected value, here and in the next three lines, so
    // a property that had been left out could not pass for one stored as 0 or false.
    EXPECT_EQ(o.properties["id"].asInt(-1), 0);
    EXPECT_EQ(o.properties["big"].asInt(-1), 0);
    EXPECT_EQ(o.properties["rate"].asDouble(-1), 0);
    EXPECT_FALSE(o.properties["boss"].asBool(true));
    EXPECT_EQ(o.properties.size(), 4u);  // the nameless property is dropped
}

// The second layer is 1 x 1 in a map of 3 x 2. Its single id is enough because the tile count is
// checked against the layer's own size, not the map's.
TEST(TileMapRead, LayersKeepTheirNameVisibilityAndOrder) {
    const std::string body = layerWith(R"( encoding="csv")", csv(kStored), R"( visible="0" opacity="0.5")") +
                             R"( <layer name="path" width="1" height="1"><data encoding="csv">9</data></layer>)";
    const TileMapRead read = readTileMap(mapWith(body));
    ASSERT_TRUE(read.map) << read.error;
    ASSERT_EQ(read.map->layers.size(), 2u);
    EXPECT_EQ(read.map->layers[0].name, "ground");
    EXPECT_FALSE(read.map->layers[0].visible);
    EXPECT_DOUBLE_EQ(read.map->layers[0].opacity, 0.5);
    EXPECT_TRUE(read.map->layers[1].visible);
    EXPECT_EQ(read.map->layers[1].gidAt(0, 0), 9u);
}

// Each case breaks one rule and must give no map, with an error that contains the quoted reason.
// The limits are tried close by: width 1025 against 1024, and the id 4294967296, which is one more
// than 32 bits can hold. A missing width is refused like one out of range.
TEST(TileMapRead, RefusesMapsItMustNotBuildWithAClearReason) {
    const std::string raw = littleEndian(kStored);
    // The grid needs 6 x 4 = 24 bytes. Seven tiles make 28 and five make 20, so these two miss the
    // size by one whole tile on either side. The ragged case has 23 bytes, which is five whole
    // tiles and three bytes left over, and is reported as five.
    const std::string sevenTiles = littleEndian({1, 2, 3, 4, 5, 6, 7});
    const std::string fiveTiles = littleEndian({1, 2, 3, 4, 5});
    // Too much binary data is reported by the byte limit and too little by the tile count, so the
    // two directions have different reasons. The zlib case of 1 << 20 zero bytes is a small text
    // that would inflate to a mebibyte, far beyond the 24 bytes allowed.
    const struct {
        const char* what;
        std::string text;
        const char* reason;
    } cases[] = {
        {"not XML", "\x89PNG garbage <<<", "not XML"},
        {"unclosed XML", "<map orientation=\"orthogonal\"", "not XML"},
        {"not a map", "<tileset/>", "no <map>"},
        {"isometric", isometric(), "orientation \"isometric\""},
        {"infinite", mapWith("", R"(width="3" height="2" infinite="1")"), "infinite"},
        {"too wide", mapWith("", R"(width="1025" height="2")"), "outside 1 to 1024"},
        {"no width", mapWith("", R"(height="2")"), "outside 1 to 1024"},
        {"negative height", mapWith("", R"(width="3" height="-2")"), "outside 1 to 1024"},
        {"layer too tall", mapWith(R"( <layer name="l" width="1" height="4096"><data encoding="csv">1</data></layer>)"),
         "outside 1 to 1024"},
        {"unknown encoding", mapWith(layerWith(R"( encoding="hex")", "01")), "unknown encoding \"hex\""},
        {"unknown compression", mapWith(layerWith(R"( encoding="base64" compression="zstd")", encodeBase64(raw))),
         "unknown compression \"zstd\""},
        {"compressed CSV", mapWith(layerWith(R"( encoding="csv" compression="zlib")", csv(kStored))), "unknown compression"},
        {"no data", R"(<map orientation="orthogonal" width="1" height="1" tilewidth="8" tileheight="8"><layer name="l"/></map>)",
         "no <data>"},
        {"CSV short", mapWith(layerWith(R"( encoding="csv")", "1,2,3,4,5")), "holds 5 tiles where 3 x 2 = 6"},
        {"CSV long", mapWith(layerWith(R"( encoding="csv")", "1,2,3,4,5,6,7")), "holds 7 tiles"},
        {"CSV word", mapWith(layerWith(R"( encoding="csv")", "1,2,x,4,5,6")), "not a tile id"},
        {"CSV negative", mapWith(layerWith(R"( encoding="csv")", "1,2,-3,4,5,6")), "not a tile id"},
        {"CSV beyond 32 bits", mapWith(layerWith(R"( encoding="csv")", "1,2,4294967296,4,5,6")), "not a tile id"},
        {"elements short", mapWith(layerWith("", elements({1, 2}))), "holds 2 tiles"},
        {"base64 short", mapWith(layerWith(R"( encoding="base64")", encodeBase64(fiveTiles))), "holds 5 tiles"},
        {"base64 long", mapWith(layerWith(R"( encoding="base64")", encodeBase64(sevenTiles))), "holds more than the 24 bytes"},
        {"base64 ragged", mapWith(layerWith(R"( encoding="base64")", encodeBase64(raw.substr(0, 23)))), "holds 5 tiles"},
        {"not base64", mapWith(layerWith(R"( encoding="base64")", "AAAA*AAA")), "not base64"},
        {"zlib inflates too far", mapWith(layerWith(R"( encoding="base64" compression="zlib")",
                                                    encodeBase64(deflateBytes(std::string(1 << 20, '\0'), Compression::Zlib)))),
         "holds more than the 24 bytes"},
        {"zlib short", mapWith(layerWith(R"( encoding="base64" compression="zlib")",
                                         encodeBase64(deflateBytes(fiveTiles, Compression::Zlib)))), "holds 5 tiles"},
        {"zlib corrupt", mapWith(layerWith(R"( encoding="base64" compression="zlib")", encodeBase64("not a zlib stream"))),
         "corrupt"},
        {"gzip given zlib", mapWith(layerWith(R"( encoding="base64" compression="gzip")",
                                              encodeBase64(deflateBytes(raw, Compression::Zlib)))), "corrupt"},
        {"zlib cut", mapWith(layerWith(R"( encoding="base64" compression="zlib")",
                                       encodeBase64(deflateBytes(raw, Compression::Zlib).substr(0, 10)))), "corrupt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TileMapRead read = readTileMap(c.text);
        EXPECT_EQ(read.map, nullptr);
        // The reason is looked for as a part of the error, so the rest of the wording may change
        // without touching the table.
        EXPECT_NE(read.error.find(c.reason), std::string::npos) << read.error;
    }
}

TEST(TileMapCodec, Base64RoundTripsAndRefusesMalformedText) {
    // Lengths 0 to 4 go through each form of padding: one byte ends in two equals signs, two bytes
    // in one, three bytes in none. The last string needs its explicit length because it starts
    // with a NUL byte.
    for (const std::string& bytes : {std::string(), std::string("a"), std::string("ab"), std::string("abc"),
                                    std::string("\0\xff\x10\x80", 4)}) {
        EXPECT_EQ(decodeBase64(encodeBase64(bytes), 100), bytes);
    }
    // Blanks and line breaks between the characters are skipped.
    EXPECT_EQ(decodeBase64("YWJj\n ZA==", 100), "abcd");
    EXPECT_EQ(decodeBase64("YWJjZA", 100), "abcd");  // unpadded end
    // A lone last character carries 6 bits, too few for a byte. The others have padding of the
    // wrong length, text after the padding, or "-", which belongs to the URL variant of the
    // alphabet.
    for (const char* bad : {"Y", "YWJjZ", "Y===", "YQ=", "YQ==YQ==", "YQ=a", "YW-j"}) {
        EXPECT_FALSE(decodeBase64(bad, 100)) << bad;
    }
    // Text over the limit is refused as a whole, not cut to the first three bytes.
    EXPECT_FALSE(decodeBase64("YWJjZA==", 3));  // four bytes over a limit of three
}

}  // namespace
}  // namespace vek::tilemap
