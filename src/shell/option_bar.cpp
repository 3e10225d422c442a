/*
 * Draws the option plate, handles presses on its icons and turns the measured ping into a needle
 * position. The setters store room, lock and watcher state and redraw through DrawGameOptions.
 * Icons and needle are children of the plate, so they scale, show and hide with it as games start
 * and unload. Presses open a page or a window, or change the state and tell the server.
 */
#include "shell/option_bar.h"

#include "core/user_pages.h"
#include "ui/windows.h"
#include "windows/api/window_ids.h"

namespace velmora {
namespace {

// A delay belongs to the first row whose upTo is not below it, so the rows must stay sorted by
// upTo.
struct GaugeStep {
    int upTo;
    int value;
};

// The value is taken off the full length: with 40, a delay of 12 falls in the row for 15 and gives
// 38.
constexpr GaugeStep kBelowFull[]{{0, 0},   {15, 2},  {30, 4},  {35, 6},  {40, 8},   {45, 9},
                                 {50, 10}, {60, 12}, {70, 14}, {85, 16}, {100, 18}, {150, 20}};
// The value is the position itself. With a length of 40 the tables join without a jump back: 150
// gives 40 - 20 = 20, and 151 gives 18.
constexpr GaugeStep kAboveZero[]{{200, 18}, {300, 15}, {400, 12}, {500, 9},  {600, 7},  {700, 6},
                                 {800, 5},  {900, 4},  {1000, 3}, {5000, 2}, {10000, 1}};

constexpr int kGaugeLeft = 10;
constexpr int kGaugeLength = 40;
constexpr QRectF kGaugeArea(6, 24, 56, 10);

// The icons are hidden offline, and a hidden plate hides them too, so neither case can give a hit.
bool covers(const PictureItem& icon, QPointF point) {
    return icon.isVisible() && icon.sceneBoundingRect().contains(point);
}

/// A room that we have no picture of looks like the general one.
QString roomPicture(const QString& room) {
    QString kind = "General Room";
    if (room == kTournamentRoom) kind = room;
    if (isLanguage(room) || room == u"Japanese") kind = "Language";
    return "files/online/Rooms/" + kind + ".gif";
}

}  // namespace

int GetIndikatorVal(int delay, int full) {
    for (const auto& [upTo, value] : kBelowFull) {
        if (delay <= upTo) return full - value;
    }
    for (const auto& [upTo, value] : kAboveZero) {
        if (delay <= upTo) return value;
    }
    // Delays above 10000 end here.
    return 0;
}

OptionBar::OptionBar(const UiContext& ui, QPointF position, CurrentGame& game, ServerLink& server, const Ping& ping,
                     const ProfileStore& profile, Web& web)
    : ui_(ui),
      game_(game),
      server_(server),
      ping_(ping),
      profile_(profile),
      web_(web),
      plate_(ui.assets),
      needle_(ui.assets, {}, &plate_),
      roomIcon_(ui.assets, {}, &plate_),
      lockIcon_(ui.assets, {}, &plate_),
      eyeIcon_(ui.assets, {}, &plate_) {
    plate_.setPos(position);
    plate_.setScale(ui.stage.screencoef());
    plate_.hide();
    roomIcon_.setPos(4, 4);
    lockIcon_.setPos(25, 8);
    eyeIcon_.setPos(40, 10);
    ui.stage.add(plate_, Layer::OptionBar);

    game.started.connect([this] {
        plate_.show();
        DrawGameOptions();
    });
    game.unloaded.connect([this] { plate_.hide(); });
}

void OptionBar::setRoom(const QString& name) {
    room_ = name;
    DrawGameOptions();
}

void OptionBar::setLocked(bool locked) {
    locked_ = locked;
    DrawGameOptions();
}

void OptionBar::setWatchersAllowed(bool allowed) {
    watchersAllowed_ = allowed;
    DrawGameOptions();
}

void OptionBar::DrawGameOptions() {
    const bool online = game_.IsGameOnline();
    plate_.setPicture(online ? "files/online/st_back.gif" : "files/pc/st_back_pc.gif");
    for (PictureItem* item : {&needle_, &roomIcon_, &lockIcon_, &eyeIcon_}) item->setVisible(online);
    // The setters' values are kept, and show at the next draw online.
    if (!online) return;

    needle_.setPicture("files/online/sp_pointer.gif");
    roomIcon_.setPicture(roomPicture(room_));
    lockIcon_.setPicture(locked_ ? "files/online/close.gif" : "files/online/open.gif");
    eyeIcon_.setPicture(watchersAllowed_ ? "files/builtin/eyeo.svg" : "files/builtin/eyec.svg");
    DrawIndikator();
}

void OptionBar::DrawIndikator() {
    // A last difference of 120 gives 40 - 20 = 20, so the middle of the needle stands at 10 + 20 =
    // 30 on the plate.
    const int centre = kGaugeLeft + GetIndikatorVal(ping_.last_ping_dif(), kGaugeLength);
    needle_.setPos(centre - needle_.size().width() / 2, kGaugeArea.top());
}

void OptionBar::press(QPointF point) {
    if (roomActsAt(point)) selTypeFunc();
    if (lockActsAt(point)) closeGameFunc();
    if (eyeActsAt(point)) watchGameFunc();
}

QString OptionBar::tooltipAt(QPointF point) const {
    if (!plate_.isVisible() || !kGaugeArea.contains(plate_.mapFromScene(point))) return {};
    // This is half of the difference that drives the needle: 120 reads as 60 ms.
    return QString("Ping: %1 ms.").arg(ping_.last_ping_dif() / 2);
}

bool OptionBar::roomActsAt(QPointF point) const {
    return inTournament() && covers(roomIcon_, point);
}

bool OptionBar::lockActsAt(QPointF point) const {
    return game_.IsGameOnlineServer() && !inTournament() && covers(lockIcon_, point);
}

bool OptionBar::eyeActsAt(QPointF point) const {
    return game_.IsGameOnlineServer() && covers(eyeIcon_, point);
}

void OptionBar::selTypeFunc() {
    const LanguageTable& language = *ui_.windows.language();
    web_.openPage(tournamentPageAddress(language, profile_.GetProfileString("tournament_name"),
                                        profile_.GetProfileString(kLastPlayedGame)));
}

// Unlocking takes effect at once. Locking needs a password first, so this only opens the window,
// unless it is open already, and leaves locked_ alone.
void OptionBar::closeGameFunc() {
    if (locked_) {
        setLocked(false);
        server_.SendGame("*|E|1");
    } else if (!ui_.windows.getWindow(window_id::kTablePassword)) {
        ui_.windows.CreateWindow(window_id::kTablePassword);
    }
}

void OptionBar::watchGameFunc() {
    setWatchersAllowed(!watchersAllowed_);
    // The flag has been flipped by now, so the message tells the new state.
    server_.SendGame(watchersAllowed_ ? "*|E|3" : "*|E|4");
}

}  // namespace velmora
