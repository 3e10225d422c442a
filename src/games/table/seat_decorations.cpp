/*
 * Keeps the name tags, chat bubbles and player popup in step with the seats. draw compares the
 * seats' names with those it drew last, to notice a change of player. Pointer moves reach
 * DrawUsers, which opens or closes the single popup, and popupSeat_ remembers whose it is for draw
 * and openProfilePage.
 */
#include "games/table/seat_decorations.h"

#include "core/text.h"
#include "core/user_pages.h"

namespace velmora {

SeatDecorations::SeatDecorations(const TableContext& table, TableView& view)
    : table_(table), view_(view), picturesShown_(table.services.profile.flag("checkPictures", true)) {
    // Tags are made only for the seats in play now, so Players must be set before this object is
    // built.
    for (const Seat seat : table.seats.all()) {
        tags_[seat] = std::make_unique<NameTag>(&view.layer(TableLayer::Tags));
        tags_[seat]->setPos(table.setup.layoutOf(seat).NamePos);
    }
}

void SeatDecorations::draw() {
    const Seating& seats = table_.seats;
    if (drawnNames_ != seats.Name) {
        // This has to precede the assignment below, which would make the old and new names equal
        // and leave the former player's card open.
        if (drawnNames_[popupSeat_] != seats.Name[popupSeat_]) popup_.reset();
        drawnNames_ = seats.Name;
        ratingsShown_ = true;
    }
    for (const Seat seat : seats.all()) {
        // A seat without a name keeps the text its tag had.
        if (!seats.Name[seat].isEmpty()) tags_[seat]->setText(seats.Name[seat] + table_.game.nameSuffix(seat));
        tags_[seat]->setRating(seats.OP && ratingsShown_ ? std::optional(seats.rating[seat]) : std::nullopt);
    }
}

void SeatDecorations::showPictures(bool show) {
    picturesShown_ = show;
    if (!show) popup_.reset();
}

void SeatDecorations::DrawChatMessage(Seat seat, const QString& text) {
    // At a table for two, a message for seat 3 is dropped.
    if (seat.number() > table_.seats.Players) return;
    bubbles_[seat].reset();
    if (text.isEmpty()) return;
    bubbles_[seat] = std::make_unique<ChatBubble>(
        table_.services.ui.assets, text, table_.setup.layoutOf(seat).PosNaddavane, &view_.layer(TableLayer::Bubbles));
}

void SeatDecorations::clearBubbles() {
    for (auto& bubble : bubbles_) bubble.reset();
}

std::optional<Seat> SeatDecorations::tagAt(QPointF point) const {
    for (const Seat seat : table_.seats.all()) {
        if (tags_[seat]->box().contains(point)) return seat;
    }
    return std::nullopt;
}

void SeatDecorations::DrawUsers(QPointF pointer) {
    const Seating& seats = table_.seats;
    const auto seat = picturesShown_ ? tagAt(pointer) : std::nullopt;
    // The user's own tag opens a card only while he watches, when another player sits there. While
    // the pointer stays on one tag the popup is left alone, so its avatar is not loaded again at
    // each move.
    if (!seat || seats.isComputer(*seat) || (seat == kOwnSeat && !seats.watch)) {
        popup_.reset();
    } else if (!popup_ || popupSeat_ != seat) {
        openPopup(*seat);
    }
}

// The card gets a copy of the profile and rating, so later changes to them appear only when it is
// opened anew.
void SeatDecorations::openPopup(Seat seat) {
    const Seating& seats = table_.seats;
    const LanguageTable& lng = *table_.dialogs.lng;
    QStringList lines = profileLines(lng, seats.profiles[seat], seats.rating[seat]);
    if (table_.setup.id == u"Poker")
        lines.back() = lng.GetLanguageText("Fun Money") + ": " + text::FloatToString(seats.cash[seat]);

    popupSeat_ = seat;
    popup_ =
        std::make_unique<PlayerPopup>(table_.services.ui.assets, table_.services.web, std::move(lines),
                                      seats.profiles[seat].usex, tags_[seat]->pos(), &view_.layer(TableLayer::Popup));
    popup_->loadAvatar(avatarAddress(lng, custom_image, seats.Name[seat]));
}

void SeatDecorations::openProfilePage() {
    if (!popup_) return;
    // popupSeat_ outlives the popup, so the name can still be looked up afterwards.
    popup_.reset();
    table_.services.web.openPage(profilePageAddress(*table_.dialogs.lng, table_.seats.Name[popupSeat_]));
}

}  // namespace velmora
