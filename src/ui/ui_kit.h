#pragma once

#include "ui/stage.h"
#include "ui/tooltip.h"
#include "ui/ui_context.h"
#include "ui/windows.h"

namespace velmora {

/// The stage with its tooltip and its windows, put together. The clock and the assets must outlive it.
class UiKit {
public:
    UiKit(Platform platform, QSize stageSize, Clock& clock, Assets& assets, Language language,
          StageFit fit = StageFit::Whole)
        : stage(platform, stageSize, fit),
          tooltip(stage, clock),
          context{stage, clock, assets, windows, tooltip},
          windows(context, std::move(language)) {}

    Stage stage;
    Tooltip tooltip;
    const UiContext context;
    Windows windows;
};

}  // namespace velmora
