/*
 * Finds the announcements in a hand, ranks and values them, recognises a belote and prepares the
 * labels shown to the table. CheckTerci works on a copy of the cards: fours are taken out first,
 * and runs are sought in what remains. The codes give one scale of strength for all kinds, which
 * also sorts the runs.
 */
#include "games/belote/rules/announcements.h"

#include <algorithm>

namespace velmora::belote {
namespace {

using Kind = Announcement::Kind;

/// Takes the fours of a kind out of `cards`.
std::vector<Announcement> takeFours(std::vector<Card>& cards) {
    std::vector<Announcement> fours;
    // Four sevens or four eights are not announcements, so they stay available for runs.
    for (Rank rank : {Rank::Ace, Rank::King, Rank::Queen, Rank::Jack, Rank::Ten, Rank::Nine}) {
        if (std::ranges::count(cards, rank, &Card::rank) != std::ssize(kSuits)) continue;
        fours.push_back({Kind::FourOfAKind, rank});
        std::erase_if(cards, [rank](Card card) { return card.rank == rank; });
    }
    return fours;
}

Card shifted(Card card, int steps) {
    return {card.suit, static_cast<Rank>(number(card.rank) + steps)};
}

std::vector<Announcement> findRuns(const std::vector<Card>& cards) {
    std::vector<Announcement> runs;
    for (Card top : cards) {
        // A run is counted only from its top card, so it is found once. From nine, ten, jack and
        // queen of a suit, only the queen gets past this line, and counting down gives a length of
        // 4.
        if (top.rank != Rank::Ace && holds(cards, shifted(top, 1))) continue;
        int length = 1;
        while (holds(cards, shifted(top, -length))) ++length;
        if (length < 3) continue;
        runs.push_back({length == 3 ? Kind::RunOfThree : length == 4 ? Kind::RunOfFour : Kind::RunOfFive, top.rank});
    }
    std::ranges::sort(runs, {}, &Announcement::code);
    return runs;
}

}  // namespace

// Each kind has its own band of codes, so a longer kind of run wins whatever its top: a run of
// three to the ace is 6, a run of four to the ten is 11.
int Announcement::code() const {
    switch (kind) {
        case Kind::RunOfThree: return 1 + number(rank) - number(Rank::Nine);
        case Kind::RunOfFour: return 11 + number(rank) - number(Rank::Ten);
        case Kind::RunOfFive: return 21 + number(rank) - number(Rank::Jack);
        case Kind::FourOfAKind: break;
    }
    // Fours rank as trumps do, from the queens up.
    const auto queens = std::ranges::find(kTrumpOrder, Rank::Queen);
    // Queens are 31, and four nines, four places further up the trump order, are 35.
    return 31 + static_cast<int>(std::ranges::find(kTrumpOrder, rank) - queens);
}

Announcements CheckTerci(std::span<const Card> cards) {
    std::vector<Card> rest(cards.begin(), cards.end());
    std::vector<Announcement> found = takeFours(rest);
    // A king used in a four is gone by now, so jack, queen and king of that suit no longer make a
    // run.
    for (Announcement run : findRuns(rest)) found.push_back(run);

    Announcements slots;
    // The checked access throws if more announcements are found than there are slots.
    for (std::size_t slot = 0; slot < found.size(); ++slot) slots.at(slot) = found[slot];
    return slots;
}

int PointTerci(Announcement announcement) {
    switch (announcement.kind) {
        case Kind::RunOfThree: return 20;
        case Kind::RunOfFour: return 50;
        case Kind::RunOfFive: return 100;
        case Kind::FourOfAKind: break;
    }
    if (announcement.rank == Rank::Jack) return 200;
    return announcement.rank == Rank::Nine ? 150 : 100;
}

bool CheckBelot(Card card, const Hand& hand, const Trick& trick, Contract contract) {
    if (!ranksAsTrumps(card.suit, contract) || (card.rank != Rank::Queen && card.rank != Rank::King)) return false;
    // In all trumps a card off the led suit is a discard and brings no belote. The test for an
    // empty trick comes first, because a lead has no first card to compare with.
    const bool discarded = contract == Contract::AllTrumps && !trick.empty() && trick.ParviPuska().suit != card.suit;
    // The other card must still be in the hand, so the pair counts when its first card is played
    // and not again with the second.
    return !discarded && holds(hand, {card.suit, card.rank == Rank::Queen ? Rank::King : Rank::Queen});
}

std::vector<AnnouncementLabel> labelsFor(const Announcements& declared) {
    const auto& [first, second] = declared;
    // Only the kinds are compared: runs of three to the ten and to the king share one label.
    // Otherwise a label keeps the index of its slot.
    if (first && second && first->kind == second->kind) return {{.place = 0, .kind = first->kind, .pair = true}};

    std::vector<AnnouncementLabel> labels;
    for (int place = 0; place < kAnnouncementSlots; ++place) {
        if (declared[place]) labels.push_back({.place = place, .kind = declared[place]->kind});
    }
    return labels;
}

}  // namespace velmora::belote
