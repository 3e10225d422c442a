/*
 * Declares a form that holds its own copy of the account services and plain pointers to its
 * controls. Those pointers have no initial value here, so the constructor must set each one before
 * it is read.
 */
#pragma once

#include "ui/controls.h"
#include "ui/window_basic.h"
#include "windows/accounts/account_services.h"

namespace velmora {

/// The form for a new account.
class RegisterWindow final : public WindowBasic {
public:
    RegisterWindow(const UiContext& ui, const Language& language, const AccountServices& services);

private:
    void onOpened() override;
    void preselectCountry();
    void loadFlag();
    void sendRegRequest();

    AccountServices services_;
    QLineEdit* firstName_;
    QLineEdit* lastName_;
    QLineEdit* email_;
    QLineEdit* username_;
    QLineEdit* password_;
    QLineEdit* retypedPassword_;
    ComboBox* country_;
    ComboBox* server_;
    PictureWidget* flag_;
};

}  // namespace velmora
