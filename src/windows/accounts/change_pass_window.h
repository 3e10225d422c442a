#pragma once

#include "games/api/module_services.h"
#include "ui/controls.h"
#include "ui/window_basic.h"

namespace velmora {

/// Asks the server for a new password. Its verdict comes later, as a notice.
class ChangePassWindow final : public WindowBasic {
public:
    ChangePassWindow(const UiContext& ui, const Language& language, ServerLink& server);

private:
    void savePass();

    /// The language key of what is wrong with the inputs; empty if nothing is.
    QString fault() const;

    ServerLink& server_;
    QLineEdit* old_;
    QLineEdit* new_;
    QLineEdit* retyped_;
};

}  // namespace velmora
