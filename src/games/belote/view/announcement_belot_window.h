#pragma once

#include <array>

#include "games/table/table_dialogs.h"
#include "ui/buttons.h"

namespace velmora::belote {

/// Asks the user which of his belote, or of his announcements, he declares with the card that he has chosen.
class AnnouncementBelotWindow final : public GameDialog {
public:
    static inline const QString kId = "AnnouncementBelotWindow";

    /// What there is to declare; an empty text gets no box.
    using Offers = std::array<QString, 2>;
    /// Which offers were ticked and confirmed. Closed in any other way, the window declares nothing.
    using Declared = std::array<bool, 2>;

    AnnouncementBelotWindow(const UiContext& ui, const Language& language, const Offers& offers,
                            std::function<void(Declared)> answer);

private:
    void confirm();

    std::array<CheckBox*, 2> boxes_{};
    Declared declared_{};
};

}  // namespace velmora::belote
