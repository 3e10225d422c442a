/*
 * Shows the players of the selected table one at a time. showPlayers takes the names and turns to
 * the first; each turn clears the old data and asks the server for a profile, and SetPlayerInfo
 * fills in the answer when it comes. Until then profile_ is empty, and the avatar neither links
 * nor tells anything. HidePlayerInfo drops the names, after which late answers are ignored.
 */
#include "windows/lobby/player_panel.h"

#include "core/countries.h"
#include "core/text.h"
#include "core/user_pages.h"
#include "protocol/message.h"
#include "ui/tooltip.h"
#include "windows/lobby/panel.h"

namespace velmora {
namespace {

constexpr QRect kFlag(158, 41, 30, 20);
constexpr int kLinesTop = 83;

}  // namespace

PlayerPanel::PlayerPanel(QWidget* parent, const QRect& place, const UiContext& ui, Language language,
                         const LobbyServices& services)
    : ui_(ui), language_(std::move(language)), services_(services), body_(new QWidget(addPanel(parent, place))) {
    const int width = place.width() - 16;
    body_->resize(place.size());
    addHeading(body_, {8, 3, width, 16}, language_->GetLanguageText("Player info"));

    addAvatar();
    previous_ = addButton(body_, {40, 40, 26, 22}, "<<", [this] { ShowPlayerInfo(show_player_ - 1); });
    next_ = addButton(body_, {128, 40, 26, 22}, ">>", [this] { ShowPlayerInfo(show_player_ + 1); });
    flag_ = addPicture(body_, kFlag, ui.assets, {});
    spinner_ = addSpinner(body_, kFlag.center(), ui.clock);

    // With four lines, a panel 172 high gives (172 - 83 - 3) / 4 = 21 for each, and one 142 high
    // gives 14.
    const int pitch = (place.height() - kLinesTop - 3) / static_cast<int>(lines_.size());
    for (int top = kLinesTop; Label * &line : lines_) {
        line = addLabel(body_, {8, std::exchange(top, top + pitch), width, pitch}, {});
    }
    // Needs the avatar and the body, so it follows all the rest; the panel starts out hidden.
    HidePlayerInfo();
}

void PlayerPanel::addAvatar() {
    avatar_ = new FramedAvatar(body_, {72, 21}, ui_.assets, services_.web);
    avatar_->onPress = [this] {
        // A profile is held only while players_ has names, so the index is valid here.
        if (profile_) services_.web.openPage(profilePageAddress(*language_, players_[show_player_]));
    };
    onHover(avatar_, [this](bool inside) {
        const bool telling = inside && profile_;
        services_.cursor.showHand(telling);
        telling ? ui_.tooltip.showUp(profile_->summary(*language_)) : ui_.tooltip.hide();
    });
}

void PlayerPanel::showPlayers(QStringList players) {
    players_ = std::move(players);
    ShowPlayerInfo(0);
}

void PlayerPanel::HidePlayerInfo() {
    players_.clear();
    profile_.reset();
    avatar_->showNobody();
    // Only the content is hidden; the white card behind it stays.
    body_->hide();
}

void PlayerPanel::ShowPlayerInfo(int index) {
    // Also catches an empty list. Since show_player_ changes only after this check, it keeps
    // pointing at a name while there are any.
    if (index < 0 || index >= players_.size()) return;
    show_player_ = index;
    previous_->setEnabled(index > 0);
    next_->setEnabled(index + 1 < players_.size());

    const QString& name = players_[index];
    // A computer player has no profile to ask for, and so gets no spinner either. "->Computer /2"
    // gives such an entry.
    const bool isUser = !name.isEmpty() && name != u"Computer";
    if (isUser) services_.server.SendGame(protocol::message("W|", name));

    profile_.reset();
    // Writes the name at once and leaves the other values blank, so nothing of the previous player
    // remains during the wait.
    ShowGameInfo({});
    avatar_->showNobody();
    flag_->setPicture({});
    spinner_->setVisible(isUser);
    body_->show();
}

void PlayerPanel::SetPlayerInfo(const LobbyProfile& profile) {
    // An answer may come after the panel was hidden; ShowGameInfo would then index an empty list.
    if (players_.isEmpty()) return;
    profile_ = profile;
    ShowGameInfo(profile);
    loadFlag(profile.country);
    avatar_->showUser(text::atoi(profile.sex), avatarAddress(*language_, services_.images, profile.user));
}

void PlayerPanel::ShowGameInfo(const LobbyProfile& profile) {
    const auto write = [this](Label* line, const QString& key, const QString& value) {
        line->setText(language_->GetLanguageText(key) + ": " + value);
    };
    write(lines_[0], "Username", players_[show_player_]);
    write(lines_[1], "Rating", profile.rating);
    write(lines_[2], "Country", profile.country);
    write(lines_[3], "Language", profile.language);
}

// The country comes from the server, so only a name that we know goes into a path.
void PlayerPanel::loadFlag(const QString& country) {
    const bool known = std::ranges::any_of(countryNames(), [&](const char* name) { return country == name; });
    flag_->setPicture(known ? QString("files/flags/" + country + ".gif") : QString());
    // The wait ends with the answer, whether or not there is a flag to show.
    spinner_->hide();
}

}  // namespace velmora
