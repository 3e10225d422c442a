#include "games/bridge/table/bridge.h"
#include "games/bridge/view/result_window.h"
#include "games/cards/partnership_words.h"
#include "games/table/translator.h"

namespace velmora::bridge {
namespace {

std::vector<int> ourFirst(PerSide<int> scores) {
    return {scores.us, scores.them};
}

}  // namespace

// From one deal to the next: the deal's result, the score window, and what the score then calls for

/// Scores the deal, and tells the result.
void Bridge::InitRezDlg() {
    countdown().restart();
    // The last chance for a user who has made no move that counts.
    const bool started = match_.type == Variant::Rubber ? match_.rubber_result != RubberSheet{} : match_.BroiIgri == 1;
    if (started) wire().reportMatchStart();

    scoreDeal();
    if (seats().watch) return;
    wire().reportTotals(ourFirst(match_.standing()));
    dialogs().tell(now_.GameResult, [this] { GameResultInfo(); });
}

void Bridge::scoreDeal() {
    enterPhase(Phase::ShowingResult);
    Names names;
    for (const Seat seat : seats().all()) names[seat] = seats().Name[seat].toStdString();
    now_.GameResult = QString::fromStdString(match_.score(deal().result(), names, translatorOf(lng())));
    ResultWindow::refresh(dialogs(), match_);
}

/// The deal's result has been seen.
void Bridge::GameResultInfo() {
    if (now_.Faza != Phase::ShowingResult) return;
    countdown().restart();
    ResultWindow::show(dialogs(), match_, [this] { closeResultWindow(); });
}

/// The rubber sheet or the board list has been seen.
void Bridge::closeResultWindow() {
    // The window may have outlived its deal.
    if (now_.Faza != Phase::ShowingResult) return;
    const auto winner = match_.winner();
    winner ? endMatch(*winner) : goOnToNextDeal();
}

void Bridge::goOnToNextDeal() {
    if (!seats().OP) return dealCards();
    enterPhase(Phase::AwaitingDeal);
    awaitNextDeal();
    countdown().restart(kLongTurn);
    clearQueues();
}

// From one match to the next

void Bridge::endMatch(Side winner) {
    const auto Thegameprofit = [this, won = winner == Side::Us, scores = ourFirst(match_.standing())] {
        recordMatch(partnershipSummary(lng(), seats(), scores), won);
        wire().reportResult(won, scores);
        askNewGame([this] { InitNewGame(); });
    };
    dialogs().tell(text("The game profit") + ' ' + partnershipName(lng(), seats(), winner), Thegameprofit);
}

void Bridge::InitNewGame() {
    if (now_.Faza != Phase::ShowingResult) return;
    // First of all, or a user who takes a seat now would be sent the old match's score.
    match_.InitNewGame();
    goOnToNextDeal();
    wire().reportTotals({0, 0});
    beginMatch();
    requestRatings();
}

/// The user has taken part in a match that is still at its beginning.
void Bridge::reportFirstMove() {
    const RubberSheet& sheet = match_.rubber_result;
    const bool beginning =
        match_.type == Variant::Rubber ? sheet.UnderResult.empty() || sheet.UpResult.empty() : match_.BroiIgri == 1;
    if (beginning) wire().reportMatchStart();
}

void Bridge::infoScoring() {
    enter("Bridge :: infoScoring", [this] {
        // The match learns its variant when the table starts, and a table host may ask for the sheet while he waits
        // for players: a duplicate table must not show him the rubber's.
        match_.type = variant();
        ResultWindow::show(dialogs(), match_);
    });
}

}  // namespace velmora::bridge
