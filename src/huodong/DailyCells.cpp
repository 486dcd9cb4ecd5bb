// The rows of the daily helper's tasks tab: task rows and special rows.

#include "core/host/CColorUtil.h"
#include "core/host/UtilTools.h"
#include "core/host/VekMgr.h"
#include "core/widgets/BtnAni.h"
#include "host/engine/Sprite.h"
#include "host/ui/Toast1.h"
#include "huodong/DailyActivity.h"
#include "huodong/DailyData.h"
#include "huodong/DailyRules.h"
#include "huodong/EatCell.h"
#include "huodong/MeiriCell.h"
#include "huodong/MeiriLayer.h"

namespace vek {

namespace {

constexpr double kGlowScaleX = 0.9;

void toast(const std::string& text) { Toast1::createFromCCBI()->addWithStringAndFade(text); }

// The refusal text arrives as GB2312 under "desp"; textOf makes a missing one empty and caps its
// length before the conversion.
void toastRefusal(const Args& args) { toast(UtilTools::GB2312ToUTF8(daily::textOf(args.value(2)["desp"]))); }

// Just a numeric 0 counts as success. A missing or mistyped result is a failure, and the fallback
// is -1 because 0 would read as success.
bool succeeded(const Args& args) {
    const ValueRef result = args.value(2)["result"];
    return result.isNumber() && result.asInt(-1) == 0;
}

// The glow over a row's button, made once.
void showGlow(Ref<BtnAni>& glow, const Ref<ControlButton>& button) {
    // The glow is added beside the button, not inside it, which is why the button needs a parent
    // and why its own position can be reused.
    if (glow || !button || !button->getParent()) return;
    glow = BtnAni::create();
    glow->init();
    glow->setScaleX(kGlowScaleX);
    glow->setPosition(button->getPosition());
    button->getParent()->addChild(glow, 5);
}

// A label that the layout didn't bind is null and is passed over.
void setText(const Ref<Label>& label, const std::string& text) {
    if (label) label->setString(text);
}

// The row's list slides it out once the claim succeeded, when the row still stands.
template <class Cell>
void slideOut(const WeakRef<Cell>& cell, const WeakRef<MeiriLayer>& tab) {
    const Ref<Cell> row = cell.lock();
    const Ref<MeiriLayer> list = tab.lock();
    // A row without a parent has already left the list. The tag tells refreshScroll which row is
    // leaving.
    if (row && list && row->getParent()) list->refreshScroll(row->getTag());
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// MeiriCell

Ref<MeiriCell> MeiriCell::create() { return makeScreen<MeiriCell>(); }

void MeiriCell::bindings(LayoutBindings& b) {
    CCBICellBase::bindings(b);
    b.member("meiriBg", meiriBg);
    b.member("meiriIcon", meiriIcon);
    b.member("meiriName", meiriName);
    b.member("desLabel", desLabel);
    b.member("meiriNum", meiriNum);
    b.member("jiangliValue1", jiangliValue1);
    b.member("jiangliValue2", jiangliValue2);
    b.member("btnTitle", btnTitle);
    b.handler("onMeiri", &MeiriCell::onMeiri);
}

void MeiriCell::init(MeiriLayer& tab) {
    // Held weakly, so a row doesn't keep its tab alive; users of it must lock it and cope with
    // null.
    tab_ = weakOf(&tab);
    // Loading the layout binds the members, so the setters below have an effect just after init.
    CCBReaderLoad(kLayout);
}

// Takes the frame name without its extension. Each call adds another child, so call it once per
// row.
void MeiriCell::setMeiriIcon(const std::string& frame) {
    if (!meiriIcon) return;
    Ref<Sprite> icon = Sprite::createWithSpriteFrameName(frame + ".png");
    icon->setPosition(kIconAt);
    meiriIcon->addChild(icon);
}

void MeiriCell::setMeiriName(const std::string& nameGb) { setText(meiriName, UtilTools::GB2312ToUTF8(nameGb)); }

void MeiriCell::setDes(const std::string& despGb) { setText(desLabel, UtilTools::GB2312ToUTF8(despGb)); }

// Decides what a press does as well as how the button looks, because onMeiri reads the flag kept
// here. With got 3 and need 5 the row shows 3/5 and a press leads to the task; with 5 and 5 it
// claims.
void MeiriCell::setMeiriNum(int got, int need) {
    const daily::TaskLook look = daily::taskLook(got, need);
    claimable_ = look.claimable;
    if (btnTitle) btnTitle->setTitle(look.title);
    if (claimable_) showGlow(glow_, btnTitle);
    if (look.progress) setText(meiriNum, *look.progress);
}

// The amounts are kept as well as shown, because the toast after a claim reports them from here
// and not from the reply.
void MeiriCell::setJiangli(int exp, int money) {
    exp_ = exp;
    money_ = money;
    setText(jiangliValue1, std::to_string(exp));
    setText(jiangliValue2, std::to_string(money));
}

void MeiriCell::onMeiri(const Args&) {
    if (!claimable_) {
        const Ref<MeiriLayer> tab = tab_.lock();
        // goTo closes the window, so nothing of this row is used after the call. With the tab or
        // its window gone, the press does nothing.
        if (Ref<DailyActivity> window = tab ? tab->owner() : nullptr) window->goTo(type_);
        return;
    }
    Value request = Value::object();
    VekMgr::addJsonInt(request, "cmd", GET_CMD);
    VekMgr::addJsonInt(request, "type", type_);
    // The reply may come after the row is gone, so the callback carries a weak reference and its
    // own copies of the amounts.
    const WeakRef<MeiriCell> self = weakOf(this);
    const int exp = exp_;
    const int money = money_;
    shareVekMgr().sendMsgFromQul(request, Callback([self, exp, money](const Args& args) { getCallback(self, exp, money, args); }));
}

void MeiriCell::getCallback(const WeakRef<MeiriCell>& cell, int exp, int money, const Args& args) {
    if (!succeeded(args)) {
        toastRefusal(args);
        return;
    }
    const Ref<MeiriCell> row = cell.lock();
    // Just the slide needs the row; the toast below appears without it.
    if (row) slideOut(cell, row->tab_);
    toast(daily::taskToast(exp, money));
}

// ---------------------------------------------------------------------------------------------
// EatCell

Ref<EatCell> EatCell::create() { return makeScreen<EatCell>(); }

void EatCell::bindings(LayoutBindings& b) {
    CCBICellBase::bindings(b);
    b.member("eatName", eatName);
    b.member("desLabel", desLabel);
    b.member("iconNode", iconNode);
    b.member("jlIconNode", jlIconNode);
    b.member("energyValue", energyValue);
    b.member("btnTitle", btnTitle);
    b.handler("onEat", &EatCell::onEat);
}

void EatCell::init(MeiriLayer& tab) {
    tab_ = weakOf(&tab);
    CCBReaderLoad(kLayout);
    if (btnTitle) CColorUtil::addBtnGray(btnTitle);
}

void EatCell::setName(const std::string& nameGb) { setText(eatName, UtilTools::GB2312ToUTF8(nameGb)); }

void EatCell::setDes(const std::string& despGb) { setText(desLabel, UtilTools::GB2312ToUTF8(despGb)); }

// Both names come without their extension, which is added here.
void EatCell::setIcon(const std::string& icon, const std::string& reward) {
    if (iconNode) iconNode->setDisplayFrame(icon + ".png");
    if (jlIconNode) {
        jlIconNode->setDisplayFrame(reward + ".png");
        jlIconNode->setScale(0.5);
    }
}

// The amount is kept because the toast after a claim names it.
void EatCell::setEnergy(int amount) {
    amount_ = amount;
    setText(energyValue, std::to_string(amount));
}

// Call this before setType, which reads the state kept here to decide on the glow. A state that
// gives no title leaves the button's present one.
void EatCell::setState(int state) {
    state_ = state;
    const daily::EatLook look = daily::eatStateLook(state);
    if (!btnTitle) return;
    if (look.title) btnTitle->setTitle(*look.title);
    btnTitle->setEnabled(look.enabled);
}

// A meal in state 0 or 2 gets no glow, while the other kinds get one whatever their state.
void EatCell::setType(int kind) {
    kind_ = kind;
    if (daily::eatGlow(kind, state_)) showGlow(glow_, btnTitle);
}

bool EatCell::hasGlow() const { return glow_ != nullptr; }

void EatCell::onEat(const Args&) {
    // A kind that is neither a meal nor a sweep sends the month card command, so a new kind needs
    // its own branch here and in eatToast.
    const int cmd = kind_ == daily::kMeal ? EAT_CMD : kind_ == daily::kSweep ? SAODANG_CMD : MONTHCARD_CMD;
    Value request = Value::object();
    VekMgr::addJsonInt(request, "cmd", cmd);
    const WeakRef<EatCell> self = weakOf(this);
    // Kind and amount are copied at the press, so a later change to the row doesn't alter what the
    // toast says.
    const int kind = kind_;
    const int amount = amount_;
    shareVekMgr().sendMsgFromQul(request, Callback([self, kind, amount](const Args& args) { eatCallBack(self, kind, amount, args); }));
}

void EatCell::eatCallBack(const WeakRef<EatCell>& cell, int kind, int amount, const Args& args) {
    if (!succeeded(args)) {
        toastRefusal(args);
        return;
    }
    const Ref<EatCell> row = cell.lock();
    // With the row gone the slide is skipped, yet the player still gets the toast.
    if (row) slideOut(cell, row->tab_);
    toast(daily::eatToast(kind, amount));
}

}  // namespace vek
