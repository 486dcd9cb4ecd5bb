#pragma once
// The world map: the travel screen between the cities. One tile map ("6700.tmx") drawn at the
// window's origin, a button on every city the main quest has unlocked and a marker on the city
// the player stands in. A tapped city walks the marker there along the roads (the map's "path"
// layer) at 520 px/s; on arrival the map closes and command 106 asks the server to move the
// role. Routing sends the marker to a dungeon chapter's city instead, and the arrival opens the
// chapter map at the traced stage. Modal, touch priority -127; the hub keeps it in its _map.
//
// A request to a city that has no "base" object, or made while the player's city has none,
// is refused with a log line; one for which the path finder finds no path is dropped. Either
// leaves the marker, the walk under way and its arrival as they were.

#include <map>
#include <optional>
#include <vector>

#include "core/base/CCBIDialogBase.h"
#include "host/engine/Menu.h"
#include "host/engine/Sprite.h"
#include "host/tilemap/TileMap.h"
#include "map/host/aStar.h"

namespace vek {

namespace worldmap {

inline constexpr int kCityHome = 6601;
// Whether a city's button shows at the main quest `quest`, and its image: the city's own
// picture under "6700/" for the four cities of the table, the frame "face_001.png" otherwise.
bool cityButtonShown(int city, int quest);
std::string cityButtonImage(int city);

}  // namespace worldmap

class WorldMap : public CCBIDialogBase {
public:
    static constexpr const char* kMapFile = "map/6700.tmx";
    static constexpr const char* kPathLayer = "path";
    static constexpr const char* kCityGroup = "base";
    static constexpr const char* kMarkerFrame = "sign_char01.png";
    static constexpr const char* kBackFrame = "btn_back_1.png";
    static constexpr const char* kBackDisabledFrame = "btn_back_2.png";
    static constexpr Point kBackAt{915, 590};
    static constexpr int kTouchPriority = -127;
    static constexpr double kSpeed = 520;
    static constexpr double kDiagonal = 1.4;
    static constexpr double kCellInset = 16;
    // Path costs of the tile kinds 0 (road) to 3.
    static constexpr int _consumeArray[4] = {1, 10001, 10001, 10001};
    // Arrival kinds.
    static constexpr int city = 1;
    static constexpr int transcript = 2;
    static constexpr int command_return_scene = 106;

    struct City {
        double x = 0;
        double y = 0;
        bool shown = false;
    };
    struct Cell {
        int column = 0;
        int row = 0;
        bool operator==(const Cell&) const = default;
    };

    static Ref<WorldMap> create();
    const char* kind() const override { return "WorldMap"; }

    void init();
    // The city buttons' tap: the city id at position 1.
    void goToCity(const Args& tagList);
    void goToTranscript(int cityId, int traceTranscriptId);
    void backCity(const Args& args = {});
    using CCBIDialogBase::onExit;
    void onExit(const Args& args = {});

    void loadPath();
    void loadCity();
    void setRolePos();
    // Walks the marker to the point (x, y) for an arrival of `kind` at `destination` (a city or
    // a stage); false when the request was refused or dropped.
    bool updateRolePos(double x, double y, int kind, int destination);
    // The cell of a point of the map.
    Cell positionFrom(const Ref<TileMapLayer>& layer, double x, double y) const;
    // The point the marker walks to in a cell.
    Point getPositionFromGrid(int column, int row) const;
    // Turns the marker toward the next point of the walk.
    void flipXWalk();
    void endWalk();

    // What tests and tools read.
    const std::map<int, City>& cityTable() const { return _cityTable; }
    const Ref<Node>& cityMenu() const { return _cityMenu; }
    const Ref<Sprite>& marker() const { return _role; }
    const Ref<TileMap>& tileMap() const { return _tmxMap; }
    const aStar& pathFinder() const { return _star; }
    bool isWalking() const { return _walk != nullptr; }
    int arrivalKind() const { return _cityOrTranscript; }
    int purposeCity() const { return _purposeCity; }
    int traceTranscriptId() const { return _traceTranscriptId; }
    // The points of the walk under way, the first move's end first.
    const std::vector<Point>& walkPoints() const { return _walkPoints; }

private:
    std::optional<City> cityOf(int id) const;
    void close();
    void stopWalk();

    Ref<TileMap> _tmxMap;
    Ref<TileMapLayer> _pathLayer;
    aStar _star;
    bool _hasGrid = false;
    std::map<int, City> _cityTable;
    Ref<Node> _cityMenu;
    Ref<Node> _backMenu;
    Ref<Sprite> _role;
    int _cityOrTranscript = 0;
    int _purposeCity = 0;
    int _traceTranscriptId = 0;
    Ref<Action> _walk;
    std::vector<Point> _walkPoints;
    size_t _walkNext = 0;
    bool closed_ = false;
};

}  // namespace vek
