/*
 * Takes the user through login or registration to the lobby, and back when the connection ends.
 * beginConnection() sets the state before the connector starts, and the connector's callbacks and
 * the server's messages are then judged by it, so that one event can mean different things: a
 * failed login offers another try, a failed registration only a message. endConnection() takes an
 * open connection down and returns to Idle. The last login stays in user_ and server_, from which
 * connect() can repeat it.
 */
#include "shell/online_session.h"

#include <utility>

#include "core/string_convert.h"
#include "core/text.h"
#include "net/device_id.h"
#include "protocol/login_blocks.h"
#include "protocol/message.h"
#include "ui/windows.h"
#include "windows/accounts/online_game_window.h"
#include "windows/api/window_ids.h"

namespace velmora {

using protocol::RegistrationAnswer;

namespace {

const QString kNoConnection = "No connection with server";

bool isUsable(const QString& text) {
    return !text.isEmpty() && text::CheckUsernameAndPassword(text);
}

}  // namespace

OnlineSession::OnlineSession(const UiContext& ui, const Configuration& configuration, const Backends& backends,
                             const Parts& parts)
    : ui_(ui), configuration_(configuration), backends_(backends), parts_(parts) {
    parts.connector.on.failed = [this] { connectionFailed(); };
    parts.connector.on.refused = [this](const QString& why) { certificateRefused(why); };
    parts.connector.on.closed = [this] { connectionClosed(); };
    declareMessages();
}

void OnlineSession::connectToServer(const QString& username, const QString& password, const QString& server) {
    logIn(username, password, parts_.servers.choose(server));
}

void OnlineSession::changeServer(const QString& server) {
    // The old connection goes first, because endConnection() would otherwise reset the state that
    // connect() sets. user_ still holds the last login, so the user is not asked for it again.
    disconnectToServ();
    server_ = parts_.servers.choose(server);
    connect();
}

void OnlineSession::disconnectToServ() {
    parts_.connector.disconnectToServ();
    endConnection();
}

void OnlineSession::registerAccount(const protocol::RegistrationForm& form, const QString& country,
                                    const QString& server) {
    beginConnection(State::Registering);
    // Kept until connectionClosed(), which offers this account at the login once the server has
    // created it.
    registered_ = {.username = form.username, .password = form.password};
    parts_.connector.connectAndSend(
        protocol::message("I", form.firstName, form.lastName, form.email, form.username, form.password,
                          GetGameNum(backends_.profile, backends_.random, configuration_.build), GetOnlineVersion(),
                          ui_.windows.language()->name(), country, Affiliate(configuration_.launch).GetAffiliate()),
        parts_.servers.find(server));
}

void OnlineSession::logInAtLaunch() {
    const LaunchParameters& launch = configuration_.launch;
    // Name and password are chosen separately: each comes from the launch if given there, and
    // otherwise from the saved login.
    const QString username = launch.username.isEmpty() ? parts_.savedLogin.username() : launch.username;
    const auto logInWith = [this, username](const QString& password) {
        if (isUsable(username) && isUsable(password)) return logIn(username, password, parts_.servers.defaultServer());
        ui_.windows.CreateWindow(window_id::kLogin);
    };

    // The saved password may arrive later, through logInWith. Both its ways out lead on: a usable
    // name and password log in, and anything else opens the login window.
    parts_.menus.suspend();
    launch.password.isEmpty() ? parts_.savedLogin.readPassword(life_, logInWith) : logInWith(launch.password);
}

void OnlineSession::logIn(const QString& username, const QString& password, const ServerData& server) {
    user_ = {username, password, {}, GetGameNum(backends_.profile, backends_.random, configuration_.build)};
    server_ = server;
    connect();
}

void OnlineSession::connect() {
    user_.lng = ui_.windows.language()->name();  // It may have changed since the last login.
    // The state must be set before the connector starts, since connectionFailed() offers another
    // try only if it finds LoggingIn.
    beginConnection(State::LoggingIn);
    parts_.menus.suspend();
    parts_.connector.connectToServ(server_, user_);
}

// Nothing of an earlier connection may colour this one.
void OnlineSession::beginConnection(State state) {
    state_ = state;
    parts_.host.leaveAnswered();
    // An answer left from an earlier registration would make connectionClosed() report success for
    // this connection.
    regStatus_.reset();
    parts_.server.received().clear();
    parts_.ping.forgetUnanswered();
}

void OnlineSession::endConnection() {
    state_ = State::Idle;
    parts_.connector.drop();
    parts_.server.received().clear();
    // A game against the computer does not need the server and goes on.
    if (parts_.host.isOnline()) parts_.host.unloadGame();
    ended();
}

// The game goes first, so that its dialogs do not carry on with the match as they are removed.
void OnlineSession::abandonEverything() {
    endConnection();
    ui_.windows.removeAllWindows();
}

void OnlineSession::declareMessages() {
    using namespace protocol;
    MessageHandlers& plain = parts_.server.plain;
    plain.on('A', [this] { loginAccepted(); });
    plain.on('B', [this] { loginRefused(); });
    plain.on('I', [this] {
        // The windows go before the new box is made, or it would be removed with them.
        abandonEverything();
        tellConnectionLost();
    });
    plain.on('M', enumField(1, RegistrationAnswer::Created, RegistrationAnswer::Failed),
             [this](RegistrationAnswer answer) { registrationAnswered(answer); });
    plain.on('T', textField(500), [this](const QString& text) { notice(text); });
    plain.on('G', textField(40), textField(20), textField(40), textField(10),
             [this](const QString& host, const QString& key, const QString& name, const QString& port) {
                 // The message has the order host, key, name, port, and announced() takes key,
                 // name, host, port. All four are texts, so the compiler would not notice a swap.
                 parts_.servers.announced(key, name, host, port);
             });
    plain.ignore("PVZ");
    parts_.server.star.on('L', [this] { clientTooOld(); });
}

// The server also says this to a user who has left a table.
void OnlineSession::loginAccepted() {
    // The state becomes LoggedIn in either case, but only the answer to a login saves the name and
    // password. One that follows leaving a table finds LoggedIn already and skips this.
    if (std::exchange(state_, State::LoggedIn) == State::LoggingIn) {
        parts_.savedLogin.accepted(user_.username, user_.password);
    }
    parts_.host.leaveAnswered();
    ui_.windows.removeAllWindows();
    ui_.windows.CreateWindow(window_id::kLobby);
    enteredLobby();
}

void OnlineSession::loginRefused() {
    // A refusal that comes after the login was accepted does not end the session.
    if (state_ == State::LoggedIn) return;
    endConnection();
    tellThenLogIn("Invalid username or password");
}

void OnlineSession::clientTooOld() {
    endConnection();
    ui_.windows.MessageBox(configuration_.build.isAndroid() ? "Download the last version of the game"
                                                            : "To play online, clear your browser cache!");
}

void OnlineSession::registrationAnswered(RegistrationAnswer answer) {
    // connectionClosed() reads this later to decide what to tell the user. Success is therefore
    // not announced here; the form just closes, if it is still open.
    regStatus_ = answer;
    switch (answer) {
        case RegistrationAnswer::Created:
            if (WindowBasic* form = ui_.windows.getWindow(window_id::kRegister)) form->dismiss();
            break;
        case RegistrationAnswer::NameTaken: ui_.windows.MessageBox("This User name is not free"); break;
        case RegistrationAnswer::Failed: ui_.windows.MessageBox("The registration is not successful"); break;
    }
}

void OnlineSession::notice(const QString& text) {
    // A block notice is handled whole by loginBlocked(), so the comparisons below do not see it.
    if (const auto blocked = protocol::readBlockNotice(text, *ui_.windows.language())) return loginBlocked(*blocked);
    if (text == u"No connection with any player") parts_.host.unloadGame();
    // The comparisons use the text as the server sent it; the reader's script is for display only.
    // These two notices clear all windows, so that must happen before the box opens.
    if (text == u"Your username is being used on another computer!" || text == u"Your username is blocked!") {
        abandonEverything();
    }
    ui_.windows.MessageBox(StringConvert::inReadersScript(text, *ui_.windows.language()), BoxKind::TimerError);
}

// Turned away however right the password, for some minutes: the user is told why and for how long, and may log in
// as somebody else meanwhile.
void OnlineSession::loginBlocked(const QString& why) {
    // Outside a login the notice is only shown, and the connection stays.
    if (state_ != State::LoggingIn) return ui_.windows.MessageBox(why, BoxKind::TimerError);
    endConnection();
    tellThenLogIn(why);
}

void OnlineSession::connectionFailed() {
    // The state returns to Idle in either case. Only a login can be repeated, because connect()
    // works from user_ and server_, which registerAccount() does not fill.
    if (std::exchange(state_, State::Idle) != State::LoggingIn) return ui_.windows.MessageBox(kNoConnection);

    const LanguageTable& lng = *ui_.windows.language();
    ui_.windows.MessageBox(lng.GetLanguageText(kNoConnection) + "! " + lng.GetLanguageText("Please try again"),
                           BoxKind::YesNoError,
                           {.yesFunc = [this] { connect(); },
                            .yesDelay = 100ms,
                            .openAfterClose_ = window_id::kGameMenu,
                            .owner = life_.watch()});
}

// Trying again would meet the same certificate, so the user is told why instead, and may choose another server.
// Nothing was sent to this one.
void OnlineSession::certificateRefused(const QString& why) {
    state_ = State::Idle;
    const LanguageTable& lng = *ui_.windows.language();
    ui_.windows.MessageBox(lng.GetLanguageText(kNoConnection) + "! " +
                               lng.GetLanguageText("The server's certificate failed the check") + ": " + why,
                           BoxKind::Error,
                           {.yesFunc =
                                [this] {
                                    ui_.windows.removeAllWindows();
                                    ui_.windows.CreateWindow(window_id::kLogin);
                                },
                            .owner = life_.watch()});
}

// The server closes a registration's connection as soon as it has answered.
void OnlineSession::connectionClosed() {
    // Both values are taken before endConnection(), which sets the state to Idle. regStatus_
    // outlasts that call, as only beginConnection() clears it.
    const bool registering = state_ == State::Registering;
    const UserData registered = std::exchange(registered_, {});  // its password is kept no longer than this
    endConnection();

    if (regStatus_ == RegistrationAnswer::Created) {
        tellRegistered(registered);
    } else if (!registering) {
        // A connection that was not for registering has been lost, whether the login was complete
        // or not.
        tellConnectionLost();
    } else if (regStatus_ != RegistrationAnswer::NameTaken) {
        // A taken name needs no word here: registrationAnswered() has shown its box and left the
        // form open. With no answer at all, the user learns here that the server was not reached.
        ui_.windows.MessageBox(kNoConnection);
    }
}

// The user is offered the login again rather than left before an empty table, unless he plays against the computer.
void OnlineSession::tellConnectionLost() {
    // The callers have been through endConnection(), which unloads an online game, so a game still
    // here is one against the computer. The value is taken now and not when the user closes the
    // box.
    const bool playsOffline = parts_.host.hasGame();
    ui_.windows.MessageBox(kNoConnection, BoxKind::Error, {.yesFunc = [this, playsOffline] {
                               ui_.windows.removeAllWindows();
                               if (!playsOffline) ui_.windows.CreateWindow(window_id::kLogin);
                           }});
}

void OnlineSession::tellThenLogIn(const QString& key) {
    ui_.windows.MessageBox(key, BoxKind::Error, {.yesFunc = [this] { ui_.windows.CreateWindow(window_id::kLogin); }});
}

// The user logs in next as the account that he has just made, not as whoever logged in here before.
void OnlineSession::tellRegistered(const UserData& account) {
    ui_.windows.MessageBox("The registration is successful", BoxKind::Error,
                           {.yesFunc =
                                [this, account] {
                                    // The account is copied into the closure, because the caller's
                                    // copy is gone by the time the user answers. If no login
                                    // window comes, nothing is filled in.
                                    auto* login = ui_.windows.CreateWindow<OnlineGameWindow>(window_id::kLogin);
                                    if (login) login->offerLogin(account.username, account.password);
                                },
                            .owner = life_.watch()});
}

}  // namespace velmora
