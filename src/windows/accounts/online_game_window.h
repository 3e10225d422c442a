#pragma once

#include "ui/controls.h"
#include "ui/window_basic.h"
#include "windows/accounts/account_services.h"

namespace velmora {

/// The login window.
class OnlineGameWindow final : public WindowBasic {
public:
    OnlineGameWindow(const UiContext& ui, const Language& language, const AccountServices& services);

    void enterPressed() override { connectToServer(); }

    /// Offers this login instead of the saved one: an account that was made just now. Not where the inputs start
    /// empty whatever is saved.
    void offerLogin(const QString& username, const QString& password);

private:
    void onOpened() override;
    void addSideButtons();
    void offerSavedLogin();
    void connectToServer();

    /// The language key of what is wrong with the two inputs; empty if nothing is.
    QString fault() const;

    AccountServices services_;
    QLineEdit* username_;
    QLineEdit* password_;
    ComboBox* server_;
    CheckBox* save_;
};

}  // namespace velmora
