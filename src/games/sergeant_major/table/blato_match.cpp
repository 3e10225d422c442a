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
    if (now_.Faza != Phase::Results) return;
    countdown().restart();
    reportMatchStart();

    now_.counted = true;
    match_.countDeal(deal().m_rez());
    m_orez_.addDeal(rowOf(deal().m_rez()));
    wire().reportTotals(m_orez_.totals());
    CommonScoreWindow::show(dialogs(), seats(), m_orez_, [this] { closeCommonScoreWindow(); });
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
    recordMatch(QString::fromStdString(historyText(totals, names(), translatorOf(lng()))), won);
    m_orez_.countMatch(won);
    wire().reportResult(won, m_orez_.totals());

    dialogs().tell(QString::fromStdString(matchEndText(totals, names(), translatorOf(lng()))), [this] {
        wire().reportTotals(rowOf({}));
        askNewGame([this] { InitNewGame(); });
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
