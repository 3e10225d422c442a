#include "games/cards/common_score_window.h"
#include "games/sergeant_major/table/blato.h"
#include "games/sergeant_major/table/score_rows.h"
#include "games/sergeant_major/view/score_blato_window.h"
#include "games/table/translator.h"

namespace velmora::sergeant_major {

// From one deal to the next: the deal's results, then the running score

/// The deal has been played out.
void Blato::InitRezDlg() {
    // A watcher is sent the row by the host.
    if (seats().watch) return enterPhase(Phase::AwaitingNext);

    enterPhase(Phase::Results);
    auto& window = dialogs().open<ScoreBlatoWindow>(ScoreBlatoWindow::kId, seats(), deal().m_rez());
    window.func = dialogs().callback([this] { closeScoreBlatoWindow(); });
}

/// The deal's results have been seen: they enter the match.
void Blato::closeScoreBlatoWindow() {
    if (now_.Faza != Phase::Results || now_.counted) return;
    countdown().restart();
    countDeal();
    CommonScoreWindow::show(dialogs(), seats(), m_orez_, [this] { closeCommonScoreWindow(); });
}

void Blato::countDeal() {
    reportMatchStart();
    now_.counted = true;
    match_.countDeal(deal().m_rez());
    m_orez_.addDeal(rowOf(deal().m_rez()));
    wire().reportTotals(m_orez_.totals());
}

/// The running score has been seen.
void Blato::closeCommonScoreWindow() {
    if (now_.Faza != Phase::Results) return;
    match_.over() ? endMatch() : goOnToNextDeal();
}

void Blato::goOnToNextDeal() {
    if (!seats().OP) return InitGame(NewDeal::Counted);
    enterPhase(Phase::AwaitingNext);
    dropLeftovers();
    awaitNextDeal();
    m_orez_.tellWatchers(seats(), wire());
}

// From one match to the next

void Blato::endMatch() {
    const Results totals = resultsOf(m_orez_.totals());
    const bool won = wins(kOwnSeat, totals);
    now_.matchRecorded = true;
    recordMatch(QString::fromStdString(historyText(totals, names(), translatorOf(lng()))), won);
    m_orez_.countMatch(won);
    wire().reportResult(won, m_orez_.totals());

    dialogs().tell(QString::fromStdString(matchEndText(totals, names(), translatorOf(lng()))),
                   [this, deal = now_.number] {
                       if (now_.number != deal) return;
                       wire().reportTotals(rowOf({}));
                       askNewGame([this, deal] {
                           if (now_.number == deal) InitNewGame();
                       });
                   });
}

void Blato::InitNewGame() {
    clearMatch();
    beginMatch();
    requestRatings();
    goOnToNextDeal();
}

void Blato::clearMatch() {
    match_.InitNewGame();
    m_orez_.clear();
}

/// A new host may deal before this client has gone all the way from the last deal's results, since a seat that is
/// not ready counts as ready while he waits. That deal counts all the same, and a match that it ended is recorded and
/// starts over, as at the others. The server has settled the match by now, so it hears no result.
void Blato::catchUp() {
    if (!now_.counted) countDeal();
    // The host who dealt has told his watchers of that deal, so a watch state of this client's, as host later, holds
    // it.
    m_orez_.tellWatchers(seats(), wire());
    if (!match_.over()) return;
    if (!now_.matchRecorded) {
        const Results totals = resultsOf(m_orez_.totals());
        recordMatch(QString::fromStdString(historyText(totals, names(), translatorOf(lng()))), wins(kOwnSeat, totals));
        m_orez_.countMatch(wins(kOwnSeat, totals));
    }
    clearMatch();
    beginMatch();
}

/// The user has taken part in a match's first deal.
void Blato::reportMatchStart() {
    if (match_.brgame() == 1) wire().reportMatchStart();
}

void Blato::infoScoring() {
    enter("Blato :: infoScoring", [this] { CommonScoreWindow::show(dialogs(), seats(), m_orez_); });
}

Names Blato::names() const {
    Names names;
    for (const Seat seat : seats().all()) names[seat] = seats().Name[seat].toStdString();
    return names;
}

}  // namespace velmora::sergeant_major
