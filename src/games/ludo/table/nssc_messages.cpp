#include "games/ludo/table/nssc.h"
#include "games/ludo/view/pictures.h"
#include "games/table/rotation.h"

namespace velmora::ludo {
namespace {

using namespace protocol;

constexpr auto kDieField = numberField(1, 1, kDieFaces);
constexpr auto kPawnField = enumField(4, Pawn::First, Pawn::Fourth);
constexpr auto kSlotField = enumField(4, FinishSlot::First, FinishSlot::Fourth);
/// More than a few turns' worth cannot come before a starter that is merely late.
constexpr std::size_t kMostEarlyMessages = 64;

PerPlayer<QString> readNames(StateReader& state, std::span<const Seat> seats) {
    PerPlayer<QString> names;
    for (const Seat seat : seats) names[seat] = state.name();
    return names;
}

std::vector<int> readNumbers(StateReader& state) {
    std::vector<int> numbers;
    while (!state.atEnd()) numbers.push_back(state.number());
    return numbers;
}

}  // namespace

void NSSC::declareMessages() {
    MessageHandlers& server = messages();
    server.on('b', seatField(kPlayers), fromHost([this](Seat starter) { starterArrived(starter); }));
    server.on('c', textField(1), fromHost([this](const QString& colour) { colourArrived(colour); }));
    server.on('e', kDieField, [this](int value) { throwArrived(value); });
    server.on('f', kPawnField, kSlotField, seatField(kPlayers),
              [this](Pawn pawn, FinishSlot slot, Seat seat) { moveArrived(pawn, slot, seat); });
    // These mean something at other games' tables only.
    for (const char letter : {'d', 'm', 'n', 'r'}) server.on(letter, [] {});
}

void NSSC::starterArrived(Seat starter) {
    const std::vector<std::function<void()>> early = std::exchange(early_, {});
    services().sounds.Play(sound::kChime);
    InitNewGame(starter);
    for (const auto& arrived : early) {
        // A throw may run out the user's time, and take him off the table.
        if (!life.alive()) return;
        arrived();
    }
}

/// The host sends each seat its starter in turn, and the first to hear of the game may throw before the last has
/// heard: between two games, and at the start of the table, what comes belongs to the next game.
bool NSSC::keptForTheNextGame(std::function<void()> arrived) {
    if (Faza_ == Phase::Playing) return false;
    if (!seats().Server && early_.size() < kMostEarlyMessages) early_.push_back(std::move(arrived));
    return true;
}

void NSSC::colourArrived(const QString& colour) {
    color_index_ = parseNumber(colour, 1, kPlayers).value_or(1);
    StartEvents();
    requestRatings();
}

/// A throw names no seat: it is that of whoever is on turn once the throw before it has been dropped.
void NSSC::throwArrived(int value) {
    if (keptForTheNextGame([this, value] { throwArrived(value); })) return;
    // The thrower's tick may have come before this client's, on which the user's useless throw still lies.
    if (ownTurn()) Timer3();
    if (!life.alive() || Faza_ != Phase::Playing) return;

    game_.dropUnplayableThrow();
    if (seats().remote(game_.KoiENaRed()) && ThrowDice(value)) return countdown().endPause();
    if (ownTurn() && !seats().watch) {
        services().server.SendErrorToLog("Hvarliane na zarovete predi da e svarshil Player1");
    }
    traceError("NSSC :: ReceiveGame", "a throw out of turn");
}

void NSSC::moveArrived(Pawn pawn, FinishSlot slot, Seat seat) {
    if (keptForTheNextGame([this, pawn, slot, seat] { moveArrived(pawn, slot, seat); })) return;
    if (seats().remote(seat) && ChangePlaces(pawn, seat, slot)) return countdown().endPause();
    traceError("NSSC :: ReceiveGame", "a move that is not allowed");
}

void NSSC::sendDeal() {
    wire().SendKoiENaRed(game_.KoiENaRed());
}

// All that a joiner's state leaves out is his colour.
void NSSC::SendResult(Seat seat) {
    wire().Send("$c", seat, colourOf(seat, color_index_));
}

// A user who took his seat between two games was never asked whether he plays another.
void NSSC::becameHost() {
    if (Faza_ != Phase::Playing && !resultPending_) Faza_ = Phase::AwaitingGame;
}

// The whole table, for a joiner or a watcher

void NSSC::writeJoinState(Seat seat, StateWriter& state) const {
    for (const Seat other : seatsFrom(seat, kPlayers)) {
        if (other != seat) state.put(seats().Name[other]);
    }
    for (const int item : joinItems(snapshot(), seat)) state.put(item);
}

bool NSSC::readJoinState(StateReader& state) {
    const PerPlayer<QString> names = readNames(state, seats().others());
    const std::optional<Snapshot> table = readJoinItems(readNumbers(state));
    if (!table || !state.ok()) return false;

    InitGame(table->game, table->Faza);
    // The game began without this user.
    wire().op_start = true;
    for (const Seat seat : seats().others()) {
        const bool computer = IsComputerName(names[seat]);
        seats().rename(seat, computer ? computerName(seat) : names[seat]);
        if (!computer) seats().last_Name[seat] = names[seat];
    }
    return true;
}

void NSSC::writeWatchState(StateWriter& state) const {
    for (const Seat seat : seats().all()) state.put(seats().Name[seat]);
    for (const int item : watchItems(snapshot(), drag_ ? std::optional(drag_->pawn) : std::nullopt)) state.put(item);
}

bool NSSC::readWatchState(StateReader& state) {
    const PerPlayer<QString> names = readNames(state, seats().all());
    const std::optional<Snapshot> table = readWatchItems(readNumbers(state));
    if (!table || !state.ok()) return false;

    InitGame(table->game, table->Faza);
    color_index_ = table->color_index.value_or(color_index_);
    for (const Seat seat : seats().all()) {
        if (seat != kOwnSeat || !names[seat].isEmpty()) seats().rename(seat, names[seat]);
    }
    return true;
}

}  // namespace velmora::ludo
