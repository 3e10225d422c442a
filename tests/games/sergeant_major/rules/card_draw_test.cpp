/*
 * Checks the draws made before play, in which a taker gives its lowest card of a suit for another
 * seat's highest. Small hands written as text go through a single trade, a whole round of draws,
 * the limits on what may be asked, the form that collects requests and the alert text. The
 * expected hands keep each traded card in the slot of the one it replaced.
 */
#include <gmock/gmock.h>

#include "games/sergeant_major/rules/draw_form.h"
#include "games/sergeant_major/rules/wording.h"

namespace velmora::sergeant_major {
namespace {

using enum Suit;
using testing::ElementsAre;

constexpr Seat k1{1}, k2{2}, k3{3};

Hands handsOf(const char* first, const char* second, const char* third) {
    return {{parseCards(first), parseCards(second), parseCards(third)}};
}

SureCard sure(const char* card, Seat holder) {
    return {parseCard(card).value(), holder};
}

TEST(SergeantMajorDraw, TradesTheLowestForTheHighestInPlaceAndOnlyForAGain) {
    Hands hands = handsOf("9C 2C KD 5H", "3D 4C AC 2S", "");
    EXPECT_THAT(ChangeCards(hands, k1, k2, Clubs), ElementsAre(sure("AC", k1), sure("2C", k2)));
    const Hands traded = handsOf("9C AC KD 5H", "3D 4C 2C 2S", "");
    EXPECT_EQ(hands, traded);
    // Nothing is left to gain: the lowest club is now the 9 against a 4, the king of diamonds
    // faces a 3, and in hearts and spades one side has no card.
    for (Suit suit : kSuits) EXPECT_TRUE(ChangeCards(hands, k1, k2, suit).empty());
    EXPECT_EQ(hands, traded);
}

TEST(SergeantMajorDraw, TakersAlternateFromTheDeclarerOn) {
    Hands hands = handsOf("AC KC QC", "2C 3C", "4C 5C");
    PerPlayer<DrawRequests> requests;
    requests[k2][Clubs][k1] = 1;
    requests[k3][Clubs][k1] = 2;
    // One draw per turn: seat 3 takes the ace for its 4, seat 2 the king for its 2, then seat 3
    // the queen for its 5.
    makeDraws(hands, requests, k3);
    EXPECT_EQ(hands, handsOf("4C 2C 5C", "KC 3C", "AC QC"));
}

TEST(SergeantMajorDraw, TheDeclarerIsDrawnFromLast) {
    Hands hands = handsOf("2C", "AC", "KC");
    PerPlayer<DrawRequests> requests;
    requests[k1][Clubs] = {{0, 1, 1}};
    // The order decides who keeps what. Drawing from seat 2 first would bring the ace at once and
    // leave no gain in seat 3's king.
    EXPECT_THAT(makeDraws(hands, requests, k2),
                ElementsAre(sure("KC", k1), sure("2C", k3), sure("AC", k1), sure("KC", k2)));
    EXPECT_EQ(hands, handsOf("AC", "KC", "2C"));
}

TEST(SergeantMajorDraw, RemembersSevenDrawsOfASuitAndStillMakesTheRest) {
    Hands hands = handsOf("2C 3C 4C 5C", "6C 7C 8C 9C", "TC JC QC KC");
    PerPlayer<DrawRequests> requests;
    requests[k1][Clubs] = {{0, 4, 4}};
    // If seat 2 is drawn from first, 2 to 5 become 9 to 6 and then king to ten, eight gains in
    // all. The list stops at seven draws of two cards each.
    EXPECT_EQ(makeDraws(hands, requests, k1).size(), 14U);
    EXPECT_EQ(cardsOfSuit(hands[k1], Clubs), parseCards("KC QC JC TC"));
}

TEST(SergeantMajorDraw, GrantsNothingBeyondTheRules) {
    const Hand hand = parseCards("2C 2D 3D 4D 5D 2H 3H 2S");
    DrawRequests greedy;
    greedy.values.fill({{9, 9, 9}});

    DrawRequests granted;
    granted[Diamonds] = {{0, 1, 2}};
    // Clubs are trumps, so the surplus of 3 goes to diamonds, and the deficits cap it at 1 from
    // seat 2 and 2 from seat 3.
    EXPECT_EQ(grantedRequests(greedy, k1, hand, {k1, Clubs, {{3, -1, -2}}}), granted) << "trumps, deficits";

    granted = {};
    granted[Clubs][k3] = granted[Diamonds][k3] = 1;
    // One club in hand allows one draw there, which leaves one of the surplus of 2 for diamonds.
    // Seat 2 is itself ahead and gives nothing.
    EXPECT_EQ(grantedRequests(greedy, k1, hand, {k1, Spades, {{2, 3, -5}}}), granted) << "length, surplus, non-victim";
    EXPECT_EQ(grantedRequests(greedy, k1, hand, {k1, Spades, {{0, 3, -3}}}), DrawRequests{}) << "not a taker";
}

TEST(SergeantMajorDrawForm, OffersAndCompletesRowsWithinTheLimits) {
    using Row = DrawForm::Row;
    DrawForm form(parseCards("2C 2D 3D 4D 2S"), {k1, Spades, {{3, -1, -2}}});
    EXPECT_FALSE(form.offers(0, Spades));
    EXPECT_FALSE(form.offers(0, Hearts));
    EXPECT_FALSE(form.offers(3, Clubs));
    EXPECT_FALSE(form.offers(3, k2));

    form.choose(2, Clubs);
    EXPECT_EQ(form.row(2), (Row{Clubs, k2}));
    // A row still offers its own choice, though it has used up the only club and seat 2's single
    // draw; for row 0 both are gone.
    EXPECT_TRUE(form.offers(2, Clubs) && form.offers(2, k2));
    form.choose(0, Clubs);
    form.choose(0, k2);
    EXPECT_EQ(form.row(0), Row{});

    form.choose(0, k3);
    form.choose(1, Diamonds);
    // The missing half is filled in with what remains: diamonds for the suit, seat 3 for the
    // victim.
    EXPECT_EQ(form.row(0), (Row{Diamonds, k3}));
    EXPECT_EQ(form.row(1), (Row{Diamonds, k3}));
    EXPECT_EQ(form.balance(k3), 0);

    form.choose(2, Diamonds);
    DrawRequests expected;
    expected[Diamonds] = {{0, 1, 2}};
    EXPECT_EQ(form.requests(), expected);
    // Row 2 has moved from clubs to diamonds, which frees the club again.
    EXPECT_TRUE(form.offers(0, Clubs));
}

TEST(SergeantMajorDraw, TheAlertNamesOnlyWhatIsDrawnFromTheUser) {
    const auto alert = [](const PerPlayer<DrawRequests>& requests) {
        return GetCardsAlert(requests, {{"Ann", "Bob", "Cy"}}, [](std::string_view key) { return std::string(key); });
    };
    PerPlayer<DrawRequests> requests;
    requests[k3][Clubs][k2] = 1;
    EXPECT_EQ(alert(requests), "");
    requests[k3][Hearts][k1] = 1;
    requests[k3][Spades][k1] = 2;
    // Seat 2 has an empty line of its own, hence the leading line break.
    EXPECT_EQ(alert(requests), "\nCy draw from you:1 Heart  2 Spades  ");
    requests[k2][Clubs][k1] = 3;
    EXPECT_EQ(alert(requests), "Bob draw from you:3 Clubs  \nCy draw from you:1 Heart  2 Spades  ");
}

}  // namespace
}  // namespace velmora::sergeant_major
