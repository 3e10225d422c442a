#include "windows/accounts/change_pass_window.h"

#include "core/text.h"
#include "protocol/account_rules.h"
#include "protocol/message.h"
#include "ui/windows.h"
#include "windows/accounts/form.h"

namespace velmora {

ChangePassWindow::ChangePassWindow(const UiContext& ui, const Language& language, ServerLink& server)
    : WindowBasic(ui, language, {.title = language->GetLanguageText("Change Password"), .size = {250, 163}}),
      server_(server) {
    const TextInputOptions password{.maxChars = protocol::kMaxPasswordLength, .masked = true};
    Form form(content(), 6, {130, 31, 110, 24}, 30);
    old_ = form.addInput(text("Old Password"), password);
    new_ = form.addInput(text("New Password"), password);
    retyped_ = form.addInput(text("Retype password"), password);

    addButton(content(), {10, 125, 110, 28}, text("Exit"), [this] { killWindow(); });
    addButton(content(), {130, 125, 110, 28}, text("Save"), [this] { savePass(); })->setPrimary();
}

void ChangePassWindow::savePass() {
    if (const QString key = fault(); !key.isEmpty()) return ui().windows.callError(*this, key);
    server_.SendGame(protocol::message("S|", old_->text(), new_->text(), retyped_->text()));
    killWindow();
}

QString ChangePassWindow::fault() const {
    if (new_->text().size() < protocol::kMinPasswordLength) return "The password must be greater than 2 chars";
    if (old_->text().isEmpty()) return "Please enter a Password";
    if (new_->text() != retyped_->text())
        return "The second password that you provided is different from the first one";
    if (!text::CheckUsernameAndPassword(old_->text() + new_->text())) return "Unacceptable characters in the password";
    return {};
}

}  // namespace velmora
