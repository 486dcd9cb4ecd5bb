#pragma once
// The chapter map: one dungeon chapter at a time, its stages standing on the chapter's tile
// map, in a normal and an elite mode, paged sideways between the chapters the player has
// reached. A tapped stage opens the stage window over the map. Modal, touch priority -127,
// added under the hub (z-order 0), which keeps it in its _transcriptMap.
//
// Pages sit side by side on a strip inside a clipping node of the page size; a slide moves
// the strip in 0.5 s, during which stage taps and page buttons are ignored. Only the page
// shown is built on opening; its neighbours follow 0.01 s later and at each slide's end,
// hidden. A chapter whose map cannot be read has no page; the window stays usable.

#include <map>

#include "core/base/CCBIDialogBase.h"
#include "host/engine/Label.h"
#include "host/tilemap/TileMap.h"
#include "map/TranscriptRules.h"

namespace vek {

class TranscriptMap : public CCBIDialogBase {
public:
    static constexpr const char* kLayout = "vekwalk/c_fuben_window3.ccbi";
    static constexpr const char* kLeftArrowLayout = "vekwalk/c_fuben_jt_left.ccbi";
    static constexpr const char* kRightArrowLayout = "vekwalk/c_fuben_jt_right.ccbi";
    static constexpr const char* kPointerLayout = "guide/c_fuben_effect.ccbi";
    static constexpr const char* kPointerName = "fuben_effect";
    static constexpr const char* kNotOpen = "此副本暂未开放";
    static constexpr int kTouchPriority = -127;
    static constexpr int kClipTag = 200;
    static constexpr int kStripTag = 100;
    static constexpr int kStripZ = 12;
    static constexpr int kStageWindowZ = 101;
    static constexpr double kSlideSeconds = 0.5;
    static constexpr double kNeighbourDelay = 0.01;
    static constexpr double kTrackerShift = 960;
    static constexpr double kPageInset = 20;
    static constexpr double kSquareSide = 100;

    static Ref<TranscriptMap> create();
    const char* kind() const override { return "TranscriptMap"; }

    // The chapter map file of a chapter.
    static std::string chapterFile(int chapter);

    void init(int stageId);

    // Layout callbacks.
    using CCBIDialogBase::onExit;
    void onExit(const Args& args = {});
    // Routing's close: the map removed, the hub's field cleared, its buttons shown and
    // "showMainBts" dispatched, the tracker back in place; the stage last opened and the
    // where-to-obtain mark stay as they are.
    void closeForRouting();
    void onBtnNormal(const Args& args = {});
    void onBtnElite(const Args& args = {});
    void onLeft(const Args& args = {});
    void onRight(const Args& args = {});
    // A stage button's tap: the tag at position 1 is the normal stage id.
    void fightTranscript(const Args& tagList);

    int getNowPTId() const;
    int getNowJYId() const;

    // Steps of a showing.
    void updateInfo(int stageId);
    void loadChapter(int chapter);
    void loadSecond();
    void setChapterName(int chapter);
    void layerMoveEnd();

    // What tests and tools read.
    int openingStage() const { return _transcriptId; }
    transcript::Mode shownMode() const { return _type; }
    int currentChapter() const { return _curChapterId; }
    bool isSliding() const { return _actionTag; }
    bool isEliteGuide() const { return isJingyingGuide; }
    // The built page of a chapter; null when not built.
    Ref<TileMap> page(int chapter) const;
    const std::map<int, Ref<TileMap>>& pages() const { return tmxTable; }
    const Ref<Node>& strip() const { return _chapterLayer; }
    const Ref<Node>& leftArrow() const { return leftJT; }
    const Ref<Node>& rightArrow() const { return rightJT; }
    Point trackerHome() const { return {taskLayerX, taskLayerY}; }

protected:
    void bindings(LayoutBindings& b) override;

private:
    // The furthest stage of the mode in normal numbering, and its chapter (at least 1).
    int furthestOfMode() const;
    int furthestChapter() const;
    void slideTo(int chapter);
    void setPageButtons();
    void buildAndHideNeighbours();
    // Removes the map and gives the hub back what the map took from it.
    void closeOverHub();
    void addStage(const Ref<Node>& menu, ValueRef object, std::optional<int> pointer);

    Ref<Node> btnNormal;
    Ref<Node> btnElite;
    Ref<Node> btnLeft;
    Ref<Node> btnRight;
    Ref<Node> mapNode;
    Ref<Label> chapterName;
    Ref<Node> leftJT;
    Ref<Node> rightJT;

    int _transcriptId = 0;
    transcript::Mode _type = transcript::Mode::Normal;
    bool isJingyingGuide = false;
    double taskLayerX = 0;
    double taskLayerY = 0;
    double _chapWidth = 0;
    double _chapHeight = 0;
    Ref<Node> _clip;
    Ref<Node> _chapterLayer;
    int _curChapterId = 0;
    std::map<int, Ref<TileMap>> tmxTable;
    bool _actionTag = false;
    bool closed_ = false;
};

}  // namespace vek
