#pragma once

#include "games/sergeant_major/table/blato.h"
#include "support/soak/table_player.h"

namespace velmora::sergeant_major {

/// A point of the part of a card in the user's hand, or in the spread talon, that no other covers.
QPointF handPoint(int index);
QPointF talonPoint(int index);

/// Plays Sergeant Major legally and at random, and holds the table to the laws of the game.
class SergeantMajorPlayer : public test::PlayerOf<Blato> {
public:
    using PlayerOf::PlayerOf;

    /// These computer players have nothing to fall back on: a card that one may not play is a violation.
    int fallbacks() const override { return 0; }

protected:
    QString position() const override;
    void check() override;
    void act() override;

private:
    void declare();
    void draw();
    void exchange();

    const Deal& deal() const { return game().state().deal.value(); }

    void checkNewDeal();
    void checkCards();
    void checkPicture();
    void checkDraw();
    void checkTrick();
    void checkMatch();

    /// A deal is known by the cards that the table's first place was dealt.
    void tell(const QString& fact, const std::vector<int>& account);
    /// A value of each seat, in the order of the table's places.
    std::vector<int> byPlace(const Results& values) const;

    /// What was noted of the deal on the table.
    struct Noted {
        std::vector<int> codes;
        Seat declarer;
        std::size_t rows = 0;
        int matches = 0;
        bool passed = false;
    };
    std::optional<Noted> noted_;
};

}  // namespace velmora::sergeant_major
