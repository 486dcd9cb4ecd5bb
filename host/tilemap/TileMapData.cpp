/*
 * Turns the XML text of a tile map into a TileMapData, or into an error text when something is
 * refused. readTileMap hands the text to a fresh Reader, whose run checks the header and then
 * walks the children of the map element in file order, sending tile layers to readLayer and object
 * groups to readGroup. A layer's data goes through one of three readers, chosen by its encoding,
 * and each must deliver exactly the layer's cell count. Below run, failure travels as false with
 * the reason in error_; the map is handed out only after everything was read.
 */
#include "host/tilemap/TileMapData.h"

#include <pugixml.hpp>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

#include "host/tilemap/TileData.h"

namespace vek::tilemap {

namespace {

// Numbers of attributes and properties: the whole text must be the number, else the default.
long long toInteger(const char* text, long long fallback = 0) {
    long long v = 0;
    const char* end = text + std::strlen(text);
    auto [ptr, ec] = std::from_chars(text, end, v);
    // from_chars skips no leading space and takes no plus sign, so " 7", "+7" and "7px" give the
    // fallback, as do an empty text and a number too large for 64 bits.
    return (ec == std::errc() && ptr == end && ptr != text) ? v : fallback;
}

double toReal(const char* text, double fallback = 0) {
    double v = 0;
    const char* end = text + std::strlen(text);
    auto [ptr, ec] = std::from_chars(text, end, v);
    // from_chars also reads "inf" and "nan"; isfinite turns those into the fallback so that they
    // cannot spread through positions and sizes.
    return (ec == std::errc() && ptr == end && ptr != text && std::isfinite(v)) ? v : fallback;
}

int toInt(const char* text, int fallback = 0) {
    const long long v = toInteger(text, fallback);
    // Checked before the cast: "3000000000" fits a long long but not an int, and gives the
    // fallback instead of a wrapped number.
    return (v >= INT32_MIN && v <= INT32_MAX) ? static_cast<int>(v) : fallback;
}

// The match is exact and case matters: "True" or "yes" gives the fallback.
bool toBool(const char* text, bool fallback) {
    if (std::strcmp(text, "true") == 0 || std::strcmp(text, "1") == 0) return true;
    if (std::strcmp(text, "false") == 0 || std::strcmp(text, "0") == 0) return false;
    return fallback;
}

// <properties> of an element, typed by each property's "type" (text when absent or unknown).
Value readProperties(const pugi::xml_node& owner) {
    Value out = Value::object();
    const pugi::xml_node list = owner.child("properties");
    if (!list) return out;
    Json::Value& json = out.mutableJson();
    for (pugi::xml_node p : list.children("property")) {
        const char* name = "";
        const char* type = "string";
        // Stays null until a value attribute is seen, which tells an empty value (kept as "") from
        // an absent one (read from the element's own text below).
        const char* text = nullptr;
        for (pugi::xml_attribute a : p.attributes()) {
            const char* key = a.name();
            if (std::strcmp(key, "name") == 0) name = a.value();
            else if (std::strcmp(key, "type") == 0) type = a.value();
            else if (std::strcmp(key, "value") == 0) text = a.value();
        }
        if (*name == '\0') continue;
        if (!text) text = p.child_value();
        // A name that occurs twice shares one slot, so the later property wins.
        Json::Value& slot = json[name];
        // An "object" property holds a number here as well, so it is read like an "int".
        if (std::strcmp(type, "int") == 0 || std::strcmp(type, "object") == 0) {
            slot = Json::Value(static_cast<Json::Int64>(toInteger(text)));
        } else if (std::strcmp(type, "float") == 0) {
            slot = Json::Value(toReal(text));
        } else if (std::strcmp(type, "bool") == 0) {
            slot = Json::Value(toBool(text, false));
        } else {
            slot = Json::Value(text);
        }
    }
    return out;
}

// The lower bound of 1 also catches a missing or unreadable size, which toInt has turned into 0.
bool inBounds(int v, int max) { return v >= 1 && v <= max; }

// Holds the state of one read: the map being filled, the reason of a refusal and the running
// object count. It serves a single run, since objects_ and error_ are not reset.
class Reader {
public:
    TileMapRead run(std::string_view xml) {
        pugi::xml_document doc;
        const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
        if (!parsed) return fail(std::string("not XML: ") + parsed.description() + " at byte " + std::to_string(parsed.offset));
        const pugi::xml_node root = doc.child("map");
        if (!root) return fail("not a tile map: no <map> element");
        // An absent orientation reads as "" and is refused like any other that is not
        // "orthogonal".
        if (std::strcmp(root.attribute("orientation").as_string(), "orthogonal") != 0) {
            return fail("orientation \"" + std::string(root.attribute("orientation").as_string()) + "\" is not read");
        }
        if (root.attribute("infinite").as_int(0) != 0) return fail("infinite maps are not read");
        map_ = std::make_shared<TileMapData>();
        map_->width = toInt(root.attribute("width").as_string());
        map_->height = toInt(root.attribute("height").as_string());
        map_->tileWidth = toInt(root.attribute("tilewidth").as_string());
        map_->tileHeight = toInt(root.attribute("tileheight").as_string());
        // These bounds come before any layer is read, because layers fall back to the map's size
        // and objects are placed by its pixel height.
        if (!inBounds(map_->width, kMaxTiles) || !inBounds(map_->height, kMaxTiles)) {
            return fail("map size " + std::to_string(map_->width) + " x " + std::to_string(map_->height) +
                        " is outside 1 to " + std::to_string(kMaxTiles) + " tiles");
        }
        if (!inBounds(map_->tileWidth, kMaxTileSize) || !inBounds(map_->tileHeight, kMaxTileSize)) {
            return fail("tile size " + std::to_string(map_->tileWidth) + " x " + std::to_string(map_->tileHeight) +
                        " is outside 1 to " + std::to_string(kMaxTileSize) + " px");
        }
        map_->properties = readProperties(root);
        // Child elements with other names are passed over without an error. The count is tested
        // before each read, so the 256th layer is taken and the 257th refuses the map.
        for (pugi::xml_node child : root.children()) {
            if (std::strcmp(child.name(), "layer") == 0) {
                if (map_->layers.size() >= kMaxLayers) return fail("more than " + std::to_string(kMaxLayers) + " layers");
                if (!readLayer(child)) return fail(error_);
            } else if (std::strcmp(child.name(), "objectgroup") == 0) {
                if (map_->groups.size() >= kMaxLayers) return fail("more than " + std::to_string(kMaxLayers) + " object groups");
                if (!readGroup(child)) return fail(error_);
            }
        }
        TileMapRead read;
        read.map = std::move(map_);
        return read;
    }

private:
    // Leaves read.map null, which is how a caller tells a refusal. A partly filled map_ stays
    // behind in the Reader and goes with it.
    TileMapRead fail(std::string why) {
        TileMapRead read;
        read.error = std::move(why);
        return read;
    }

    // Returns false so that a check can refuse and leave in one statement. The message quotes
    // layer.name, so the name has to be set before the first check.
    bool refuse(const TileLayer& layer, const std::string& why) {
        error_ = "layer \"" + layer.name + "\": " + why;
        return false;
    }

    // Fills a local layer and appends it to the map only when its data was read in full; a refused
    // layer leaves nothing in map_->layers.
    bool readLayer(const pugi::xml_node& node) {
        TileLayer layer;
        layer.name = node.attribute("name").as_string();
        // A missing or unreadable size falls back to the map's, while a readable one outside the
        // bounds is kept and refused below.
        layer.width = toInt(node.attribute("width").as_string(), map_->width);
        layer.height = toInt(node.attribute("height").as_string(), map_->height);
        layer.visible = toBool(node.attribute("visible").as_string("1"), true);
        layer.opacity = toReal(node.attribute("opacity").as_string("1"), 1.0);
        layer.properties = readProperties(node);
        if (!inBounds(layer.width, kMaxTiles) || !inBounds(layer.height, kMaxTiles)) {
            return refuse(layer, "size " + std::to_string(layer.width) + " x " + std::to_string(layer.height) +
                                     " is outside 1 to " + std::to_string(kMaxTiles) + " tiles");
        }
        // At most 1024 * 1024 = 1048576 cells after the bounds check, so the reserve below asks
        // for no more than 4 MiB whatever the file says.
        const size_t cells = static_cast<size_t>(layer.width) * static_cast<size_t>(layer.height);
        const pugi::xml_node data = node.child("data");
        if (!data) return refuse(layer, "no <data>");
        const std::string encoding = data.attribute("encoding").as_string();
        const std::string compression = data.attribute("compression").as_string();
        if (!encoding.empty() && encoding != "csv" && encoding != "base64") {
            return refuse(layer, "unknown encoding \"" + encoding + "\"");
        }
        // Compression goes with base64 only: a "zlib" beside "csv" or beside no encoding is
        // refused rather than ignored.
        if (!compression.empty() && (encoding != "base64" || (compression != "zlib" && compression != "gzip"))) {
            return refuse(layer, "unknown compression \"" + compression + "\" for encoding \"" + encoding + "\"");
        }
        layer.gids.reserve(cells);
        bool ok = false;
        if (encoding.empty()) {
            ok = readElements(data, cells, layer);
        } else if (encoding == "csv") {
            ok = readCsv(data.child_value(), cells, layer);
        } else {
            const Compression c = compression == "zlib" ? Compression::Zlib
                                  : compression == "gzip" ? Compression::Gzip
                                                          : Compression::None;
            ok = readBase64(data.child_value(), c, cells, layer);
        }
        if (!ok) return false;
        map_->layers.push_back(std::move(layer));
        return true;
    }

    // For a 3 x 2 layer with five ids the reason reads "data holds 5 tiles where 3 x 2 = 6 are
    // needed". The element and CSV readers stop at the first surplus tile, so there an overfull
    // layer reports cells + 1, not its full count.
    bool countMismatch(TileLayer& layer, size_t found, size_t cells) {
        return refuse(layer, "data holds " + std::to_string(found) + " tiles where " + std::to_string(layer.width) +
                                 " x " + std::to_string(layer.height) + " = " + std::to_string(cells) + " are needed");
    }

    bool readElements(const pugi::xml_node& data, size_t cells, TileLayer& layer) {
        size_t found = 0;
        for (pugi::xml_node tile : data.children("tile")) {
            // Leaves found at cells + 1, which the comparison after the loop then refuses, without
            // storing the surplus tile.
            if (++found > cells) break;
            const long long gid = toInteger(tile.attribute("gid").as_string("0"));
            // An id outside 32 bits becomes 0, no tile; the CSV reader refuses the map for such a
            // value instead.
            layer.gids.push_back(gid < 0 || gid > UINT32_MAX ? 0u : static_cast<uint32_t>(gid) & ~kFlipFlags);
        }
        if (found != cells) return countMismatch(layer, found, cells);
        return true;
    }

    // Reads ids separated by single commas, with blanks and line breaks allowed around them. One
    // comma may follow the last id; an empty place as in "1,,2" or a missing comma as in "1 2" is
    // refused.
    bool readCsv(const char* text, size_t cells, TileLayer& layer) {
        const char* p = text;
        const char* end = text + std::strlen(text);
        auto skipSpace = [&] {
            while (p < end && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t')) ++p;
        };
        size_t found = 0;
        skipSpace();
        while (p < end) {
            unsigned long long gid = 0;
            auto [next, ec] = std::from_chars(p, end, gid);
            // A minus sign fails here too, since from_chars does not accept one for an unsigned
            // type.
            if (ec != std::errc() || next == p || gid > UINT32_MAX) return refuse(layer, "CSV data holds a value that is not a tile id");
            if (++found > cells) return countMismatch(layer, found, cells);
            // Clears the top three bits: 2147483653 (0x80000005) is kept as tile 5.
            layer.gids.push_back(static_cast<uint32_t>(gid) & ~kFlipFlags);
            p = next;
            skipSpace();
            if (p < end && *p == ',') {
                ++p;
                skipSpace();
                if (p == end) break;  // a trailing comma
            } else if (p < end) {
                return refuse(layer, "CSV data holds a value that is not a tile id");
            }
        }
        if (found != cells) return countMismatch(layer, found, cells);
        return true;
    }

    // Decodes the text and lets inflateInto write straight into the id array, as four bytes a
    // tile. The array therefore needs its full size first, and need must stay equal to its byte
    // length.
    bool readBase64(std::string_view text, Compression compression, size_t cells, TileLayer& layer) {
        const size_t need = cells * 4;
        // The text itself bounds what it decodes to; the inflate bounds the rest by the need.
        const std::optional<std::string> bytes = decodeBase64(text, text.size());
        if (!bytes) return refuse(layer, "data is not base64");
        layer.gids.resize(cells);
        size_t produced = 0;
        const InflateResult::Status status =
            inflateInto(*bytes, compression, reinterpret_cast<char*>(layer.gids.data()), need, produced);
        if (status == InflateResult::Status::TooLarge) {
            return refuse(layer, "data holds more than the " + std::to_string(need) + " bytes of " + std::to_string(cells) + " tiles");
        }
        if (status != InflateResult::Status::Ok) return refuse(layer, "compressed data is corrupt");
        // Fewer bytes than needed are reported in whole tiles: 10 bytes where 24 are needed count
        // as 2 tiles of 6.
        if (produced != need) return countMismatch(layer, produced / 4, cells);
        // Tile ids are stored little-endian.
        if constexpr (std::endian::native != std::endian::little) {
            for (uint32_t& gid : layer.gids) {
                gid = ((gid & 0xFFu) << 24) | ((gid & 0xFF00u) << 8) | ((gid >> 8) & 0xFF00u) | (gid >> 24);
            }
        }
        for (uint32_t& gid : layer.gids) gid &= ~kFlipFlags;
        return true;
    }

    bool readGroup(const pugi::xml_node& node) {
        ObjectGroup group;
        group.name = node.attribute("name").as_string();
        group.visible = toBool(node.attribute("visible").as_string("1"), true);
        group.properties = readProperties(node);
        const double mapHeight = static_cast<double>(map_->height) * map_->tileHeight;
        for (pugi::xml_node o : node.children("object")) {
            // Counts on across groups, so the limit holds for the whole map and not for each
            // group.
            if (++objects_ > kMaxObjects) {
                error_ = "more than " + std::to_string(kMaxObjects) + " objects";
                return false;
            }
            TileObject& object = group.objects.emplace_back();
            // Kept aside because attributes may come in any order: the final y needs the height,
            // which may follow the y in the file.
            double fileY = 0;
            const char* type = nullptr;
            const char* className = "";
            for (pugi::xml_attribute a : o.attributes()) {
                const char* key = a.name();
                // The first letter picks the one name worth comparing, so each attribute costs at
                // most one strcmp; x and y are matched by the end of the string after them.
                switch (key[0]) {
                    case 'i': if (std::strcmp(key, "id") == 0) object.id = toInt(a.value()); break;
                    case 'n': if (std::strcmp(key, "name") == 0) object.name = a.value(); break;
                    case 't': if (std::strcmp(key, "type") == 0) type = a.value(); break;
                    case 'c': if (std::strcmp(key, "class") == 0) className = a.value(); break;
                    case 'x': if (key[1] == '\0') object.x = toReal(a.value()); break;
                    case 'y': if (key[1] == '\0') fileY = toReal(a.value()); break;
                    case 'w': if (std::strcmp(key, "width") == 0) object.width = toReal(a.value()); break;
                    case 'h': if (std::strcmp(key, "height") == 0) object.height = toReal(a.value()); break;
                    default: break;
                }
            }
            // A type attribute wins over class even when it is empty, as only its absence leaves
            // the pointer null.
            object.type = type ? type : className;
            // Flips the axis and moves from the upper to the lower edge. With 10 rows of 32 px, an
            // object at file y 64 and height 32 gets 320 - 64 - 32 = 224; a point at the same y
            // gets 256.
            object.y = mapHeight - fileY - object.height;
            object.properties = readProperties(o);
        }
        map_->groups.push_back(std::move(group));
        return true;
    }

    std::shared_ptr<TileMapData> map_;
    std::string error_;
    size_t objects_ = 0;
};

}  // namespace

uint32_t TileLayer::gidAt(int column, int row) const {
    if (column < 0 || row < 0 || column >= width || row >= height) return 0;
    // In a layer 10 wide, column 3 of row 2 is index 2 * 10 + 3 = 23. This relies on gids holding
    // width * height ids, which readLayer makes sure of.
    return gids[static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(column)];
}

// The fixed fields are set last so that they replace custom properties of the same name. The
// object's id is not among them.
Value TileObject::record() const {
    Value out = properties.isObject() ? properties : Value::object();
    out.set("name", Value(name));
    out.set("type", Value(type));
    out.set("x", Value(x));
    out.set("y", Value(y));
    out.set("width", Value(width));
    out.set("height", Value(height));
    return out;
}

// The first layer in file order wins when names repeat; null when none matches. The pointer leads
// into layers, so it holds only while the map lives and that vector is unchanged.
const TileLayer* TileMapData::layerNamed(std::string_view name) const {
    for (const TileLayer& layer : layers) {
        if (layer.name == name) return &layer;
    }
    return nullptr;
}

// Same rules as layerNamed: first match, null when none, valid as long as groups is.
const ObjectGroup* TileMapData::groupNamed(std::string_view name) const {
    for (const ObjectGroup& group : groups) {
        if (group.name == name) return &group;
    }
    return nullptr;
}

TileMapRead readTileMap(std::string_view xml) { return Reader().run(xml); }

}  // namespace vek::tilemap
