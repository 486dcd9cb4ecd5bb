#include "package/PackageModule.h"

#include "core/ModuleList.h"
#include "core/Openers.h"
#include "host/base/Runtime.h"
#include "host/engine/Director.h"
#include "host/engine/Scene.h"
#include "package/PackageAttribute.h"

namespace vek {

void registerPackageOpeners() {
    registerCheckedOpener("PackageAttribute", [](const Args& a) {
        Ref<Scene> scene = rt().get<Director>().getRunningScene();
        if (!scene) return false;
        Ref<PackageAttribute> window = PackageAttribute::create();
        window->init();
        if (a.boolean(3)) window->onPerson();
        scene->addChild(window, a.integer(1), a.integer(2, kNoTag));
        return true;
    });
}

void registerPackageModule() { registerModule("package/PackageAttribute", [] { registerPackageOpeners(); }); }

}  // namespace vek
