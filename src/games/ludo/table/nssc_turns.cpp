#include "games/ludo/computer/computer_player.h"
#include "games/ludo/rules/pawn_points.h"
#include "games/ludo/table/nssc.h"

namespace velmora::ludo {
namespace {

void traceCaptures(const Moved& moved, Seat mover) {
    const int kind = 2 * mover.number() - (moved.from.area == Area::Yard ? 1 : 0);
    for (const auto [seat, pawn] : moved.captured) {
        const Point yard = pointOf(Place::yard(), seat, pawn);
        traceOut(QString("БЛЪСКАНЕ %1: seat %2, pawn %3, to %4, %5")
                     .arg(kind)
                     .arg(seat.number())
                     .arg(number(pawn))
                     .arg(yard.x)
                     .arg(yard.y));
    }
}

QString areaName(Area area) {
    switch (area) {
        case Area::Yard: return "yard";
        case Area::Track: return "track";
        case Area::Lane: return "lane";
        case Area::Finish: return "finish";
    }
    return {};
}

void traceMove(const Moved& moved, Seat mover, Pawn pawn) {
    const Point to = pointOf(moved.to, mover, pawn);
    traceOut(QString("ХОД: seat %1, pawn %2, to %3 %4 at %5, %6")
                 .arg(mover.number())
                 .arg(number(pawn))
                 .arg(areaName(moved.to.area))
                 .arg(moved.to.index)
                 .arg(to.x)
                 .arg(to.y));
}

}  // namespace

void NSSC::onTimer3() {
    endDragOutsidePlayArea();
    if (Faza_ != Phase::Playing || seats().watch) return;

    if (game_.dropUnplayableThrow()) offerDie();
    if (ownTurn()) playForUser();
    playForComputers();
}

void NSSC::playForUser() {
    if (playOnTimeout([this] { userThrows() ? throwHere() : PlayRnd(); })) return;
    if (automatic_td_ && userThrows()) throwHere();
}

/// The move comes first, so that a computer's throw lies on the table for one tick before it is played.
void NSSC::playForComputers() {
    const auto computersTurn = [this] { return Faza_ == Phase::Playing && seats().computerPlays(game_.KoiENaRed()); };
    if (computersTurn() && game_.CanPlay(game_.KoiENaRed())) ChangePlaces(Intelect(game_).value(), game_.KoiENaRed());
    if (computersTurn() && !game_.turn().zar) throwHere();
}

/// The user's move when his time is up. A pawn that he holds over its target is put down there.
void NSSC::PlayRnd() {
    onRelease(pointer_);
    if (userMoves()) ChangePlaces(game_.PlayRnd().value(), kOwnSeat);
}

/// Throws for the seat on turn, which this client plays.
void NSSC::throwHere() {
    const int value = services().random.RandNumber(kDieFaces);
    if (!ThrowDice(value)) return;

    const bool own = game_.KoiENaRed() == kOwnSeat;
    if (!own || seats().hasAudience()) wire().Send("$o", value);
    if (own) wire().reportMatchStart();
}

/// Every throw, whoever made it. False if none is due.
bool NSSC::ThrowDice(int value) {
    const Seat thrower = game_.KoiENaRed();
    if (!game_.ThrowDice(value)) return false;
    traceOut(QString("ЗАР %1: seat %2").arg(value).arg(thrower.number()));
    services().sounds.Play(kDieSound);
    countdown().restart();
    return true;
}

/// Every move, whoever made it. False if it is not allowed.
bool NSSC::ChangePlaces(Pawn pawn, Seat seat, std::optional<FinishSlot> slot) {
    const std::optional<Moved> moved = game_.ChangePlaces(pawn, seat, slot);
    if (!moved) return false;

    traceMove(*moved, seat, pawn);
    traceCaptures(*moved, seat);
    services().sounds.Play(sound::kClick);
    if (!seats().remote(seat) && seats().hasAudience()) wire().Send("$k", pawn, moved->slot, seat);
    countdown().restart();
    game_.board().IsFinnished(seat) ? InitRezDlg(seat) : offerDie();
    return true;
}

// From one game to the next

/// The first seat home ends the game; the others are placed by the pips that they have left.
void NSSC::InitRezDlg(Seat winner) {
    traceOut("InitRezDlg: IsFinnished " + QString::number(winner.number()));
    Faza_ = Phase::Ended;
    const QString news = text("The game profit2") + ' ' + seats().Name[winner];
    if (seats().watch) return dialogs().tell(news);

    QStringList players;
    for (const Seat seat : seats().all()) players << seats().Name[seat];
    const Result result{game_.board().GetPlayerPosition(kOwnSeat), players.join(", ")};
    resultPending_ = true;
    dialogs().tell(news, [this, result] { InitRezDlg2(result); });
}

/// The winner's box has been seen.
void NSSC::InitRezDlg2(const Result& result) {
    traceOut("InitRezDlg2");
    wire().reportResult(result.place);
    recordMatch(result.players + ' ', result.place == 1);
    askNewGame([this] { playAgain(); });
}

void NSSC::playAgain() {
    if (!seats().OP) return InitNewGame(game_.nextStarter());
    requestRatings();
    // A new host may have started the next game without waiting for this answer.
    if (!std::exchange(resultPending_, false)) return;
    Faza_ = Phase::AwaitingGame;
    wire().reportReady();
}

void NSSC::onTimer1() {
    if (Faza_ != Phase::AwaitingGame || !seats().Server || !seats().IsReadyPlayers()) return;
    InitNewGame(game_.nextStarter());
    sendDeal();
}

}  // namespace velmora::ludo
