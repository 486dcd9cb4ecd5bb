/*
 * Builds and shows the pop-up in one call: setSkillName loads the layout, marks the book's area,
 * writes the name, joins the running scene and registers onClose as the removal callback. onClose
 * then decides whether the guide starts.
 */
#include "wuxue/StudySkill.h"

#include "core/GlobalData.h"
#include "core/host/GuideLayer.h"
#include "core/host/VekMgr.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"

namespace vek {

Ref<StudySkill> StudySkill::create() { return makeScreen<StudySkill>(); }

void StudySkill::bindings(LayoutBindings& b) {
    b.member("bookNode", bookNode);
    b.member("wgName", wgName);
}

void StudySkill::setSkillName(const std::string& name) {
    CCBReaderLoad(kLayout);
    if (bookNode) {
        const Size size = bookNode->getContentSize();
        const Node* parent = bookNode->getParent();
        // A node's position is relative to its parent, hence the conversion to world space. Taken
        // as the centre, (400, 240) with a size of 200 by 300 gives the corner (300, 90).
        const Point centre = parent ? parent->convertToWorldSpace(bookNode->getPosition()) : bookNode->getPosition();
        setAllowSize(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height);
    }
    if (wgName) {
        wgName->setDimensions({kNameWidth, 0});
        wgName->setVerticalAlignment(TextVAlignment::Center);
        wgName->setString(name);
    }
    if (Ref<Scene> scene = rt().get<Director>().getRunningScene()) scene->addChild(std::static_pointer_cast<StudySkill>(shared_from_this()), kZOrder);
    setQulRemoveCallBack(register_(this, &StudySkill::onClose));
}

void StudySkill::onClose(const Args&) {
    GlobalData& cache = GlobalData::getInstance();
    // The count rises only when both tests pass, so a close outside the quest does not use up the
    // guide.
    if (shareVekMgr().getPlayerData().gBase["task"].asInt() != kGuideQuest || cache.getReTaskCount() != 0) return;
    cache.addReTaskCount();
    GuideLayer::getInstance().setGuideArray(kGuideSteps);
}

}  // namespace vek
