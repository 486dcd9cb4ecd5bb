#pragma once
// The two pop-ups of the art detail window and their success animations.
//
// WuxueTupuLayer, the breakthrough preview: the bonus attributes before and after the
// breakthrough, the fragments and the material it needs (lit by a glow when the bag holds more
// than that of both), and the mnemonic that opens at tiers 2, 4 and 7. Its confirm sends the
// breakthrough (250) once; on success the detail window takes the reply as its own practice
// reply, the breakthrough animation plays over that window and the preview closes.
//
// WuxueShenjieLayer, the star-up result: the art twice with its grade's stars and the next
// grade's, the count, and two attribute values at both grades. Any touch closes it. Given the
// last grade it shows that grade in both columns.

#include <optional>
#include <string>

#include "core/base/CCBICellBase.h"
#include "core/base/CCBIContentDialogBase.h"
#include "core/widgets/BtnAni.h"
#include "host/engine/Label.h"
#include "host/engine/Sprite.h"

namespace vek {

class WuxueInfo;

// The first sentence of a mnemonic's description, up to and including the first "。"; the whole
// text when it has none.
std::string firstSentence(const std::string& desp);

class WuxueTupoAnimation : public CCBICellBase {
public:
    static constexpr const char* kLayout = "uiani/ani_tpcg.ccbi";
    static Ref<WuxueTupoAnimation> create();
    const char* kind() const override { return "WuxueTupoAnimation"; }
    void init() { CCBReaderLoad(kLayout); }

protected:
    bool keepsAnimations() const override { return true; }
};

class ShenjieAnimation : public CCBICellBase {
public:
    static constexpr const char* kLayout = "uiani/ani_jjcg.ccbi";
    static Ref<ShenjieAnimation> create();
    const char* kind() const override { return "ShenjieAnimation"; }
    void init() { CCBReaderLoad(kLayout); }

protected:
    bool keepsAnimations() const override { return true; }
};

class WuxueTupuLayer : public CCBIContentDialogBase {
public:
    static constexpr const char* kLayout = "wuxue/c_wuxue_tupo.ccbi";
    static constexpr int LV_UP_CMD = 250;

    static Ref<WuxueTupuLayer> create();
    const char* kind() const override { return "WuxueTupuLayer"; }

    // Added to the detail window first (its parent takes the success reply).
    void init(int artId, int level, int tier, int grade);
    void onSure(const Args& args = {});
    void onSureBack(const Args& args);
    void onGoods(const Args& args = {});
    void onExit(const Args& args = {});

    int material() const { return material_; }
    bool glowShown() const { return glow_ && glow_->isVisible(); }
    bool sending() const { return sending_; }
    bool onTouchBegan(const Touch& touch) override;

protected:
    void bindings(LayoutBindings& b) override;

private:
    Ref<Label> labWaiGongA, labWaiGongB, befWaiGong, aftWaiGong;
    Ref<Label> labNeiGongA, labNeiGongB, befNeiGong, aftNeiGong;
    Ref<Label> clDesp1, clNum1, labKouJue, xinKJ, kjDesp;
    Ref<Node> clIcon1, kjBg2;
    Ref<BtnAni> glow_;

    int artId_ = 0;
    int level_ = 0;
    int tier_ = 0;
    int material_ = 0;
    bool sending_ = false;  // the 250 is out
};

class WuxueShenjieLayer : public CCBIContentDialogBase {
public:
    static constexpr const char* kLayout = "wuxue/c_kongfu3.ccbi";
    static constexpr const char* kStarFrame = "star2.png";
    static constexpr double kStarGap = 22;
    static constexpr int kStarTagBase = 300;

    static Ref<WuxueShenjieLayer> create();
    const char* kind() const override { return "WuxueShenjieLayer"; }

    void init(int artId, int grade, int count, int tier);

protected:
    void bindings(LayoutBindings& b) override;

private:
    void starRow(const Ref<Node>& icon, int count);

    Ref<Node> pic1, pic2, arrow;
    Ref<Label> value1, value2, des1, des2, value3, value4, value5, value6;
};

}  // namespace vek
