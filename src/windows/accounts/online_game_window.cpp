#include "windows/accounts/online_game_window.h"

#include "core/text.h"
#include "ui/windows.h"
#include "windows/accounts/form.h"
#include "windows/api/window_ids.h"

namespace velmora {
namespace {

constexpr int kPitch = 29;
constexpr QRect kFirstField(115, 30, 145, 24);
constexpr QRect kFirstSideButton(275, 30, 155, 24);

QString firstGiven(std::initializer_list<QString> texts) {
    const auto* given = std::ranges::find(texts, false, &QString::isEmpty);
    return given == texts.end() ? QString() : *given;
}

}  // namespace

OnlineGameWindow::OnlineGameWindow(const UiContext& ui, const Language& language, const AccountServices& services)
    : WindowBasic(ui, language,
                  {.title = language->GetLanguageText("Connect to Server"),
                   .size = {440, 150},
                   .openAfterClose = window_id::kGameMenu}),
      services_(services) {
    Form form(content(), 8, kFirstField, kPitch);
    username_ = form.addInput(text("Username"), {.maxChars = protocol::kMaxUsernameLength});
    password_ = form.addInput(text("Password"), {.maxChars = protocol::kMaxPasswordLength, .masked = true});
    server_ = form.addChoice(text("Server"), services.servers.names());
    addButton(content(), form.next(), text("Connect"), [this] { connectToServer(); })->setPrimary();
    save_ = addCheckBox(content(), {10, form.next().top(), 100, form.next().height()}, text("Save"),
                        services.savedLogin.wanted());
    addSideButtons();

    if (!services.launch.no_change_u_and_p) offerSavedLogin();
}

void OnlineGameWindow::onOpened() {
    (username_->text().isEmpty() ? username_ : password_)->setFocus();
}

void OnlineGameWindow::addSideButtons() {
    const auto help = [this] { services_.web.openPage(text("online_game_help")); };
    const auto registration = [this] {
        ui().windows.CreateWindow(window_id::kRegister);
        dismiss();
    };
    const std::pair<const char*, std::function<void()>> buttons[]{{"Help", help},
                                                                  {"Registration", registration},
                                                                  {"Forgot your password", help},
                                                                  {"Exit", [this] { killWindow(); }}};
    QRect place = kFirstSideButton;
    for (const auto& [key, action] : buttons) {
        addButton(content(), place, text(key), action);
        place.translate(0, kPitch);
    }
}

void OnlineGameWindow::offerSavedLogin() {
    const LaunchParameters& launch = services_.launch;
    username_->setText(firstGiven({services_.savedLogin.username(), launch.username, launch.old_username}));
    password_->setText(launch.password);
    services_.savedLogin.readPassword(lifetime(), [this](const QString& saved) {
        if (!saved.isEmpty() && !password_->isModified()) password_->setText(saved);
    });
}

void OnlineGameWindow::offerLogin(const QString& username, const QString& password) {
    if (services_.launch.no_change_u_and_p) return;
    username_->setText(username);
    password_->setText(password);
    password_->setModified(true);  // The saved password may still be on its way, and must not replace this one.
}

void OnlineGameWindow::connectToServer() {
    server_->hidePopup();
    services_.savedLogin.setWanted(save_->isChecked());
    services_.servers.choose(server_->currentText());
    if (const QString key = fault(); !key.isEmpty()) return ui().windows.callError(*this, key);

    dismiss();
    services_.session.connectToServer(username_->text(), password_->text(), server_->currentText());
}

QString OnlineGameWindow::fault() const {
    if (username_->text().isEmpty()) return "Please enter a Username";
    if (password_->text().isEmpty()) return "Please enter a Password";
    if (!text::CheckUsernameAndPassword(username_->text())) return "Unacceptable characters in the username";
    if (!text::CheckUsernameAndPassword(password_->text())) return "Unacceptable characters in the password";
    return {};
}

}  // namespace velmora
