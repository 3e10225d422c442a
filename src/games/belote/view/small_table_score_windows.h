#pragma once

#include "games/table/table_dialogs.h"

/// The deal score as laid out for two and for three players. No table of ours has so few, so these read no score:
/// each value shows a fixed text that marks its place.
namespace velmora::belote {

class ScoreBelot2Window final : public GameDialog {
public:
    static inline const QString kId = "ScoreBelot2Window";

    ScoreBelot2Window(const UiContext& ui, Language language, std::function<void()> showDetails);
};

class ScoreBelot3Window final : public GameDialog {
public:
    static inline const QString kId = "ScoreBelot3Window";

    ScoreBelot3Window(const UiContext& ui, Language language);
};

}  // namespace velmora::belote
