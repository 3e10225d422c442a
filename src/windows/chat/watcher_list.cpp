/*
 * Keeps a grid of watcher names beside a column of icons that act on the selected name. A pressed
 * row or a cleared selection leads to OnSelectListItem, which works out afresh which icons are
 * lit. Kick and mute go out as chat lines through the callback given by the owner, an invitation
 * goes straight to the server, and a profile opens as a web page. The table is asked for at each
 * use, since it is null while no game is loaded.
 */
#include "windows/chat/watcher_list.h"

#include <QHeaderView>

#include "core/user_pages.h"
#include "protocol/message.h"
#include "ui/tooltip.h"
#include "ui/windows.h"

namespace velmora {
namespace {

constexpr int kMostMuted = 100;
constexpr int kListWidth = 110;
constexpr int kIconSide = 18;
// ChatApp builds its layout on the header's plain number, so the build stops if the parts no
// longer add up to it: 110 + 5 + 18 = 133.
static_assert(WatcherList::kWidth == kListWidth + 5 + kIconSide);

}  // namespace

WatcherList::WatcherList(QWidget* parent, QPoint topLeft, const UiContext& ui, ChatServices services,
                         std::function<void(const QString&)> say)
    : ui_(ui),
      services_(std::move(services)),
      say_(std::move(say)),
      heading_(addLabel(parent, {topLeft, QSize(kListWidth, 13)}, {}, Qt::AlignCenter)),
      list_(addGrid(parent, {topLeft + QPoint(0, 14), QSize(kListWidth, 60)}, {GridColumn{}}, 19)) {
    heading_->setTextSize(10);
    list_->horizontalHeader()->hide();
    list_->setShowGrid(false);
    list_->onRowPressed = [this](int) { OnSelectListItem(); };
    list_->onBlankPressed = [this] { clearSelection(); };

    const auto place = [topLeft](int row) { return topLeft + QPoint(kListWidth + 5, row * (kIconSide + 1)); };
    addIcon(kick_, parent, place(0), "Kick", &WatcherList::kick);
    addIcon(invite_, parent, place(1), "Invite", &WatcherList::invite);
    addIcon(mute_, parent, place(2), "Start/Stop Chat", &WatcherList::toggleMute);
    addIcon(information_, parent, place(3), "Information", &WatcherList::openProfile);

    changeLanguage(ui.windows.language());
    clearSelection();
}

// The callbacks keep `this` and the address of `icon`, so the list must stay where it was
// constructed. A press needs only a selected name, not a lit icon, which is why the actions test
// the seat again themselves.
void WatcherList::addIcon(Icon& icon, QWidget* parent, QPoint topLeft, const QString& tooltipKey, Action action) {
    icon.picture = addPicture(parent, {topLeft, QSize(kIconSide, kIconSide)}, ui_.assets, {}, [this, action] {
        if (const auto user = selected()) (this->*action)(*user);
    });
    onHover(icon.picture, [this, &icon, tooltipKey](bool inside) {
        services_.cursor.showHand(inside && icon.on);
        inside ? ui_.tooltip.showUp(language_->GetLanguageText(tooltipKey)) : ui_.tooltip.hide();
    });
}

void WatcherList::Icon::show(const QString& id, bool isOn) {
    on = isOn;
    picture->setPicture("files/RES/" + id + (on ? ".jpg" : "_d.jpg"));
}

// Tooltips are looked up when the pointer enters, so only the heading needs new text here.
void WatcherList::changeLanguage(Language language) {
    language_ = std::move(language);
    heading_->setText(language_->GetLanguageText("Watchers"));
}

QStringList WatcherList::names() const {
    QStringList all;
    for (int row = 0; row < list_->rowCount(); ++row) all << list_->rowKey(row);
    return all;
}

void WatcherList::logInWatchUser(const QString& user) {
    if (!list_->rowOf(user)) list_->addRow({user}, user);
}

// The mute goes with the watcher, so one who comes back starts unmuted. The unmute also clears the
// selection.
void WatcherList::logOutWatchUser(const QString& user) {
    if (const auto row = list_->rowOf(user)) list_->removeRow(*row);
    unmute(user);
}

void WatcherList::ClearWatchers() {
    list_->clearRows();
    clearSelection();
}

// At 100 muted names this answers false, and toggleMute then sends no line to the table.
bool WatcherList::mute(const QString& user) {
    clearSelection();
    if (chat_off_.size() >= kMostMuted) return false;
    chat_off_ << user;
    return true;
}

bool WatcherList::unmute(const QString& user) {
    clearSelection();
    return chat_off_.removeOne(user);
}

std::optional<QString> WatcherList::selected() const {
    const auto row = list_->selectedRow();
    return row ? std::optional(list_->rowKey(*row)) : std::nullopt;
}

void WatcherList::clearSelection() {
    list_->setSelectedRow(std::nullopt);
    OnSelectListItem();
}

void WatcherList::OnSelectListItem() {
    const auto user = selected();
    const bool inCharge = user && isSeated();
    kick_.show("kick", inCharge);
    invite_.show("add_user", inCharge && HaveFreePositionsToTable());
    // The picture shows what a press would do: "chat_off" for a watcher who may write, "chat_on"
    // for a muted one.
    mute_.show(!user || EnableChat(*user) ? "chat_off" : "chat_on", inCharge);
    information_.show("profile", user.has_value());
}

bool WatcherList::isSeated() const {
    const TableState* table = services_.table();
    return table && !table->watch;
}

bool WatcherList::HaveFreePositionsToTable() const {
    const TableState* table = services_.table();
    // A seat counts as free while it still bears the computer's name for that seat.
    return table && std::ranges::any_of(otherSeats(table->Players),
                                        [table](Seat seat) { return table->Name[seat] == computerName(seat); });
}

// For Ann the table gets "(kick) Ann", and her row goes at once, without waiting for an answer.
void WatcherList::kick(const QString& user) {
    if (!isSeated()) return;
    say_(chat_control::kKick + user);
    if (const auto row = list_->rowOf(user)) list_->removeRow(*row);
    clearSelection();
}

void WatcherList::invite(const QString& user) {
    if (isSeated() && HaveFreePositionsToTable()) services_.server.SendGame(protocol::message("*|G|", user));
}

void WatcherList::toggleMute(const QString& user) {
    if (!isSeated()) return;
    // Read before the list changes, because mute and unmute turn this answer round.
    const bool muting = EnableChat(user);
    if (muting ? mute(user) : unmute(user)) say_((muting ? chat_control::kMute : chat_control::kUnmute) + user);
}

void WatcherList::openProfile(const QString& user) {
    services_.web.openPage(profilePageAddress(*language_, user));
}

}  // namespace velmora
