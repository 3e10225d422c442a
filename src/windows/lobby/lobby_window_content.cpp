// What the lobby looks like. What it does is in lobby_window.cpp.

#include "core/user_pages.h"
#include "ui/windows.h"
#include "windows/api/window_ids.h"
#include "windows/lobby/lobby_games.h"
#include "windows/lobby/lobby_window.h"
#include "windows/lobby/panel.h"

namespace velmora {
namespace {

// The phone layout is 30 lower, as it has no log: its description line ends at 175 + 332 + 2 + 18
// = 527 of 530, while on the web the log ends at 175 + 282 + 22 + 76 = 555 of 560.
constexpr QSize kOnWeb(760, 560);
constexpr QSize kOnPhone(760, 530);

// The two columns.
constexpr int kLeft = 7;
constexpr int kLeftWidth = 545;
// The left column ends at 7 + 545 = 552, which leaves a gap of 6. The right one ends at 558 + 195
// = 753, which leaves the same margin of 7 as on the left.
constexpr int kRight = 558;
constexpr int kRightWidth = 195;

constexpr int kTablesTop = 175;
constexpr int kPlayerPanelTop = 324;
// Holds two rows of buttons, 25 high and 29 apart, and so leaves 5 below them.
constexpr int kFooterHeight = 59;
constexpr int kLogLines = 500;
constexpr QColor kBody{0x38, 0x4A, 0x54};

// On a phone the lobby fills the screen.
WindowOptions lobbyOptions(const Stage& stage) {
    // The smaller ratio wins, so that the whole lobby stays in view: a stage of 1520 by 1590
    // allows 2 across and 3 down, and gets 2.
    const qreal lobbyCoef =
        std::min(qreal(stage.getStageHeight()) / kOnPhone.height(), qreal(stage.getStageWidth()) / kOnPhone.width());
    return {.size = stage.isAndroid() ? kOnPhone : kOnWeb,
            .openAfterClose = window_id::kGameMenu,
            .bodyColor = kBody,
            .scale = stage.isAndroid() ? lobbyCoef : 1};
}

// A phone has no log, and gives its room to the tables.
int tablesHeight(const Stage& stage) {
    return stage.isAndroid() ? 332 : 282;
}

}  // namespace

// The members are built in the order of their declaration, so services_ is ready for those after
// it. The player panel takes the height that is left above the footer: 560 - 324 - 59 - 5 = 172 on
// the web and 142 on a phone. The callback given to options_ reaches the buttons, which exist only
// once addTableButtons has run.
LobbyWindow::LobbyWindow(const UiContext& ui, const Language& language, const LobbyServices& services)
    : WindowBasic(ui, language, lobbyOptions(ui.stage)),
      services_(services),
      // Only the first lobby opens where the launch asks. The later ones open on the game of the table just left.
      game_(chooseStartGame(services.build, Affiliate(services.launch), std::exchange(services.askedGame, {}),
                            services.profile, language->name())),
      rooms_(content(), {kLeft, 64, kLeftWidth, 84}, ui, language),
      tables_(content(), {kLeft, kTablesTop, kLeftWidth, tablesHeight(ui.stage)}, ui, language, services.playerLists),
      options_(content(), {kRight, 141}, ui.assets, services.profile, services.lobby_password,
               [this] { checkButtons(); }),
      players_(content(), {kRight, kPlayerPanelTop, kRightWidth, size().height() - kPlayerPanelTop - kFooterHeight - 5},
               ui, language, services) {
    changeTitle(startTitle());
    addRoomBar();
    addTableButtons();
    addOwnPanel();
    addServerPanel();
    addFooter();
    connectLists();
}

QString LobbyWindow::startTitle() const {
    return text("Online Game") + "   ->  " + text("Select one game from a list or create new") + u'!';
}

void LobbyWindow::addRoomBar() {
    makeLink(*addPicture(content(), {kLeft, 27, 32, 32}, ui().assets, "files/builtin/tour.svg"),
             [this] { tourIconDown(); });
    roomLabel_ = addHeading(content(), {45, 25, 205, 35}, text("Room") + u':');
    roomLabel_->setTextSize(13);
    // Stays empty until onOpened calls showStakes, because the stakes depend on the room.
    stakes_ = addComboBox(content(), {255, 30, 60, 25}, {});
    addHeading(content(), {318, 25, 58, 35}, text("Game"), Qt::AlignRight | Qt::AlignVCenter);

    const QStringList titles = offeredGames(services_.build, Affiliate(services_.launch));
    // The box shows translated titles, but the handler takes the untranslated one by its index.
    // The items must therefore keep the order of titles, of which the lambda holds its own copy.
    ComboBox* games = addComboBox(content(), {kLeft + kLeftWidth - 170, 25, 170, 35}, {},
                                  [this, titles](int index) { changeGameHandler(titles[index]); });
    for (const QString& title : titles) games->addItem(text(title));
    games->setMaxVisibleItems(games->count());
    // game_ was chosen with the same build switches and affiliate as this list, so its title is
    // found in it.
    games->setCurrentIndex(static_cast<int>(titles.indexOf(game_)));
}

void LobbyWindow::addTableButtons() {
    // Rows start at 25, 63 and 101; the last ends at 136, just above the options at 141.
    const auto place = [](int row) { return QRect(kRight, 25 + 38 * row, kRightWidth, 35); };
    create_ = addButton(content(), place(0), text("Create"), [this] { OnGameCreate(); });
    join_ = addButton(content(), place(1), text("Join"), [this] { doubleClickOnGame(); });
    // Watching skips mayJoin, which would turn down a full table.
    watch_ = addButton(content(), place(2), text("Watch"), [this] { enterSelectedTable(TableRole::Watch); });
    create_->setPrimary();
    join_->setPrimary();
}

void LobbyWindow::addOwnPanel() {
    const QString user = services_.session.usersUsername();
    QWidget* panel = addPanel(content(), {kRight, 168, kRightWidth, 70});
    addHeading(panel, {64, 14, 126, 20}, text("user") + u' ' + user);
    // Shows the caption alone until setMyRating replaces the whole text, caption included.
    rating_ = addLabel(panel, {64, 35, 126, 20}, text("Rating") + u':');

    auto* avatar = new FramedAvatar(panel, {7, 5}, ui().assets, services_.web);
    avatar->showUser(0, avatarAddress(*language(), services_.images, user));
    makeLink(*avatar, [this, user] { services_.web.openPage(profilePageAddress(*language(), user)); });
}

void LobbyWindow::addServerPanel() {
    constexpr int kWidth = kRightWidth - 16;
    QWidget* panel = addPanel(content(), {kRight, 243, kRightWidth, 76});
    addHeading(panel, {8, 3, kWidth, 16}, text("Server info"));

    const QStringList servers = services_.servers.names();
    addComboBox(panel, {8, 20, kWidth, 22}, servers, [this, servers](int index) {
        // The first entry does nothing when picked; from the second on, the entry's name is the
        // server to change to.
        if (index > 0) OnChangeServer(servers[index]);
    });
    onlinePlayers_ = addLabel(panel, {8, 44, kWidth, 14}, text("Online Players") + u':');
    registrations_ = addLabel(panel, {8, 58, kWidth, 14}, text("Registrations") + u':');
}

void LobbyWindow::addFooter() {
    const int belowTables = kTablesTop + tablesHeight(ui().stage);
    description_ = addLabel(content(), {kLeft + 2, belowTables + 2, kLeftWidth - 4, 18}, {});
    log_ = addTextArea(content(), {kLeft, belowTables + 22, kLeftWidth, 76});
    // Beyond this number the text box drops its oldest lines, so a long session does not let the
    // log grow without end.
    log_->setMaximumBlockCount(kLogLines);
    // On a phone the log is hidden rather than left out, so addLogMessage can write to it on
    // either platform.
    log_->setHidden(ui().stage.isAndroid());

    const int top = size().height() - kFooterHeight;
    addButton(content(), {kRight, top, kRightWidth, 25}, text("Change Password"),
              [this] { ui().windows.CreateWindow(window_id::kChangePassword); });
    addButton(content(), {kRight, top + 29, 96, 25}, text("Help"),
              [this] { services_.web.openPage(text("online_game_help")); });
    // The lower buttons share the column: 96 + 3 + 96 = 195.
    addButton(content(), {kRight + 99, top + 29, 96, 25}, text("Exit"), [this] { killWindow(); });
}

void LobbyWindow::makeLink(PictureWidget& picture, std::function<void()> action) {
    picture.onPress = std::move(action);
    // The lambda holds the cursor service itself and not the window; the service outlives the
    // lobby.
    onHover(&picture, [&cursor = services_.cursor](bool inside) { cursor.showHand(inside); });
}

}  // namespace velmora
