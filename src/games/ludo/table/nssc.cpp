/*
 * Sets up the Ludo table, puts games on it and passes their state to the picture. Every game,
 * whether new or taken over from a received state, goes through InitGame, which replaces the board
 * and phase and clears what belonged to the game before. The drawing and the answers about whose
 * move is awaited are then derived from game_, Faza_ and drag_.
 */
#include "games/ludo/table/nssc.h"

#include "games/ludo/view/pictures.h"

namespace velmora::ludo {
namespace {

TableSetup tableSetup() {
    return {.id = "NSSC",
            .titleKey = "Ludo",
            .logTag = "nss4",
            .seats = seatLayouts(),
            .pause = {.notice = {650, 484}},
            .moveSeconds = 15,
            .joining = Joining::AtOnce,
            .titledAtLoad = true,
            .ratingsFirst = true,
            .watcherMayAskForSeat = false};
}

}  // namespace

NSSC::NSSC(const ModuleServices& services)
    : MainGames(services, tableSetup()),
      automatic_td_(services.profile.GetProfileInt("automatic_td", 0) == 1),
      picture_(services.ui.assets, view()) {
    declareMessages();
}

QStringList NSSC::pictures() {
    return allPictureFiles();
}

void NSSC::addSounds() {
    services().sounds.add(kDieSound, "Sound/dice.mp3");
    services().sounds.add(sound::kChime, "Sound/connect.mp3");
    services().sounds.add(sound::kClick, "Sound/moveok.mp3");
}

void NSSC::startTable() {
    // A client that does not deal shows an untouched board until a starter or a table state
    // arrives.
    if (!seats().deals()) return InitGame(Game(kOwnSeat), Phase::NotStarted);
    InitGame(Game(services().random.RandKoiZapochva(kPlayers).next(kPlayers)), Phase::Playing);
}

/// Puts a game on the board: a new one, or one that is under way.
void NSSC::InitGame(const Game& game, Phase phase) {
    game_ = game;
    Faza_ = phase;
    resultPending_ = false;
    // starterArrived moves the early messages out before it gets here; otherwise they would be
    // lost instead of replayed.
    early_.clear();
    // A drag names a pawn on the old board and must not outlive it.
    drag_.reset();
    countdown().restart();
    announceDeal();
    invalidate();
}

void NSSC::InitNewGame(Seat starter) {
    InitGame(Game(starter), Phase::Playing);
    beginMatch();
    // This has to follow InitGame, because offerDie looks at the new turn and phase.
    offerDie();
}

void NSSC::draw() {
    picture_.DrawPionki(game_.board(), color_index_, drag_);
    picture_.ChangeDice(Faza_ == Phase::NotStarted ? std::nullopt : std::optional(game_.turn()));
    // onRelease tests the drop against the same dropTargets, so the targets drawn are those that
    // accept the pawn.
    picture_.DrawArrow(drag_ ? dropTargets(game_, drag_->pawn) : std::vector<DropTarget>{});
}

Awaited NSSC::awaited() const {
    if (Faza_ != Phase::Playing) return Awaited::Nothing;
    return ownTurn() ? Awaited::OwnMove : Awaited::OthersMove;
}

DealStage NSSC::stage() const {
    if (Faza_ == Phase::AwaitingGame) return DealStage::AwaitingNext;
    // NotStarted counts as over, just like Ended.
    return Faza_ == Phase::Playing ? DealStage::InPlay : DealStage::Over;
}

}  // namespace velmora::ludo
