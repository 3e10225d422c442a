#pragma once

#include "core/profile_store.h"
#include "support/manual_clock.h"
#include "support/ui/stage_user.h"
#include "ui/ui_kit.h"

namespace velmora::test {

/// One of the built language tables, on the site "https://velmora.test". The test needs the target `languages`.
Language loadLanguage(const QString& name = kEnglish);

/// A stage with its windows on the manual clock, and a user to work it. By default the scale factor is 1.
struct UiRig {
    explicit UiRig(Platform platform = Platform::Web, QSize stageSize = {1024, 700},
                   StageFit fit = StageFit::FollowsWindow);
    ~UiRig() { clock.dropPending(); }

    /// The window on top, or null.
    WindowBasic* top() { return windows.stack().activeElement(); }
    /// The ids of the open windows, the lowest first.
    QStringList openWindows();

    ManualClock clock;
    Assets assets;
    ProfileStore profile;
    Language language = loadLanguage();
    UiKit kit;
    const UiContext& ui = kit.context;
    Stage& stage = kit.stage;
    Windows& windows = kit.windows;
    StageView view{stage};
    StageUser user{view};
};

}  // namespace velmora::test
