#include "windows/accounts/register_window.h"

#include "core/countries.h"
#include "core/string_utils.h"
#include "ui/windows.h"
#include "windows/accounts/form.h"
#include "windows/api/window_ids.h"

namespace velmora {
namespace {

using namespace protocol;

constexpr std::pair<const char*, const char*> kCountryOfLanguage[]{
    {"Arabic", "Saudi Arabia"},
    {"Bulgarian", "Bulgaria"},
    {"Croatian", "Croatia"},
    {"Czech", "Czech Republic"},
    {"Danish", "Denmark"},
    {"Dutch", "Netherlands"},
    {"English", "United Kingdom"},
    {"French", "France"},
    {"German", "Germany"},
    {"Greek", "Greece"},
    {"Hebrew", "Israel"},
    {"Hungarian", "Hungary"},
    {"Italian", "Italy"},
    {"Japanese", "Japan"},
    {"Macedonian", "Macedonia"},
    {"Polish", "Poland"},
    {"Portuguese", "Portugal"},
    {"Romanian", "Romania"},
    {"Russian", "Russian Federation"},
    {"Serbian", "Serbia"},
    {"Slovenian", "Slovenia"},
    {"Spanish", "Spain"},
    {"Swedish", "Sweden"},
    {"Turkish", "Turkey"},
};

QString countryOf(const QString& language) {
    for (const auto& [name, country] : kCountryOfLanguage) {
        if (language == name) return country;
    }
    return {};
}

/// An input of at most `limit` characters, with its preset if that fits.
TextInputOptions input(const QString& preset, int limit, bool masked = false) {
    return {.text = preset.size() <= limit ? preset : QString(), .maxChars = limit, .masked = masked};
}

QString inTwoLinesIfLong(QString label) {
    constexpr int kLine = 20;
    if (label.size() <= kLine) return label;
    const auto blank = label.indexOf(u' ', kLine);
    return blank >= 0 ? label.replace(blank, 1, u'\n') : label.insert(kLine - 1, u'\n');
}

}  // namespace

RegisterWindow::RegisterWindow(const UiContext& ui, const Language& language, const AccountServices& services)
    : WindowBasic(ui, language,
                  {.title = language->GetLanguageText("Online Registration"),
                   .size = {300, 300},
                   .openAfterClose = window_id::kLogin}),
      services_(services) {
    const LaunchParameters& launch = services.launch;
    const auto required = [this](const char* key) { return u'*' + text(key); };

    Form form(content(), 6, {140, 30, 150, 23}, 29);
    firstName_ = form.addInput(text("First Name"), input(launch.first_name, kMaxPersonalNameLength));
    lastName_ = form.addInput(text("Last Name"), input(launch.last_name, kMaxPersonalNameLength));
    email_ = form.addInput(required("Email"), input(CheckEmail(launch.email) ? launch.email : "", kMaxEmailLength));
    username_ = form.addInput(required("Username"), input(launch.username, kMaxUsernameLength));
    password_ = form.addInput(required("Password"), input(launch.password, kMaxPasswordLength, true));
    retypedPassword_ =
        form.addInput(inTwoLinesIfLong(required("Retype password")), input(launch.password, kMaxPasswordLength, true));

    flag_ = addPicture(content(), {12, form.next().top() + 1, 30, 20}, ui.assets, {});
    const auto countries = countryNames();
    country_ = form.addChoice(text("Country"), {countries.begin(), countries.end()}, [this](int) { loadFlag(); });
    server_ = form.addChoice(text("Server"), services.servers.names());
    preselectCountry();

    addButton(content(), {10, 264, 120, 28}, text("Exit"), [this] { killWindow(); });
    addButton(content(), {140, 264, 150, 28}, text("Registration"), [this] { sendRegRequest(); })->setPrimary();
}

// The first field takes the keys, as the login window's does.
void RegisterWindow::onOpened() {
    firstName_->setFocus();
}

void RegisterWindow::preselectCountry() {
    const QString asked = services_.launch.country;
    const int index = country_->findText(asked.isEmpty() ? countryOf(language()->name()) : asked);
    if (index < 0) return;
    country_->setCurrentIndex(index);
    loadFlag();
}

void RegisterWindow::loadFlag() {
    flag_->setPicture("files/flags/" + country_->currentText() + ".gif");
}

void RegisterWindow::sendRegRequest() {
    using StringUtils::trim;
    RegistrationForm form{trim(firstName_->text()), trim(lastName_->text()), trim(email_->text()),
                          username_->text(),        password_->text(),       retypedPassword_->text()};
    const QString fault = CheckForm(form);
    firstName_->setText(form.firstName);
    lastName_->setText(form.lastName);
    email_->setText(form.email);
    if (!fault.isEmpty()) return ui().windows.callError(*this, fault);

    disableWindow();
    services_.session.registerAccount(form, country_->currentText(), server_->currentText());
}

}  // namespace velmora
