/*
 * Asks for a table password, checks it, and hands it to the callback that locks the table. The
 * password used last is fetched from the secrets and filled in when it arrives. OK and Enter both
 * go through okHandler, which stores an accepted password for the next time and closes the window.
 */
#include "windows/lobby/new_table_pass_window.h"

#include "core/text.h"
#include "protocol/account_rules.h"
#include "ui/windows.h"

namespace velmora {

NewTablePassWindow::NewTablePassWindow(const UiContext& ui, const Language& language, Secrets& secrets,
                                       std::function<void(const QString&)> lockTable)
    : WindowBasic(ui, language, {.title = language->GetLanguageText("New Table Password"), .size = {175, 100}}),
      secrets_(secrets),
      lockTable_(std::move(lockTable)) {
    // A long title widens the window.
    const int width = size().width() - 20;
    // At a width of 175 the field gets 155 and each button 75, with a gap of 5 between them.
    const int half = (width - 5) / 2;

    password_ = addTextInput(content(), {10, 30, width, 25},
                             {.maxChars = protocol::kMaxTablePasswordLength,
                              .masked = true,
                              .onEdited = [this](const QString& typed) { ok_->setEnabled(!typed.isEmpty()); },
                              .onEnter = [this] { okHandler(); }});
    ok_ = addButton(content(), {10, 63, half, 28}, text("OK"), [this] { okHandler(); });
    ok_->setPrimary();
    addButton(content(), {15 + half, 63, half, 28}, text("Cancel"), [this] { killWindow(); });

    secrets.read(Secret::TablePassword, lifetime(), [this](const QString& last) {
        // The stored password may arrive after the user has begun to type, and must not overwrite
        // what he has typed.
        if (!password_->isModified()) password_->setText(last);
    });
}

void NewTablePassWindow::okHandler() {
    const QString password = password_->text();
    // Enter can lead here with an empty field, which is ignored without a message.
    if (password.isEmpty()) return;
    if (!text::CheckUsernameAndPassword(password)) {
        password_->clear();
        return ui().windows.MessageBox("Unacceptable characters in the password");
    }
    secrets_.write(Secret::TablePassword, password);
    lockTable_(password);
    // Comes last, since the steps above still use the window's members.
    killWindow();
}

}  // namespace velmora
