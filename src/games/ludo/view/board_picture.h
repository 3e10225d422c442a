#pragma once

#include <memory>

#include "games/ludo/view/layout.h"
#include "games/table/table_view.h"
#include "ui/picture_item.h"

namespace velmora::ludo {

/// The pawn in the user's hand.
struct Drag {
    Pawn pawn;
    /// Its centre: where it stood, until the pointer moves.
    QPointF at;
};

/// The board with its pawns, the die, and the stars that show where a pawn may be put down.
class BoardPicture {
public:
    BoardPicture(Assets& assets, TableView& view);

    /// The board and the pawns, for a user of that colour.
    void DrawPionki(const Board& board, int color_index, const std::optional<Drag>& drag);
    /// The die lies in the corner of the seat on turn. Before the first game there is none.
    void ChangeDice(const std::optional<Turn>& turn);
    /// A star on each target.
    void DrawArrow(const std::vector<DropTarget>& targets);

    const PictureItem& board() const { return board_; }
    /// A pawn's figure.
    const PictureItem& pionka(Seat seat, Pawn pawn) const { return *pawns_[seat].at(number(pawn) - 1); }
    const PictureItem& inHand() const { return inHand_; }
    const PictureItem& die() const { return die_; }
    /// The centres of the stars in sight.
    std::vector<QPointF> stars() const;

private:
    void paintIn(int color_index);

    PictureItem board_;
    PictureItem die_;
    PerPlayer<std::array<std::unique_ptr<PictureItem>, kPawns.size()>> pawns_;
    PictureItem inHand_;
    std::array<std::unique_ptr<PictureItem>, kFinishSlots.size()> stars_;
    /// The colour that the board and the pawns have their pictures for.
    std::optional<int> drawnColour_;
};

}  // namespace velmora::ludo
