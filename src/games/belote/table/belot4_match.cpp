#include "games/belote/rules/match_end.h"
#include "games/belote/table/belot4.h"
#include "games/belote/view/score_belot_window.h"
#include "games/cards/common_score_window.h"
#include "games/cards/details_santase_window.h"
#include "games/cards/partnership_words.h"

namespace velmora::belote {

// From one deal to the next: the deal's score, the running score, and what the totals then call for

/// Scores the deal that was just played out.
void Belot4::InitRezDlg() {
    // A watcher may have missed some of it, and is sent the result by the host.
    if (seats().watch) return enterPhase(Phase::AwaitingNext);
    if (seats().OP) enterPhase(Phase::Results);

    const DealScore& score = now_.m_rez.emplace(deal().score(Visiashti_));
    Visiashti_ = score.Visiashti;
    computers_.noteScore(score);

    auto& window = dialogs().open<ScoreBelotWindow>(ScoreBelotWindow::kId, seats(), score,
                                                    dialogs().callback([this] { showDetails(); }));
    window.func = dialogs().callback([this] { closeMRezDlg(); });
}

void Belot4::showDetails() {
    const TrickLog log = now_.deal ? TrickLog{deal().kd(), deal().vz()} : TrickLog{};
    dialogs().open<DetailsSantaseWindow>(DetailsSantaseWindow::kId, seats(), log, cardLayer().cardSet().faces);
}

/// The deal's score has been seen: it enters the match.
void Belot4::closeMRezDlg() {
    if (!now_.m_rez || now_.entered) return;
    countdown().restart();
    enterDeal();
    CommonScoreWindow::show(dialogs(), seats(), m_orez_, [this] { closeCommonScoreWindow(); });
}

void Belot4::enterDeal() {
    now_.entered = true;
    reportMatchStart();
    m_orez_.addDeal({now_.m_rez->m_crez.us, now_.m_rez->m_crez.them});
    wire().reportTotals(m_orez_.totals());
}

/// The running score has been seen.
void Belot4::closeCommonScoreWindow() {
    if (!now_.m_rez) return;
    const auto oneMoreDeal = [this](const QString& why) {
        dialogs().tell(text(why), [this, deal = now_.number] {
            if (now_.number == deal) goOnToNextDeal();
        });
    };
    switch (matchState(totals(), now_.m_rez->capot)) {
        case MatchState::Open: return goOnToNextDeal();
        case MatchState::ProlongedByCapot: return oneMoreDeal("You can't end the game with capot.");
        case MatchState::ProlongedByTie: return oneMoreDeal("The score is even. There will be one more deal.");
        case MatchState::Won: return endMatch(true);
        case MatchState::Lost: return endMatch(false);
    }
}

/// Online, nobody keeps the others waiting: each of the two score windows stays for one countdown.
void Belot4::closeResultWindow() {
    if (dialogs().find(ScoreBelotWindow::kId)) {
        dialogs().remove(DetailsSantaseWindow::kId);
        dialogs().remove(ScoreBelotWindow::kId);
    } else if (dialogs().removeAwaited(CommonScoreWindow::kId)) {
        countdown().restart();
    }
}

void Belot4::goOnToNextDeal() {
    if (!seats().OP) return InitGame4();
    enterPhase(Phase::AwaitingNext);
    dropLeftovers();
    awaitNextDeal();
    m_orez_.tellWatchers(seats(), wire());
}

// From one match to the next

void Belot4::endMatch(bool won) {
    now_.matchRecorded = true;
    recordMatch(partnershipSummary(lng(), seats(), m_orez_.totals()), won);
    m_orez_.countMatch(won);
    wire().reportResult(won, m_orez_.totals());

    dialogs().tell(text("The game profit") + ' ' + partnershipName(lng(), seats(), won ? Side::Us : Side::Them),
                   [this, deal = now_.number] {
                       if (now_.number != deal) return;
                       wire().reportTotals({0, 0});
                       askNewGame([this, deal] {
                           if (now_.number == deal) InitNewGame();
                       });
                   });
}

void Belot4::InitNewGame() {
    startMatchOver();
    requestRatings();
    goOnToNextDeal();
}

void Belot4::startMatchOver() {
    m_orez_.clear();
    Visiashti_ = 0;
    beginMatch();
}

/// A new host may deal before this client has gone all the way from the last deal's score, since a seat that is not
/// ready counts as ready while he waits. That deal enters the match all the same, and a match that it decided is
/// recorded and starts over, as at the others. The server has settled the match by now, so it hears no result.
void Belot4::catchUp() {
    if (!now_.entered) enterDeal();
    // The host who dealt has told his watchers of that deal, so a watch state of this client's, as host later, holds
    // it.
    m_orez_.tellWatchers(seats(), wire());
    const MatchState state = matchState(totals(), now_.m_rez->capot);
    if (state != MatchState::Won && state != MatchState::Lost) return;
    if (!now_.matchRecorded) {
        recordMatch(partnershipSummary(lng(), seats(), m_orez_.totals()), state == MatchState::Won);
        m_orez_.countMatch(state == MatchState::Won);
    }
    startMatchOver();
}

/// The user has taken part in a match in which nothing is scored yet.
void Belot4::reportMatchStart() {
    if (totals() == PerSide<int>{}) wire().reportMatchStart();
}

void Belot4::infoScoring() {
    enter("Belot4 :: infoScoring", [this] { CommonScoreWindow::show(dialogs(), seats(), m_orez_); });
}

PerSide<int> Belot4::totals() const {
    const MatchTable::Row totals = m_orez_.totals();
    return {totals.at(0), totals.at(1)};
}

}  // namespace velmora::belote
