#pragma once

#include "net/secrets.h"
#include "ui/controls.h"
#include "ui/window_basic.h"

namespace velmora {

/// Lets the host put a password on his running table. It offers the one that he used last.
class NewTablePassWindow final : public WindowBasic {
public:
    NewTablePassWindow(const UiContext& ui, const Language& language, Secrets& secrets,
                       std::function<void(const QString& password)> lockTable);

private:
    void okHandler();

    Secrets& secrets_;
    std::function<void(const QString&)> lockTable_;
    QLineEdit* password_;
    PushButton* ok_;
};

}  // namespace velmora
