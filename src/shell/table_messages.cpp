/*
 * Declares a handler for each server message about the table, and turns what arrives into calls on
 * the module, the option bar, the images or the windows. The constructor does all the declaring;
 * after that, control comes in only through the server channel and the message boxes. The module
 * is looked up anew for each message, because it may have been unloaded in between. Leaving the
 * table ends in GameHost::GoToLobby, mostly after the user has answered a box.
 */
#include "shell/table_messages.h"

#include "core/text.h"
#include "ui/windows.h"
#include "windows/api/window_ids.h"
#include "windows/lobby/lobby_window.h"

namespace velmora {

using namespace protocol;

namespace {

// The two limits differ so that a text just over the cut is left whole: 110 characters stay as
// they are, while 111 become 100 and three dots.
constexpr int kLongestDescription = 110;
constexpr int kCutDescription = 100;

Sex sexOf(const QString& field) {
    // A field that yields no number in the range 0 to 2 becomes 0, so the cast meets no other
    // value.
    return static_cast<Sex>(parseNumber(field, 0, 2).value_or(0));
}

}  // namespace

TableMessages::TableMessages(const UiContext& ui, const Parts& parts) : ui_(ui), parts_(parts) {
    declarePlayers();
    declareComingsAndGoings();
    parts.server.star.on('H', textField(1), [this](const QString& flag) { flagChanged(flag); });
}

void TableMessages::declarePlayers() {
    MessageHandlers& star = parts_.server.star;
    // The message has the rating first and the user second; ratingArrived takes them the other way
    // round.
    parts_.server.plain.on('X', textField(30), nameField,
                           [this](const QString& rating, const QString& user) { ratingArrived(user, rating); });
    star.on('C', nameField, [this](const QString& user) {
        if (GameModule* module = parts_.game.module()) module->pausedBy(user);
    });
    // The field readers follow the order of the message and of the lambda's parameters, and the
    // braces fill PlayerProfile by position. A field that moves in one of these must move in all.
    star.on('D', textField(50), textField(100), textField(100), textField(100), textField(100), textField(1),
            textField(5), textField(200), textField(10), textField(255),
            [this](const QString& user, const QString& name, const QString& country, const QString& city,
                   const QString& language, const QString& sex, const QString& age, const QString& description,
                   const QString& version, const QString& picture) {
                profileArrived(
                    user, {name, country, city, language, sexOf(sex), age, description, text::atoi(version), picture});
            });
    star.on('N', textField(50), textField(255),
            [this](const QString& user, const QString& picture) { parts_.images.AddToCustomImage(user, picture); });
}

void TableMessages::declareComingsAndGoings() {
    parts_.server.plain.on('O', [this] { refused(); });
    parts_.server.plain.on(
        'K', [this] { turnAway("This Game Has Started Without You. Please Select Another Game", 100ms); });
    parts_.server.star.on('I', [this] {
        ui_.windows.MessageBox("You have been kicked of this table!", BoxKind::TimerError,
                               {.yesFunc = [this] { parts_.host.GoToLobby(); }, .owner = life_.watch()});
    });
    parts_.server.star.on('K', textField(50), textField(50),
                          [this](const QString& inviter, const QString& owner) { invited(inviter, owner); });
}

void TableMessages::ratingArrived(const QString& user, const QString& rating) {
    auto* lobby = ui_.windows.getWindow<LobbyWindow>(window_id::kLobby);
    // hideState() is true for a lobby that shows. The rating is then taken as the user's own and
    // the name is not looked at; otherwise it goes to the module, or is dropped if there is none.
    if (lobby && lobby->hideState()) return lobby->setMyRating(rating);
    if (GameModule* module = parts_.game.module()) module->SetPlayerRating(user, text::atoi(rating));
}

void TableMessages::profileArrived(const QString& user, PlayerProfile profile) {
    if (profile.udescription.size() > kLongestDescription) {
        profile.udescription = profile.udescription.left(kCutDescription) + "...";
    }
    // The picture is kept even when no module is loaded, whereas the rest of the profile is then
    // dropped.
    if (profile.picture != CustomImages::kNone) parts_.images.AddToCustomImage(user, profile.picture);
    GameModule* module = parts_.game.module();
    if (!module) return;
    module->SetPlayerParameters(user, profile);
    parts_.game.seatsChanged();
}

void TableMessages::flagChanged(const QString& flag) {
    // "0" locks the table and "1" unlocks it; "3" lets watchers in and "4" keeps them out. Another
    // flag changes nothing.
    if (flag == u"0" || flag == u"1") parts_.optionBar.setLocked(flag == u"0");
    if (flag == u"3" || flag == u"4") parts_.optionBar.setWatchersAllowed(flag == u"3");
}

void TableMessages::refused() {
    const QString why = ui_.windows.language()->GetLanguageText("You can't connect to this game") + u'!';
    WindowBasic* lobby = ui_.windows.getWindow(window_id::kLobby);
    // Without a lobby the user is already at the table, so the game has to be unloaded too. With
    // one, only the lobby is closed here.
    if (!lobby) return turnAway(why, 0ms);
    lobby->killWindow();
    ui_.windows.MessageBox(why);
}

// The lobby is asked for only when the user has read why, since its coming removes every window.
void TableMessages::turnAway(const QString& why, Millis delay) {
    parts_.host.unloadGame();
    // This must come before the box is opened, or the box would be removed with the rest.
    ui_.windows.removeAllWindows();
    ui_.windows.MessageBox(why, BoxKind::Error,
                           {.yesFunc = [this] { parts_.host.GoToLobby(); }, .yesDelay = delay, .owner = life_.watch()});
}

void TableMessages::invited(const QString& inviter, const QString& owner) {
    // exchange() sets the flag and returns its old value, so an invitation that comes while
    // another is open is dropped. The flag is cleared by an answer and also by onRemoved, since a
    // box that goes unanswered would otherwise block every later invitation.
    if (std::exchange(invitationOpen_, true)) return;
    const QString question =
        ui_.windows.language()->GetLanguageText("(username) invites you. Do you want to enter into this game?");
    ui_.windows.MessageBox(text::replaceFirst(question, "(username)", inviter), BoxKind::YesNoTimerError,
                           {.yesFunc = [this, owner] { InviteYesNo(owner, true); },
                            .noFunc = [this, owner] { InviteYesNo(owner, false); },
                            .owner = life_.watch(),
                            .onRemoved = [this] { invitationOpen_ = false; }});
}

void TableMessages::InviteYesNo(const QString& owner, bool yes) {
    invitationOpen_ = false;
    if (!yes) return;
    // Stored first, so that the name is in place by the time GoToLobby runs.
    parts_.host.auto_connect = owner;
    parts_.host.GoToLobby();
}

}  // namespace velmora
