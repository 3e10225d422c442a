/*
 * Plays belote through the client's own windows and cards, and holds the state of the game against
 * the rules as it goes. act makes one move: it answers the window on top or, if there is none,
 * clicks a legal card. check compares the cards and the picture whenever there is a deal, and for
 * a seated player also the start of a deal, its score and the match. noted_ keeps how things stood
 * when the deal was first seen, and the later checks measure from it. tellTrick and tellResult
 * describe the play by the places at the table, not by this client's seats.
 */
#include "games/belote/player/belote_player.h"

#include <QCheckBox>

#include "games/belote/rules/card_codes.h"
#include "games/belote/rules/legal_cards.h"
#include "games/belote/view/announcement_belot_window.h"
#include "games/belote/view/layout.h"
#include "games/belote/view/naddavane_belot_window.h"
#include "games/belote/view/score_belot_window.h"
#include "games/belote/view/words.h"

namespace velmora::belote {

// Match, row and phase can be read at any time, but the second part needs a deal. The card number
// is the length of the play log, so it grows by one with each card.
QString BelotePlayer::position() const {
    const DealState& now = game().state();
    QString words = QString("match %1, row %2, phase %3")
                        .arg(matchesRecorded() + 1)
                        .arg(game().m_orez().orez().size())
                        .arg(static_cast<int>(now.Faza));
    if (now.deal) {
        words += QString(", starter %1, bidder %2, card %3, trick %4")
                     .arg(deal().KoiZapochva().number())
                     .arg(deal().auction().KoiObiaviava().number())
                     .arg(deal().kd().size())
                     .arg(deal().hand());
    }
    return words + ' ' + topWindow();
}

// Playing

void BelotePlayer::act() {
    const QString window = topWindow();
    if (window == NaddavaneBelotWindow::kId) {
        bid();
    } else if (window == AnnouncementBelotWindow::kId) {
        declare();
    } else if (window == ScoreBelotWindow::kId) {
        click(oneIn(10) ? "Details" : "OK");
    } else if (!window.isEmpty()) {
        // An open window is answered before any card is touched, so a card is clicked only when
        // nothing lies over the table.
        click("OK");
    } else if (game().awaited() == Awaited::OwnMove && !game().seats().watch) {
        // A watcher has no hand to play from, even when the seat it watches is to move.
        press(QRectF(CardsPos(anyOf(deal().legalPlaces())), kCardSize).center());
    }
}

// Mostly a pass, or every deal would be played in redoubled all trumps.
void BelotePlayer::bid() {
    std::vector<Bid> allowed;
    std::ranges::copy_if(kBids, std::back_inserter(allowed), [&](Bid bid) { return deal().auction().allows(bid); });
    const Bid bid = oneIn(4) ? anyOf(allowed) : Bid::Pass;
    // The button is found by its words, which depend on the language in use.
    client().user().click(*client().top(), Words(*client().app.languages.current()).bid(bid));
}

void BelotePlayer::declare() {
    // Each box is clicked one time in five, so announcements are sometimes changed from what the
    // window offered, and one window in five is cancelled altogether.
    for (const QCheckBox* box : client().top()->content()->findChildren<QCheckBox*>()) {
        if (oneIn(5)) client().user().click(*box);
    }
    click(oneIn(5) ? "Cancel" : "Ok");
}

// Checking

void BelotePlayer::check() {
    const DealState& now = game().state();
    if (!now.deal) return;
    checkCards();
    checkPicture();
    if (deal().trick().complete()) tellTrick();
    // A watcher scores nothing, and may have missed how the deal began.
    if (game().seats().watch) return;

    // A deal is recognised by its codes. It must be noted before the score is looked at, since the
    // lines below write into noted_.
    if (!noted_ || noted_->codes != now.codes) checkNewDeal();
    // The score stays in the state after it is first seen, so the exchange lets these checks run
    // once for each deal.
    if (now.m_rez && !std::exchange(noted_->scored, true)) {
        // This is kept for checkMatch and for the next deal, which uses it to tell whether the
        // match should have been recorded.
        noted_->decidesMatch = decidesMatch(*now.m_rez);
        checkTricks();
        checkDeclarations(*now.m_rez);
        checkMatchPoints(*now.m_rez);
        tellResult(*now.m_rez);
    }
    checkMatch();
}

void BelotePlayer::checkNewDeal() {
    const std::size_t rows = game().m_orez().orez().size();
    expect(deckFromCodes(game().state().codes).has_value(), "a deal is the 32 cards");
    if (noted_) {
        expect(deal().KoiZapochva() == nextSeat(noted_->starter), "the start moves on by one seat");
        // The flag counts as 0 or 1, so a match recorded twice fails here as surely as one that
        // was left out.
        expect(matchesRecorded() == noted_->matches + noted_->decidesMatch, "a decided match is recorded, once");
        // After a decided match the table starts again from no rows. Otherwise a scored deal turns
        // 4 rows into 5, and one without a score, because all passed, leaves them at 4.
        expect(rows == (noted_->decidesMatch ? 0 : noted_->rows + noted_->scored), "a played deal adds one row");
    }
    expect(rows > 0 || game().Visiashti() == 0, "a match begins without hanging points");
    // This has to come last, as the checks above compare with the deal before.
    noted_ = {game().state().codes, deal().KoiZapochva(), game().Visiashti(), rows, matchesRecorded()};
}

void BelotePlayer::checkCards() {
    const Phase phase = game().state().Faza;
    const auto dealt = std::ranges::count_if(std::views::iota(1, kDeckSize + 1),
                                             [&](int slot) { return isDealt(game().places(), slot); });
    if (phase == Phase::Bidding) expect(dealt == 20, "the bidding is on five cards each");
    if (phase != Phase::Play) return;

    expect(dealt == kDeckSize, "the play is with all the cards");
    // The cards in the log and those in the hands must add up to 32, so a card that stays in the
    // hand after it is played, or gets lost on the way, is noticed.
    std::size_t cards = deal().kd().size();
    for (const Hand& hand : deal().hands()) {
        cards += hand.size();
        expect(std::ranges::is_sorted(hand, {}, [&](Card card) { return contractCode(card, deal().contract()); }),
               "a hand is in the order of its contract");
    }
    expect(cards == kDeckSize || game().seats().watch, "every card is held or played");
}

void BelotePlayer::checkPicture() {
    for (const Seat seat : allSeats(kPlayers)) {
        int slot = handSlot(seat, 0);
        for (const Card card : deal().cardsOf(seat)) {
            const CardItem* item = game().cardLayer().shown(card);
            // handSlot counts from 0 and isDealt from 1, so the slot moves on before it is used.
            // The step must stay to the left of the seat test, or it would be skipped whenever
            // that test failed first. A card of the user's that is not dealt yet is expected face
            // down.
            const bool usersOwn = isDealt(game().places(), ++slot) && seat == kOwnSeat;
            expect(item && item->facing() == faceUpIf(usersOwn), "the user sees the faces of his own cards only");
        }
    }
    for (const Card card : deal().trick().cards) {
        const CardItem* item = game().cardLayer().shown(card);
        expect(item && item->facing() == Facing::Up, "the trick lies face up");
    }
}

/// Plays the trick log through again, from the cards as they were dealt.
void BelotePlayer::checkTricks() {
    const Contract contract = deal().contract();
    // The hands come from the codes noted at the start and not from the deal as it stands, whose
    // hands have been played out.
    Hands hands = Deal(deckFromCodes(noted_->codes).value(), noted_->starter).hands();
    for (Hand& hand : hands) SortCards(hand, contract);

    Trick trick{noted_->starter};
    std::vector<Seat> takers;
    for (const Card card : deal().kd()) {
        Hand& hand = hands[trick.KoiENaRed()];
        // A card is judged while it is still in the hand and before it joins the trick. The order
        // matters, because what is legal depends on both.
        expect(holds(legalCards(hand, trick, contract), card), "every card is its seat's own, and legal");
        std::erase(hand, card);
        trick.cards.push_back(card);
        // The holder of the full trick is stored as its taker and leads the new, empty trick.
        if (trick.complete()) trick = {takers.emplace_back(trick.holder(contract))};
    }
    expect(takers.size() == kTricks && takers == deal().vz(), "each of the eight takers leads the next trick");

    const auto [us, them] = deal().takings().cardPoints;
    // In no trumps the cards make 120 and the last trick 10, and the sum is doubled to 260.
    const int all = contract == Contract::NoTrumps ? 260 : contract == Contract::AllTrumps ? 258 : 162;
    expect(us + them == all, "the sides share all the card points");
    expect(std::ranges::count_if(allSeats(kPlayers), [&](Seat s) { return deal().auction().Pkazal(s, contract); }) == 1,
           "one seat has named the contract");
}

void BelotePlayer::checkDeclarations(const DealScore& score) {
    const Contract contract = deal().contract();
    const int mostBelotes = contract == Contract::NoTrumps ? 0 : contract == Contract::AllTrumps ? 4 : 1;
    int belotes = 0;
    int points = 0;
    PerSide<bool> runs;
    PerSide<bool> fours;
    for (const Seat seat : allSeats(kPlayers)) {
        belotes += score.belotes[seat];
        for (int slot = 0; slot < kAnnouncementSlots; ++slot) {
            const auto& announcement = score.declared[seat][slot];
            expect(!announcement || contract != Contract::NoTrumps, "no trumps has no announcements");
            // An announcement that was made but does not count is left out of the points and of
            // the question which side scored.
            if (!announcement || !score.dis[seat][slot]) continue;
            points += PointTerci(*announcement);
            (announcement->isRun() ? runs : fours)[sideOf(seat)] = true;
        }
    }
    expect(belotes <= mostBelotes, "there is a belote for each suit of trumps at most");
    // One side may score its runs while the other scores its fours, so the two are tested apart.
    expect(!(runs.us && runs.them) && !(fours.us && fours.them), "runs count for one side, and so do fours");

    const auto [us, them] = deal().takings().cardPoints;
    // With 162 for the cards, one belote and 50 for announcements, the two sides must have 232
    // between them; a capot would add 90.
    expect(score.m_rez.us + score.m_rez.them == us + them + 20 * belotes + points + (score.capot ? 90 : 0),
           "the deal points are those of cards, belotes, announcements and capot");
}

void BelotePlayer::checkMatchPoints(const DealScore& score) {
    const StandingBid bid = deal().auction().standing().value();
    const auto [us, them] = deal().takings().cardPoints;
    // The worth is in match points, with one more for each ten deal points beyond the cards. Deal
    // points of 232 on 162 add 7 to the 16 of a suit contract and make 23.
    const int worth = (trumpSuit(bid.contract) ? 16 : 26) + (score.m_rez.us + score.m_rez.them - us - them) / 10;
    const int stake = static_cast<int>(bid.stake);
    const int awarded = score.m_crez.us + score.m_crez.them;

    if (score.drawn) {
        // Rounded up: a worth of 23 without doubling gives the defenders 12 and adds 12 to the
        // hanging points noted at the start of the deal.
        const int half = (stake * worth + 1) / 2;
        expect(!score.capot && score.m_crez[sideOf(bid.lastCaller)] == 0 && awarded == half &&
                   game().Visiashti() == noted_->hanging + half,
               "a drawn deal pays half to the defenders, and the other half hangs");
    } else {
        // A capot is paid at its plain worth whatever the stake. The hanging points go out with
        // this deal, so none may be left.
        expect(awarded == (score.capot ? 1 : stake) * worth + noted_->hanging && game().Visiashti() == 0,
               "a decided deal pays its worth and the hanging points");
        expect(stake == 1 || score.m_crez.us == 0 || score.m_crez.them == 0, "a doubled deal pays one side");
    }
}

void BelotePlayer::checkMatch() {
    const auto& rows = game().m_orez().orez();
    const auto& score = game().state().m_rez;
    // The score can be there before its row is in the table, and then there is nothing to compare
    // yet.
    if (!score || rows.size() != noted_->rows + 1) return;

    expect(rows.back() == MatchTable::Row{score->m_crez.us, score->m_crez.them}, "the newest row is the deal's");
    expect(noted_->decidesMatch || matchesRecorded() == noted_->matches, "a match ends only when it is decided");
}

// Known when the deal is scored: the next deal may come before this client has entered it into the match.
bool BelotePlayer::decidesMatch(const DealScore& score) const {
    MatchTable::Row totals = game().m_orez().totals();
    // The deal is added only while its row is missing, or it would be counted twice.
    if (game().m_orez().orez().size() == noted_->rows) {
        totals[0] += score.m_crez.us;
        totals[1] += score.m_crez.them;
    }
    // A side at 145 that wins 16 has 161 and ends the match if the other has 120. Equal totals
    // play on, and so does a match whose last deal was a capot.
    return std::ranges::max(totals) >= 151 && totals[0] != totals[1] && !score.capot;
}

void BelotePlayer::tellTrick() {
    const auto codesOf = [](const auto& cards) {
        std::vector<int> codes;
        std::ranges::transform(cards, std::back_inserter(codes), naturalCode);
        return joinScores(codes, " ");
    };
    QString view = "the trick " + codesOf(deal().trick().cards);
    // Going by places at the table gives the hands in the same order for every client, though each
    // numbers the seats from its own.
    for (const Seat place : allSeats(kPlayers)) view += " / " + codesOf(deal().cardsOf(seatAt(place)));
    sight(view);
}

/// A deal is known by the cards that the table's first place was dealt.
void BelotePlayer::tellResult(const DealScore& score) {
    const Seat first = seatAt(Seat(1));
    // The noted codes are used because the hands are empty by now; handSlot gives the place of the
    // seat's first card among them.
    const auto dealt = std::span(noted_->codes).subspan(handSlot(first, 0), kHandSize);
    const Side side = sideOf(first);
    const MatchTable::Row before = game().m_orez().totals();
    const PerSide<int> totals{before[0], before[1]};

    // The side of the table's first place comes first in both pairs, since us and them change
    // meaning from one client to another.
    std::vector<int> result{score.m_crez[side], score.m_crez[other(side)], totals[side], totals[other(side)],
                            game().Visiashti()};
    std::ranges::transform(deal().kd(), std::back_inserter(result), naturalCode);
    witness("the deal " + joinScores({dealt.begin(), dealt.end()}, " "), joinScores(result, " "));
}

}  // namespace velmora::belote
