/*
 * Runs the role creation screen. The chosen body, head and colour live in the layer's fields; an
 * arrow handler steps one of them through the rule functions, then refreshes its text and the head
 * picture or figure that depends on it. Random names and creation are requests whose replies come
 * back to onRandNameBack() and onCreateBack(), with text in UTF-8 on screen and GB2312 in the
 * messages. A successful create moves on to another scene.
 */
#include "createRole/CreateRoleLayer.h"

#include "core/host/GameDataSingle.h"
#include "core/host/HostServices.h"
#include "core/host/UtilTools.h"
#include "core/host/VEKBaseRole.h"
#include "core/host/VekMgr.h"
#include "createRole/CreateRoleRules.h"
#include "core/host/ForbiddenWords.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "host/engine/Sprite.h"
#include "host/layout/LayoutReader.h"
#include "host/services/sdk/VEKSDKTools.h"
#include "host/ui/Toast1.h"
#include "serverList/LoginEntryPoints.h"

namespace vek {

namespace {

void toast(const std::string& text) { Toast1::createFromCCBI()->addWithStringAndFade(text); }

}  // namespace

Ref<CreateRoleLayer> CreateRoleLayer::create() {
    Ref<CreateRoleLayer> layer = makeScreen<CreateRoleLayer>();
    layer->init();
    return layer;
}

void CreateRoleLayer::bindings(LayoutBindings& b) {
    CCBIDialogBase::bindings(b);
    b.member("nameInput", nameInput);
    b.member("headNd", headNd);
    b.member("rollNd", rollNd);
    b.member("sexTxt", sexTxt);
    b.member("colorTxt", colorTxt);
    b.member("headTxt", headTxt);
    b.handler("onBack", &CreateRoleLayer::onBack);
    b.handler("onSexLeft", &CreateRoleLayer::onSexLeft);
    b.handler("onSexRight", &CreateRoleLayer::onSexRight);
    b.handler("onHeadLeft", &CreateRoleLayer::onHeadLeft);
    b.handler("onHeadRight", &CreateRoleLayer::onHeadRight);
    b.handler("onColorLeft", &CreateRoleLayer::onColorLeft);
    b.handler("onColorRight", &CreateRoleLayer::onColorRight);
    b.handler("onRandName", &CreateRoleLayer::onRandName);
    b.handler("onCreate", &CreateRoleLayer::onCreate);
}

void CreateRoleLayer::init() {
    CCBReaderLoad(kLayout);
    // The choices are set before the first draw, because showHead(), showFigure() and the name
    // request below read them.
    m_nHeadId = 1;
    m_nBody = kBodyOne;
    m_nCloth = INITCLOTH;
    if (sexTxt) sexTxt->setString(bodyText(m_nBody));
    if (headTxt) headTxt->setString(headText(m_nHeadId));
    // The rule expects 0 to 4 from the random call: a 3 becomes colour 8, which the label shows as
    // 4.
    m_nColor = initialColour(UtilTools::getRandom(5));
    if (colorTxt) colorTxt->setString(colourText(m_nColor));
    showHead();
    showFigure();
    // Sends the same request as the random-name button, so the first name appears only once a
    // successful reply arrives.
    onRandName(Args());
    Ref<Node> icon = LayoutReader::readNode(kIconAnimation);
    // If the animation cannot be read, an empty node takes its place and the two calls below still
    // have something to work on.
    if (!icon) icon = Node::create();
    icon->setPosition(830, 506);
    addChild(icon);
}

void CreateRoleLayer::showHead() {
    if (!headNd) return;
    // Clears the previous picture, or a new one would pile up on it with each step.
    headNd->removeAllChildren();
    Ref<Sprite> picture = Sprite::createWithSpriteFrameName(headFrame(m_nBody, m_nHeadId));
    picture->setPosition(-5, 28);
    headNd->addChild(picture);
}

void CreateRoleLayer::showFigure() {
    if (!rollNd) return;
    // The first call finds no figure under the tag and makes one; later calls find it and only
    // change its look. The tag given to addChild below must stay the same as the one looked up
    // here, or each change would add another figure.
    if (auto figure = std::dynamic_pointer_cast<VEKBaseRole>(rollNd->getChildByTag(kFigureTag))) {
        figure->updateUI(m_nBody, INITCLOTH, INITHAIR, -1, m_nColor);
        return;
    }
    Ref<VEKBaseRole> figure =
        VEKBaseRole::create(90, "", "2", 3, 4, m_nBody, INITCLOTH, INITHAIR, -1, m_nColor);
    rollNd->addChild(figure, 0, kFigureTag);
}

// ---- body, head and colour

void CreateRoleLayer::switchBody() {
    // The head index survives the switch but its picture does not: head 3 goes from head90.png to
    // head97.png, so the head is redrawn along with the figure.
    m_nBody = otherBody(m_nBody);
    if (sexTxt) sexTxt->setString(bodyText(m_nBody));
    showHead();
    showFigure();
}

void CreateRoleLayer::onSexLeft(const Args&) { switchBody(); }
void CreateRoleLayer::onSexRight(const Args&) { switchBody(); }

void CreateRoleLayer::onHeadLeft(const Args&) {
    m_nHeadId = headLeft(m_nHeadId);
    if (headTxt) headTxt->setString(headText(m_nHeadId));
    showHead();
}

void CreateRoleLayer::onHeadRight(const Args&) {
    m_nHeadId = headRight(m_nHeadId);
    if (headTxt) headTxt->setString(headText(m_nHeadId));
    showHead();
}

void CreateRoleLayer::setColour(int colour) {
    // The head picture does not depend on the colour, so only the text and the figure are
    // refreshed.
    m_nColor = colour;
    if (colorTxt) colorTxt->setString(colourText(m_nColor));
    showFigure();
}

void CreateRoleLayer::onColorLeft(const Args&) { setColour(colourLeft(m_nColor)); }
void CreateRoleLayer::onColorRight(const Args&) { setColour(colourRight(m_nColor)); }

// ---- name

void CreateRoleLayer::onRandName(const Args&) {
    Value command = Value::object();
    VekMgr::addJsonInt(command, "cmd", CMD_RANDNAME);
    // The sex follows the body at the moment of the request; changing the body later does not ask
    // for a new name.
    VekMgr::addJsonInt(command, "sex", randomNameSex(m_nBody));
    shareVekMgr().sendMsgFromQul(command, register_(this, &CreateRoleLayer::onRandNameBack));
}

void CreateRoleLayer::onRandNameBack(const Args& args) {
    const ValueRef reply = args.value(2);
    // A missing result reads as -1 and counts as a failure, which leaves the current name in the
    // field and shows the reply's text.
    if (VekMgr::getVEKJsonData(reply, "result").asInt(-1) == 0) {
        if (nameInput) nameInput->setRealString(UtilTools::GB2312ToUTF8(VekMgr::getVEKJsonData(reply, "name").asString()));
        return;
    }
    toast(UtilTools::GB2312ToUTF8(VekMgr::getVEKJsonData(reply, "desp").asString()));
}

// ---- create

void CreateRoleLayer::onCreate(const Args&) {
    if (createPending_) return;  // one create request at a time: the road shows no overlay
    VekMgr& mgr = shareVekMgr();
    const std::string name = nameInput ? nameInput->getRealString() : "";
    // The word check sees the name as typed, before its conversion to GB2312. A rejection returns
    // before createPending_ is set, so the player can correct the name and press again.
    const std::string rejection =
        nameRejection(name, getUnableFirstWord(name), mgr.getStringFromKey("error_nullname"));
    if (!rejection.empty()) {
        toast(rejection);
        return;
    }
    const VEKSDKTools& sdk = hostSdk();
    Value command = Value::object();
    VekMgr::addJsonInt(command, "cmd", CMD_CMD_CreateRoleLayer);
    VekMgr::addJsonString(command, "name", UtilTools::UTF8ToGB2312(name));
    // The message carries the picture's number, not the index on screen: body 101 with head 3
    // sends 97.
    VekMgr::addJsonInt(command, "head", headNumber(m_nBody, m_nHeadId));
    VekMgr::addJsonInt(command, "clothes", INITCLOTH);
    VekMgr::addJsonInt(command, "color", m_nColor);
    VekMgr::addJsonString(command, "phoneModel", sdk.GetDeviceId());
    VekMgr::addJsonString(command, "identify",
                          identifyUsesSubscriberId(mgr.getQuDaoType()) ? sdk.GetImsi() : sdk.GetDeviceId());
    VekMgr::addJsonInt(command, "screenWidth", sdk.getScreenSizeWidth());
    VekMgr::addJsonInt(command, "screenHeight", sdk.getScreenSizeHeight());
    VekMgr::addJsonString(command, "systemType", sdk.getSysName());
    rt().get<GameDataSingle>().setPlayerNameQul(name);
    // Set before sending, so that a reply handled during the send would still leave the flag
    // cleared.
    createPending_ = true;
    mgr.sendMsgFromQul(command, register_(this, &CreateRoleLayer::onCreateBack));
}

void CreateRoleLayer::onCreateBack(const Args& args) {
    // Cleared before the result is looked at, so a refused create can be tried again.
    createPending_ = false;
    const ValueRef reply = args.value(2);
    if (VekMgr::getVEKJsonData(reply, "result").asInt(-1) != 0) {
        toast(UtilTools::GB2312ToUTF8(VekMgr::getVEKJsonData(reply, "desp").asString()));
        return;
    }
    VekMgr& mgr = shareVekMgr();
    mgr.phpCreateRole();
    auto& books = rt().get<GameDataSingle>();
    if (books.getIsNewPlayerQul()) books.recordCreateRole();
    mgr.replaceSceneQul(2);
}

// ---- back

void CreateRoleLayer::onBack(const Args&) {
    // The connection and the player data go before the channel is checked, so both ways out leave
    // without them.
    VekMgr& mgr = shareVekMgr();
    mgr.onCloseSocket();
    mgr.clearPlayerData();
    if (backGoesToUserCenter(mgr.getQuDaoType())) {
        hostSdk().InvokeVoidMethod("TO_USER_CENTER", "");
        return;
    }
    getLoginAndServerList();
}

void addQulCreateRole() {
    Ref<CreateRoleLayer> layer = CreateRoleLayer::create();
    // Without a running scene the new layer is not shown.
    if (Ref<Scene> scene = rt().get<Director>().getRunningScene()) scene->addChild(layer);
}

}  // namespace vek
