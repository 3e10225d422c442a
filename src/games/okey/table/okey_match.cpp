#include "games/okey/table/okey.h"
#include "games/okey/view/score_okey_window.h"
#include "games/table/translator.h"

namespace velmora::okey {
namespace {

/// A match counts as just begun while no seat has lost more than a show costs.
constexpr int kPointsAtOutset = kStartingPoints - 1;

std::vector<int> pointsOf(const Match& match) {
    return {match.Points().begin(), match.Points().end()};
}

PerPlayer<std::string> namesAt(const TableState& seats) {
    PerPlayer<std::string> names;
    for (const Seat seat : allSeats(kPlayers)) names[seat] = seats.Name[seat].toStdString();
    return names;
}

}  // namespace

// From one deal to the next. The others do not always wait for this client's boxes, so each box is handed the result
// that it tells and the number of its deal.

void OKEY::endIfExhausted() {
    if (now_.Faza == Phase::Playing && deal().endIfExhausted()) InitRezDlg();
}

/// Scores the deal that has just ended.
void OKEY::InitRezDlg() {
    now_.Faza = Phase::Ended;
    now_.scored = true;
    now_.drag.reset();
    countdown().restart(kFirstRoundTime);
    reportMatchStart();
    match_.scoreDeal(deal());
    match_.recordDeal();

    const Ending& ending = deal().ending().value();
    const std::string_view key = resultKey(ending.m_Way, deal().closedWithOkey(), doerAt(ending.FPlayer));
    dialogs().tell(textAbout(ending.FPlayer, key),
                   [this, result = match_, dealNumber = now_.number] { finishGame(result, dealNumber); });
}

/// The deal's result has been seen.
void OKEY::finishGame(const Match& result, int dealNumber) {
    reportPoints(result);
    result.over() ? endMatch(result, dealNumber) : goOnToNextDeal(dealNumber);
}

void OKEY::goOnToNextDeal(int dealNumber) {
    if (now_.number != dealNumber || seats().watch) return;
    now_.Faza = Phase::AwaitingDeal;
    wire().reportReady();
}

// From one match to the next

void OKEY::endMatch(const Match& result, int dealNumber) {
    const Translate translate = translatorOf(lng());
    if (!seats().watch) {
        const int place = result.GetPlayerPosition(kOwnSeat);
        recordMatch(QString::fromStdString(historyText(result, namesAt(seats()), translate)), place == 1);
        wire().reportResult(place, pointsOf(result));
    }
    dialogs().tell(QString::fromStdString(GetWinners(result, namesAt(seats()), translate)),
                   [this, dealNumber] { WinnerMessage(dealNumber); });
}

/// The winners have been seen.
void OKEY::WinnerMessage(int dealNumber) {
    if (seats().watch) return startOverIfMatchEnded();
    reportPoints(Match());
    askNewGame([this, dealNumber] { InitNewGame(dealNumber); });
}

void OKEY::InitNewGame(int dealNumber) {
    if (!seats().OP) return InitGame();
    if (now_.number == dealNumber) startOverIfMatchEnded();
    requestRatings();
    goOnToNextDeal(dealNumber);
}

/// Also called at every deal, for those who came too late for the end of the match or are still reading about it.
void OKEY::startOverIfMatchEnded() {
    if (!match_.over()) return;
    match_ = Match();
    beginMatch();
}

// Telling

void OKEY::reportMatchStart() {
    if (std::ranges::min(match_.Points().values) >= kPointsAtOutset) wire().reportMatchStart();
}

void OKEY::reportPoints(const Match& match) {
    wire().reportTotals(pointsOf(match));
}

void OKEY::infoScoring() {
    enter("OKEY :: infoScoring", [this] { dialogs().open<ScoreOKEYWindow>(ScoreOKEYWindow::kId, seats(), match_); });
}

Doer OKEY::doerAt(Seat seat) const {
    return seat == kOwnSeat && !seats().watch ? Doer::User : Doer::Another;
}

QString OKEY::textAbout(Seat seat, std::string_view key) const {
    return text(QString::fromUtf8(key)).replace("(username)", seats().Name[seat]);
}

}  // namespace velmora::okey
