/*
 * Shows the servers as a table and makes the chosen one the login layer's currentServer before a
 * start panel opens. The list comes from a platform request that may have to wait for the role
 * list, and its reply is copied into allServerListData_. The table callbacks are free functions
 * that reach this data through the login layer's allServerLayer pointer, so they do nothing once
 * it is cleared. Every way out clears that pointer, removes the layer and calls openStartGame.
 */
#include "serverList/AllServerLayer.h"


#include "core/host/HostServices.h"
#include "core/host/VekMgr.h"
#include "host/base/DeviceClock.h"
#include "host/base/Log.h"
#include "host/engine/Label.h"
#include "host/engine/Sprite.h"
#include "host/layout/LayoutReader.h"
#include "host/services/sdk/VEKSDKTools.h"
#include "host/services/store/KeyValueStore.h"
#include "serverList/LoginAndServerListLayer.h"
#include "serverList/LoginEntryPoints.h"
#include "serverList/LoginRules.h"
#include "serverList/PlatformRequest.h"
#include "serverList/ServerRules.h"
#include "serverList/host/LoginServices.h"

namespace vek {

namespace {

constexpr const char* kLabelFont = "fonts/label.ttf";

Color3B colourOf(Rgb rgb) {
    return Color3B{static_cast<uint8_t>(rgb.r), static_cast<uint8_t>(rgb.g), static_cast<uint8_t>(rgb.b)};
}

// An unreadable row layout gives an empty node, so callers may use the result without a null
// check; setRowLabel and updateRoleInfo then find no tagged child and do nothing.
Ref<Node> makeServerRow() {
    Ref<Node> row = LayoutReader::readNode(AllServerLayer::kRowLayout, false);
    return row ? row : Node::create();
}

void setRowLabel(const Ref<Node>& row, const std::string& text, Rgb colour) {
    if (auto label = std::dynamic_pointer_cast<Label>(row->getChildByTag(AllServerLayer::kRowLabelTag))) {
        label->setString(text);
        label->setColor(colourOf(colour));
    }
}

// The account's role on the row's server: head picture and level, or nothing.
void updateRoleInfo(const Ref<Node>& row, ValueRef server) {
    const Ref<Node> badge = row->getChildByTag(AllServerLayer::kRowBadgeTag);
    if (!badge) return;
    Ref<LoginAndServerListLayer> login = loginAndServerListInstance();
    const ValueRef entry = login && login->userList ? roleEntryForServer(*login->userList, server) : ValueRef();
    // A refilled row may still carry the head and level of another server, so they are removed
    // when the account has no role here.
    if (entry.isNull()) {
        badge->removeAllChildren();
        return;
    }
    // Tags 1 and 2 under the badge are the ones given to the head and the level below. Finding
    // them again updates the existing children, so refilling a row does not stack a second pair.
    if (auto head = std::dynamic_pointer_cast<Sprite>(badge->getChildByTag(1))) {
        head->setDisplayFrame(roleHeadFrame(entry));
    } else {
        Ref<Sprite> sprite = Sprite::createWithSpriteFrameName(roleHeadFrame(entry));
        sprite->setScale(0.5);
        badge->addChild(sprite, 0, 1);
    }
    if (auto level = std::dynamic_pointer_cast<Label>(badge->getChildByTag(2))) {
        level->setString(roleLevelText(entry));
    } else {
        Ref<Label> label = Label::create(roleLevelText(entry), kLabelFont, 16);
        label->setColor(Color3B{0, 0, 0});
        label->setPositionX(50);
        badge->addChild(label, 0, 2);
    }
}

}  // namespace

Ref<AllServerLayer> AllServerLayer::create() {
    Ref<AllServerLayer> layer = makeScreen<AllServerLayer>();
    layer->setVEKTouchedPriority(kTouchPriority);
    layer->init();
    return layer;
}

void AllServerLayer::bindings(LayoutBindings& b) {
    CCBIDialogBase::bindings(b);
    b.member("allServers", allServers);
    b.member("lastServer", lastServer);
    b.handler("onLast", &AllServerLayer::onLast);
}

void AllServerLayer::init() {
    CCBReaderLoad(kLayout);
    Ref<LoginAndServerListLayer> login = loginAndServerListInstance();
    // Rows take their role badge from the login layer's userList, so a missing role list is
    // fetched first. Its reply handler, onGetUser_list, then calls toGetAllServer on the open
    // list.
    if (login && !login->userList) {
        login->toGetUser_list();
    } else {
        toGetAllServer();
    }
    const CachedEntry last = readCachedEntry(hostStore());
    if (last.serverId.empty()) return;
    Ref<Node> row = makeServerRow();
    // The row is added to this layer and not to the placeholder, so it takes over the
    // placeholder's position.
    if (lastServer) row->setPosition(lastServer->getPosition());
    addChild(row);
    setRowLabel(row, last.serverName, kLastServerColour);
}

void AllServerLayer::toGetAllServer() {
    loginhost::sendPlatformRequest(serverListRequest(hostSdk().GetAppVersion()),
                                   register_(this, &AllServerLayer::onGetAllServer), "server list");
    if (Ref<LoginAndServerListLayer> login = loginAndServerListInstance()) {
        login->addWaitOverlay(LoginAndServerListLayer::kListWaitZOrder);
    }
}

// Argument 2 is the success flag, 3 the reply text and 4 the status. A failed transfer or
// unreadable JSON is repeated; a readable refusal is only logged.
void AllServerLayer::onGetAllServer(const Args& args) {
    Ref<LoginAndServerListLayer> login = loginAndServerListInstance();
    if (login) login->removeWaitOverlay();
    const PlatformReply reply = readPlatformReply(args.text(3));
    if (!args.boolean(2) || !reply.json) {
        logError("login: server list failed, status " + std::to_string(args.integer(4)));
        if (!login) return;
        // The repeat waits in the login layer and can fire after this list has closed. The weak
        // reference does not keep the list alive, and the getParent test stops a removed list from
        // sending or leaving again.
        WeakRef<AllServerLayer> weak = std::static_pointer_cast<AllServerLayer>(refOf(this));
        // Giving up must not leave the player on a list without rows and without a way out.
        login->repeatLater(
            repeats_,
            [weak] {
                if (auto self = weak.lock(); self && self->getParent()) self->toGetAllServer();
            },
            [weak] {
                if (auto self = weak.lock(); self && self->getParent()) self->leaveForStartPanel();
            });
        return;
    }
    // Counts failures in a row only, so any readable reply, even a refusal, starts it afresh.
    repeats_ = 0;
    // Only negative codes are refusals here; 0 is accepted, while the role list reply needs a code
    // above 0.
    if (reply.code < 0) {
        logError("login: server list refused, code " + std::to_string(reply.code));
        return;
    }
    const ValueRef list = reply.body.get("msg").get("server_list");
    // The copy outlives the local reply. Anything but an array becomes an empty one, which gives a
    // table with no rows.
    allServerListData_ = list.isArray() ? list.copy() : Value::array();
    createTabView(allServerListData_->size());
}

void AllServerLayer::createTabView(size_t rows) {
    // A later reply replaces the old table instead of laying a second one over it.
    removeChildByTag(kTableTag);
    const Point anchor = allServers ? allServers->getPosition() : Point{0, 0};
    const ServerListFrame frame = serverListFrame(rows, anchor.x, anchor.y);
    TableViewSource source;
    // The row count is captured by value, so a changed list needs a new table and not just
    // reloadData.
    source.cellCount = [rows](TableView&) { return static_cast<int>(rows); };
    source.cellSize = [](TableView&, int) { return Size{kServerRowWidth, kServerRowHeight}; };
    source.cellAtIndex = [](TableView& view, int index) {
        Ref<TableViewCell> cell = TableViewCell::create();
        // Passes true because the cell was created one line above and has no row yet.
        AllServerLayer_tableCellAtIndex(view, cell, index, true);
        return cell;
    };
    source.cellTouched = [](TableView& view, TableViewCell& cell) { AllServerLayer_tableCellTouched(view, cell); };
    Ref<TableView> view = TableView::create(std::move(source), Size{frame.width, frame.height});
    view->setPosition(frame.x, frame.y);
    addChild(view, 10, kTableTag);
    view->reloadData();
}

void AllServerLayer::onLast(const Args&) {
    const CachedEntry last = readCachedEntry(hostStore());
    Ref<LoginAndServerListLayer> login = loginAndServerListInstance();
    if (last.serverId.empty() || !login) return;
    // Built from the stored id and name alone, so this works before the server list has arrived.
    // It must be set before openStartGame, which hands currentServer to the new panel.
    login->currentServer = std::make_shared<Value>(storedServerRecord(last.serverId, last.serverName));
    // Dropping the pointer may release this layer, so the code below uses only the local login.
    if (login->allServerLayer) {
        login->allServerLayer->removeFromParentAndCleanup(true);
        login->allServerLayer = nullptr;
    }
    login->openStartGame();
}

void AllServerLayer::leaveForStartPanel() {
    Ref<LoginAndServerListLayer> login = loginAndServerListInstance();
    // Acts only while the login layer still holds this very list, so a late call neither closes a
    // newer list nor opens another start panel.
    if (!login || login->allServerLayer.get() != this) return;
    login->allServerLayer = nullptr;
    removeFromParentAndCleanup(true);
    login->openStartGame();
}

void AllServerLayer_tableCellAtIndex(TableView&, const Ref<TableViewCell>& cell, int idx, bool isNewCell) {
    Ref<LoginAndServerListLayer> login = loginAndServerListInstance();
    if (!login || !login->allServerLayer || !cell) return;
    const std::optional<Value>& data = login->allServerLayer->allServerListData();
    if (!data || idx < 0) return;
    Ref<Node> row = cell->getChildByTag(AllServerLayer::kRowTag);
    // A cell that already has a row keeps it and only gets new text and badge.
    if (isNewCell || !row) {
        row = makeServerRow();
        row->setPosition(0, 0);
        cell->addChild(row, 1, AllServerLayer::kRowTag);
    }
    const ValueRef server = data->get(idx);
    const ServerRowLabel label = serverRowLabel(server, static_cast<size_t>(idx), deviceUnixTime());
    setRowLabel(row, label.text, label.colour);
    updateRoleInfo(row, server);
}

void AllServerLayer_tableCellTouched(TableView&, TableViewCell& cell) {
    Ref<LoginAndServerListLayer> login = loginAndServerListInstance();
    if (!login || !login->allServerLayer) return;
    const std::optional<Value>& data = login->allServerLayer->allServerListData();
    const int idx = cell.getIdx();
    // With 12 servers the indices 0 to 11 pass and 12 is ignored.
    if (!data || idx < 0 || static_cast<size_t>(idx) >= data->size()) return;
    login->currentServer = std::make_shared<Value>(data->get(idx).copy());
    // The local reference keeps the layer alive after the pointer is cleared, until it has been
    // taken off the screen.
    Ref<AllServerLayer> list = login->allServerLayer;
    login->allServerLayer = nullptr;
    list->removeFromParentAndCleanup(true);
    login->openStartGame();
}

}  // namespace vek
