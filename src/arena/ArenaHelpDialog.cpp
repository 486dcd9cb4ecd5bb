/*
 * Lays out the help text in two passes. The first collects lines of one or more columns, builds
 * their labels and adds up the heights; the second places them downwards from the total. The total
 * has to be known first because y grows upwards, so the top line's position depends on everything
 * below it.
 */
#include "arena/ArenaHelpDialog.h"

#include <algorithm>
#include <vector>

#include "core/host/DataMap.h"
#include "host/engine/Label.h"

namespace vek {

namespace {

constexpr const char* kFont = "fonts/label.ttf";
constexpr double kLineGap = 8;

const char* const kFightRules[] = {
    "1.挑战时攻方可自由施放武功，守方武功由电脑施放，双方均不可使用药品。",
    "2.挑战排名高于自己的对手并获胜，双方排名互换。",
    "3.战斗超时视为攻方失败。",
    "4.每日可免费挑战5次，次数于24:00重置。",
    "5.每次挑战后攻方需冷却10分钟。",
    "6.正在战斗中的对手无法被选择。",
    "7.每日21:00结算排名，结算后可领取排名奖励。",
    "8.竞技场可获得名望，名望可在竞技场商店兑换物品。",
};
const char* const kBestRankRules[] = {
    "1.首次达到新的历史最高排名可获得一次性元宝奖励。",
    "2.奖励多少取决于最高排名提升的名次，每次至少1元宝。",
    "3.奖励以礼包形式发放。",
};

// One line of text, placed later from the top.
struct Line {
    std::vector<std::string> columns;
    double size = 17;
    double step = 0;  // the distance to the next line's top
};

}  // namespace

Ref<ArenaHelpDialog> ArenaHelpDialog::create() {
    Ref<ArenaHelpDialog> dialog = makeScreen<ArenaHelpDialog>();
    // Qualified because the two-argument init of this class hides the base one. The base runs
    // here; the caller's init then adds the text.
    dialog->HelpNormalDialog::init();
    return dialog;
}

void ArenaHelpDialog::init(const ArenaAward& award, const ArenaPlayer& own) {
    if (!txtLayer_) return;
    const double width = txtLayer_->getViewSize().width;
    std::vector<Line> lines;
    const auto text = [&](std::vector<std::string> columns, double size, double step = 0) {
        lines.push_back(Line{std::move(columns), size, step});
    };
    text({"当前排名第" + std::to_string(own.rank.value_or(0)) + "名，保持该排名可获得以下奖励："}, kHeadingSize);
    text({"元宝：" + std::to_string(award.gold), "铜钱：" + std::to_string(award.money),
          "名望：" + std::to_string(award.prestige)},
         kTextSize);
    text({"竞技场战斗规则"}, kHeadingSize);
    for (const char* rule : kFightRules) text({rule}, kTextSize);
    text({"历史最高排名奖励规则"}, kHeadingSize);
    for (const char* rule : kBestRankRules) text({rule}, kTextSize);
    text({"每日排名奖励规则"}, kHeadingSize);
    const ValueRef table = shareMap().getDataFormFile(kTable);
    // A table that is not an array gives no rows, and the fixed rules above still show.
    const size_t rows = table.isArray() ? std::min(table.size(), kRowLimit) : 0;
    for (size_t i = 0; i < rows; ++i) {
        const ValueRef row = table[i];
        text({"第" + row["rank"].asString() + "名：元宝" + std::to_string(row["gold"].asInt(0)),
              "铜钱：" + std::to_string(row["money"].asInt(0)), "名望：" + std::to_string(row["prestige"].asInt(0))},
             kTextSize, kRowStep);
    }

    // Build the labels, measure the whole, then place them from the top.
    struct Placed {
        std::vector<Ref<Label>> labels;
        double height;
        double step;
    };
    std::vector<Placed> placed;
    double total = 0;
    for (const Line& line : lines) {
        Placed p{{}, 0, 0};
        // A single column is given the full view width and left aligned; several columns get no
        // width, and the tallest of them sets the line's height.
        if (line.columns.size() == 1) {
            Ref<Label> label = Label::create(line.columns[0], kFont, line.size, Size{width, 0}, TextHAlignment::Left);
            p.height = label->getContentSize().height;
            p.labels.push_back(label);
        } else {
            for (const std::string& column : line.columns) {
                Ref<Label> label = Label::create(column, kFont, line.size);
                p.height = std::max(p.height, label->getContentSize().height);
                p.labels.push_back(label);
            }
        }
        // Table rows advance by their fixed step whatever their height; other lines advance by
        // height plus gap, so a 20 point high label moves the next one down 28.
        p.step = line.step > 0 ? line.step : p.height + kLineGap;
        total += p.step;
        placed.push_back(std::move(p));
    }
    // A total of 1000 is raised to 1083, while a total of 1200 gives 1208.
    textHeight_ = std::max(kMinTextHeight, total + kLineGap);

    double top = textHeight_;
    for (const Placed& p : placed) {
        double x = 0;
        for (const Ref<Label>& label : p.labels) {
            // Anchored at the top left corner, so `top` is the line's upper edge. With a first
            // column 60 wide, the second starts at x = 80.
            label->setAnchorPoint(Point{0, 1});
            label->setPosition(x, top);
            txtLayer_->addChild(label);
            x += label->getContentSize().width + kColumnGap;
        }
        top -= p.step;
    }
    setTextHeight(textHeight_);
}

}  // namespace vek
