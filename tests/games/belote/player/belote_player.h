#pragma once

#include "games/belote/table/belot4.h"
#include "support/soak/table_player.h"

namespace velmora::belote {

/// Plays Belote legally and at random, and holds the table to the laws of the game.
class BelotePlayer : public test::PlayerOf<Belot4> {
public:
    using PlayerOf::PlayerOf;

    int fallbacks() const override { return game().fallbacks(); }

protected:
    QString position() const override;
    void check() override;
    void act() override;

private:
    void bid();
    void declare();

    const Deal& deal() const { return game().state().deal.value(); }

    void checkNewDeal();
    void checkCards();
    void checkPicture();
    void checkTricks();
    void checkDeclarations(const DealScore& score);
    void checkMatchPoints(const DealScore& score);
    void checkMatch();
    bool decidesMatch(const DealScore& score) const;
    void tellTrick();
    void tellResult(const DealScore& score);

    /// What was noted of the deal on the table.
    struct Noted {
        std::vector<int> codes;
        Seat starter;
        int hanging = 0;
        std::size_t rows = 0;
        int matches = 0;
        bool scored = false;
        bool decidesMatch = false;
    };
    std::optional<Noted> noted_;
};

}  // namespace velmora::belote
