/*
 * Scores a finished deal and carries the table on to the next deal or match. InitRezDlg() adds the
 * game points and opens the score window; closing it leads through closeScoreWindow() to
 * goOnToNextDeal() or endMatch(). For a player, the totals of a finished match stay in m_orez_
 * until nextDeal() clears them through InitNewGame().
 */
#include "games/cards/details_santase_window.h"
#include "games/santase/table/santase.h"
#include "games/santase/view/score_santase_window.h"

namespace velmora::santase {

Score Santase::score() const {
    // The deal points drop to zero once the match has ended, although the deal itself is still
    // held.
    return {now_.deal && !now_.matchEnded ? position().m_rez : PerPlayer<int>{}, m_orez_};
}

// From one deal to the next

/// Ends the deal and scores it.
void Santase::InitRezDlg() {
    now_.endgame = true;
    // Must come before the gains are added, since it reports a start only while both totals are
    // zero.
    reportMatchStart();
    const PerPlayer<int> gains = gamePoints(position());
    for (const Seat seat : seats().all()) m_orez_[seat] += gains[seat];
    traceDeal("the deal is over; " + pointsText(position().m_rez) + "; game points " + pointsText(m_orez_));

    if (seats().watch) {
        // A watcher gets no score window to close, so a finished match is wiped here, and
        // nextDeal() then finds no match over.
        if (matchOver(m_orez_)) m_orez_ = {};
        return;
    }
    seats().PG[kOwnSeat] = false;
    countdown().restart();
    wire().reportTotals(totals());
    now_.open_rez_dlg = true;
    scoreWindow();
}

void Santase::infoScoring() {
    enter("Santase :: infoScoring",
          [this] { scoreWindow().activeDetails(std::ranges::max(score().m_rez) >= kWinningPoints); });
}

/// Opens it, unless it is open: it then stays as it is.
ScoreSantaseWindow& Santase::scoreWindow() {
    if (auto* window = dialogs().find<ScoreSantaseWindow>(ScoreSantaseWindow::kId)) return *window;
    auto& window = dialogs().open<ScoreSantaseWindow>(ScoreSantaseWindow::kId, seats(), score(),
                                                      dialogs().callback([this] { showDetails(); }));
    window.func = dialogs().callback([this] { closeScoreWindow(); });
    return window;
}

void Santase::showDetails() {
    const TrickLog log = now_.deal ? TrickLog{deal().kd(), deal().vz()} : TrickLog{};
    dialogs().open<DetailsSantaseWindow>(DetailsSantaseWindow::kId, seats(), log, cardLayer().cardSet().faces);
}

void Santase::closeScoreWindow() {
    // InitRezDlg() sets the flag and it is used up here, so closing a window that infoScoring()
    // opened in mid-deal does not move the game on.
    if (!std::exchange(now_.open_rez_dlg, false)) return;
    matchOver(m_orez_) ? endMatch() : goOnToNextDeal();
}

void Santase::goOnToNextDeal() {
    if (!seats().OP) return nextDeal();
    awaitNextDeal();
    if (seats().Server) dropQueuedMoves("Santase Server - ima saobshtenie v bufera sled kraia na igrata");
    clearQueues();
    seats().PG[kOwnSeat] = true;
    countdown().restart();
}

// From one match to the next

void Santase::endMatch() {
    const bool won = m_orez_[kOwnSeat] > m_orez_[kOtherSeat];
    recordMatch(QStringList{seats().Name[kOwnSeat], text("against"), seats().Name[kOtherSeat], text("scoring"), ":",
                            joinScores(totals(), " - ")}
                    .join(u' '),
                won);
    wire().reportResult(won, totals());
    now_.matchEnded = true;

    dialogs().tell(text("The game profit2") + ' ' + seats().Name[won ? kOwnSeat : kOtherSeat],
                   [this] { askNewGame([this] { playAgain(); }); });
}

void Santase::playAgain() {
    // m_orez_ still holds the finished match at this point, so the zeros are passed outright.
    if (seats().Server) wire().reportTotals({0, 0});
    goOnToNextDeal();
}

void Santase::InitNewGame() {
    m_orez_ = {};
    beginMatch();
    InitGame();
}

/// The user has taken part in a match in which nothing is scored yet.
void Santase::reportMatchStart() {
    if (m_orez_ == PerPlayer<int>{}) wire().reportMatchStart();
}

}  // namespace velmora::santase
