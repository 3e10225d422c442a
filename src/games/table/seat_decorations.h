#pragma once

#include <memory>

#include "core/custom_images.h"
#include "games/table/chat_bubble.h"
#include "games/table/name_tag.h"
#include "games/table/player_popup.h"
#include "games/table/table_context.h"
#include "games/table/table_view.h"

namespace velmora {

/// What stands for the players on the table: name tags with ratings, chat bubbles and the player popup.
class SeatDecorations {
public:
    SeatDecorations(const TableContext& table, TableView& view);

    /// Makes the tags match the seats.
    void draw();

    /// Holds until a seat changes hands or a deal begins, when an online table shows the ratings again.
    void showRating(bool show) { ratingsShown_ = show; }
    void showPictures(bool show);

    /// Replaces the seat's bubble; an empty text removes it.
    void DrawChatMessage(Seat seat, const QString& text);
    void clearBubbles();

    /// Opens the popup of the other user whose tag is under the pointer, and closes any other.
    void DrawUsers(QPointF pointer);
    /// Closes the popup, if one is open, and shows that user's page in the browser.
    void openProfilePage();

    std::optional<Seat> tagAt(QPointF point) const;

    const NameTag& tag(Seat seat) const { return *tags_[seat]; }
    /// These are null while there is none.
    const ChatBubble* bubble(Seat seat) const { return bubbles_[seat].get(); }
    const PlayerPopup* popup() const { return popup_.get(); }

    CustomImages custom_image;

private:
    void openPopup(Seat seat);

    const TableContext& table_;
    TableView& view_;
    PerSeat<std::unique_ptr<NameTag>> tags_;
    PerSeat<QString> drawnNames_;
    PerSeat<std::unique_ptr<ChatBubble>> bubbles_;
    std::unique_ptr<PlayerPopup> popup_;
    Seat popupSeat_;
    bool ratingsShown_ = true;
    bool picturesShown_;
};

}  // namespace velmora
