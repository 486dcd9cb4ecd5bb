/*
 * Builds the travel screen and walks the marker across it. init() makes the menus, then reads the
 * road grid, the city table and the marker's place. A tapped button and a routing request both end
 * in updateRolePos, which asks _star for a path between grid cells and turns its bends into one
 * action sequence on the marker. The sequence's last action is endWalk, which closes the screen
 * and then either sends the server request or opens the chapter map. closed_ makes the closing
 * happen once, whichever way it is reached.
 */
#include "map/WorldMap.h"

#include <cmath>

#include "core/EntryPoints.h"
#include "core/Event.h"
#include "core/EventDispatcher.h"
#include "core/Openers.h"
#include "core/host/CityScene.h"
#include "core/host/TaskTrace.h"
#include "core/host/VekMgr.h"
#include "host/base/Log.h"
#include "host/engine/MenuItemSprite.h"
#include "host/engine/actions/CallFunc.h"
#include "host/engine/actions/MoveTo.h"
#include "host/engine/actions/Sequence.h"

namespace vek {

namespace worldmap {

namespace {

constexpr const char* kOtherCityFrame = "face_001.png";

// The quest from which each city of the table shows its button.
std::optional<int> unlockQuest(int city) {
    // At quest 1020, for example, 6601 and 6602 are unlocked while 6000 and 10002 are not. No
    // value means the city is outside the table, which callers treat differently from a threshold
    // of 0.
    switch (city) {
        case 6601: return 0;
        case 6602: return 1017;
        case 6000: return 1051;
        case 10002: return 1081;
        default: return std::nullopt;
    }
}

}  // namespace

bool cityButtonShown(int city, int quest) {
    // A city without a threshold shows at any quest. The comparison includes the threshold itself,
    // so 6602 shows from exactly 1017.
    const std::optional<int> from = unlockQuest(city);
    return !from || quest >= *from;
}

std::string cityButtonImage(int city) {
    // loadCity tells a picture file from a sprite frame by the slash, so table cities must keep a
    // path here and the shared frame must stay without one.
    return unlockQuest(city) ? "6700/" + std::to_string(city) + ".png" : kOtherCityFrame;
}

}  // namespace worldmap

namespace {

// A headless stand-in for the size of a city picture, so that a tap finds the button.
constexpr Size kCityButtonSize{64, 64};

std::string cityText(int id) { return "city " + std::to_string(id); }

}  // namespace

Ref<WorldMap> WorldMap::create() { return makeScreen<WorldMap>(); }

// ---------------------------------------------------------------------------------------------
// Opening and closing

void WorldMap::init() {
    setVEKTouchedPriority(kTouchPriority);
    _tmxMap = TileMap::create(kMapFile);
    // A map that cannot be read leaves _tmxMap null and the screen still opens: the loaders below
    // test for null and the back button keeps working.
    if (_tmxMap) {
        _tmxMap->setPosition({0, 0});
        addChild(_tmxMap);
    } else {
        logWarn("world map: " + std::string(kMapFile) + " cannot be read; no city to walk to");
    }

    Ref<Menu> cities = Menu::create();
    cities->setPosition({0, 0});
    // The drawing order is cities 1, marker 2 and back button 3, so the marker passes over the
    // city buttons but under the back button.
    addChild(cities, 1);
    _cityMenu = cities;

    Ref<Sprite> disabled = Sprite::createWithSpriteFrameName(kBackDisabledFrame);
    Ref<MenuItemSprite> back = MenuItemSprite::create(Sprite::createWithSpriteFrameName(kBackFrame), nullptr, disabled,
                                                      register_(this, &WorldMap::backCity));
    back->setPosition(kBackAt);
    Ref<Menu> backMenu = Menu::create({back});
    backMenu->setPosition({0, 0});
    addChild(backMenu, 3);
    _backMenu = backMenu;

    // loadCity must run before setRolePos, which looks the player's city up in the table, and
    // after _cityMenu is set, because it adds its buttons there.
    loadPath();
    loadCity();
    setRolePos();
}

void WorldMap::close() {
    if (closed_) return;
    closed_ = true;
    // Holds a reference for the rest of the method, since leaving the parent may drop the last
    // other one while this object is still in use.
    const Ref<Node> keep = refOf(static_cast<Node*>(this));
    stopWalk();
    removeFromParentAndCleanup(true);
    // The hub's slot is cleared only while it still names this screen, so a newer map stored there
    // is kept.
    if (hubWorldMap() == keep) openScreen(entryopen::SetMap, Ref<Node>());
    openScreen(entryopen::ShowAllBtn);
    EventDispatcher::getInstance().dispatch(Event::showMainBts);
}

void WorldMap::backCity(const Args&) { close(); }

void WorldMap::onExit(const Args&) { close(); }

// ---------------------------------------------------------------------------------------------
// The grid and the cities

void WorldMap::loadPath() {
    _star = aStar();
    // One off-road cell costs as much as 10001 straight road steps, so a path leaves the road only
    // when a road route would cost more or does not exist.
    _star.SetQulConsumeArray(0, std::vector<int>(std::begin(_consumeArray), std::end(_consumeArray)));
    _pathLayer = _tmxMap ? _tmxMap->layerNamed(kPathLayer) : nullptr;
    _hasGrid = false;
    if (!_pathLayer) {
        logWarn("world map: no \"path\" layer; no walk can start");
        return;
    }
    const Size size = _pathLayer->getLayerSize();
    const int columns = static_cast<int>(size.width);
    const int rows = static_cast<int>(size.height);
    // This resets every cell to kind 0, so it has to come before the loop, which then marks only
    // the cells that are not road.
    _star.SetMapSize(columns, rows);
    bool anyRoad = false;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // A global tile id of 0 means that no tile is painted there; such a cell becomes kind
            // 1, and painted ones stay road.
            if (_pathLayer->tileGIDAt(column, row) == 0) {
                _star.SetTile(column, row, 1);
            } else {
                anyRoad = true;
            }
        }
    }
    // The layer serves as data and is hidden, but it is kept because the grid conversions need its
    // height.
    _pathLayer->setVisible(false);
    _hasGrid = anyRoad && columns > 0 && rows > 0;
    if (!anyRoad) logWarn("world map: the \"path\" layer holds no road; no walk can start");
}

void WorldMap::loadCity() {
    _cityTable.clear();
    const tilemap::ObjectGroup* group = _tmxMap ? _tmxMap->getObjectGroup(kCityGroup) : nullptr;
    if (!group) return;
    for (const tilemap::TileObject& object : group->objects) {
        const int id = object.properties["open"].asInt(0);
        // Objects without an "open" id are skipped. If two objects carry the same id, the later
        // one replaces the earlier.
        if (id == 0) continue;
        _cityTable[id] = City{object.x, object.y, false};
    }
    const int quest = shareVekMgr().getPlayerData().gBase["task"].asInt(0);
    for (auto& [id, place] : _cityTable) {
        place.shown = worldmap::cityButtonShown(id, quest);
        // A locked city gets no button but stays in the table, so goToTranscript can still walk to
        // it.
        if (!place.shown) continue;
        const std::string image = worldmap::cityButtonImage(id);
        Ref<Sprite> look = image.find('/') != std::string::npos ? Sprite::create(image)
                                                                : Sprite::createWithSpriteFrameName(image);
        Ref<MenuItemSprite> button = MenuItemSprite::create(look, nullptr, nullptr, register_(this, &WorldMap::goToCity));
        button->setContentSize(kCityButtonSize);
        button->setPosition({place.x, place.y});
        button->setTag(id);
        _cityMenu->addChild(button);
    }
}

std::optional<WorldMap::City> WorldMap::cityOf(int id) const {
    auto it = _cityTable.find(id);
    if (it == _cityTable.end()) return std::nullopt;
    return it->second;
}

void WorldMap::setRolePos() {
    _role = Sprite::createWithSpriteFrameName(kMarkerFrame);
    // The anchor at the middle of the lower edge makes the marker stand on the point instead of
    // covering it.
    _role->setAnchorPoint({0.5, 0});
    addChild(_role, 2);
    const int here = CityScene::getCityScene().getSceneId();
    if (const std::optional<City> place = cityOf(here)) {
        _role->setPosition({place->x, place->y});
    } else {
        _role->setVisible(false);
        logWarn("world map: the player's " + cityText(here) + " is not on the map");
    }
}

// ---------------------------------------------------------------------------------------------
// Grid conversions

WorldMap::Cell WorldMap::positionFrom(const Ref<TileMapLayer>& layer, double x, double y) const {
    const Size tile = _tmxMap ? _tmxMap->getTileSize() : Size{};
    const int height = layer ? static_cast<int>(layer->getLayerSize().height) : 0;
    if (tile.width <= 0 || tile.height <= 0) return {-1, -1};
    // Map points count upward from the bottom and rows downward from the top, hence the flip. With
    // 32 px tiles and 20 rows, (100, 50) gives column 3 and row 20 - 1 - 1 = 18. floor sends a
    // point just left of the map to column -1, where a plain cast would give 0.
    return {static_cast<int>(std::floor(x / tile.width)), height - static_cast<int>(std::floor(y / tile.height)) - 1};
}

Point WorldMap::getPositionFromGrid(int column, int row) const {
    const Size tile = _tmxMap ? _tmxMap->getTileSize() : Size{};
    const int height = _pathLayer ? static_cast<int>(_pathLayer->getLayerSize().height) : 0;
    // Reverses the flip of positionFrom: with the same grid, cell (3, 18) gives (112, 48). A walk
    // therefore ends at this point of the city's cell, not at the city object's own point.
    return {column * tile.width + kCellInset, (height - row - 1) * tile.height + kCellInset};
}

// ---------------------------------------------------------------------------------------------
// Walking

void WorldMap::goToCity(const Args& tagList) {
    const int id = tagList.integer(1);
    const std::optional<City> place = cityOf(id);
    if (!place) {
        logWarn("world map: " + cityText(id) + " is not on the map; the walk is refused");
        return;
    }
    updateRolePos(place->x, place->y, city, id);
}

void WorldMap::goToTranscript(int cityId, int traceTranscriptId) {
    const std::optional<City> place = cityOf(cityId);
    if (!place) {
        logWarn("world map: " + cityText(cityId) + " of stage " + std::to_string(traceTranscriptId) +
                " is not on the map; the walk is refused");
        return;
    }
    updateRolePos(place->x, place->y, transcript, traceTranscriptId);
}

void WorldMap::stopWalk() {
    // Stopping the sequence also drops its final endWalk, so a replaced walk never arrives.
    if (_walk && _role) _role->stopAction(_walk);
    _walk = nullptr;
}

bool WorldMap::updateRolePos(double x, double y, int kind, int destination) {
    if (closed_ || !_role) return false;
    const int here = CityScene::getCityScene().getSceneId();
    if (!cityOf(here)) {
        logWarn("world map: the player's " + cityText(here) + " is not on the map; the walk is refused");
        return false;
    }
    if (!_hasGrid) {
        logWarn("world map: no road grid; the walk is dropped");
        return false;
    }
    const Point from = _role->getPosition();
    // The start is where the marker is now, which during a walk may be between two cities.
    const Cell start = positionFrom(_pathLayer, from.x, from.y);
    const Cell end = positionFrom(_pathLayer, x, y);
    if (!_star.FindQulPathTrim(start.column, start.row, end.column, end.row, 0, kDiagonal)) {
        logWarn("world map: no path from (" + std::to_string(start.column) + ", " + std::to_string(start.row) +
                ") to (" + std::to_string(end.column) + ", " + std::to_string(end.row) + "); the walk is dropped");
        return false;
    }

    // The refusals are all above this line, so the old walk and its destination are given up only
    // once a new path is known.
    stopWalk();
    _cityOrTranscript = kind;
    if (kind == city) _purposeCity = destination;
    if (kind == transcript) _traceTranscriptId = destination;

    _walkPoints.clear();
    _walkNext = 0;
    std::vector<Ref<Action>> steps;
    Point previous = from;
    // Point 0 is the start cell and needs no move. Dividing the distance by kSpeed keeps the pace
    // even: 260 px take half a second.
    for (int i = 1; i < _star.getListSize(); ++i) {
        const Point to = getPositionFromGrid(_star.getQulX(i), _star.getQulY(i));
        const double d = std::hypot(to.x - previous.x, to.y - previous.y);
        _walkPoints.push_back(to);
        // Each move is preceded by a turn, and flipXWalk advances _walkNext by one per call, so
        // the turns and _walkPoints must stay in step.
        steps.push_back(CallFunc::create(register_(this, [](WorldMap& self, const Args&) { self.flipXWalk(); })));
        steps.push_back(MoveTo::create(d / kSpeed, to));
        previous = to;
    }
    if (steps.empty()) {  // already in the destination's cell
        endWalk();
        return true;
    }
    steps.push_back(CallFunc::create(register_(this, [](WorldMap& self, const Args&) { self.endWalk(); })));
    _walk = _role->runAction(Sequence::create(std::move(steps)));
    return true;
}

void WorldMap::flipXWalk() {
    if (!_role || _walkNext >= _walkPoints.size()) return;
    const Point next = _walkPoints[_walkNext++];
    // A move straight up or down leaves x unchanged and so clears the flip.
    _role->setFlipX(next.x > _role->getPosition().x);
}

void WorldMap::endWalk() {
    if (closed_) return;
    // Cleared before close(), whose stopWalk would otherwise stop the very sequence that is
    // running this callback.
    _walk = nullptr;
    const int kind = _cityOrTranscript;
    const int destinationCity = _purposeCity;
    const int stage = _traceTranscriptId;
    const Ref<Node> keep = refOf(static_cast<Node*>(this));
    // Closing comes first because it shows the hub's buttons again; done later, it would undo the
    // HideAllBtn below.
    close();
    if (kind == city) {
        Value request = Value::object();
        VekMgr::addJsonInt(request, "cmd", command_return_scene);
        VekMgr::addJsonInt(request, "sid", destinationCity);
        shareVekMgr().sendMsgFromQul(request);
    } else if (kind == transcript) {
        openScreen(entryopen::HideAllBtn);
        // If the chapter map does not open, the buttons hidden just before are brought back. The
        // traced id is cleared in either case.
        if (!openScreen(entryopen::TranscriptMap, 0, kNoTag, stage)) openScreen(entryopen::ShowAllBtn);
        TaskTrace::getInstance().clearId();
    }
}

}  // namespace vek
