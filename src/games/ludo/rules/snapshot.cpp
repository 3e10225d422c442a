/*
 * Writes a game as a flat list of numbers for a joiner or a watcher, and reads such a list back.
 * Both lists share the leading items and the sixteen pawn codes, but differ in where the pawns
 * start and in what follows them. The readers go through read, which checks sizes and values
 * before it builds a game, so a bad list gives no snapshot.
 */
#include "games/ludo/rules/snapshot.h"

namespace velmora::ludo {
namespace {

constexpr std::size_t kPawnCount = kPlayers * kPawns.size();

// Both states begin with the phase, the seat on turn, the waiting throw and the last throw. After the pawns a joiner is
// told the starter, and a watcher the colour.
constexpr std::size_t kJoinPawnsAt = 5;
constexpr std::size_t kWatchPawnsAt = 6;

std::vector<int> leadingItems(Phase phase, const Game& game) {
    // Seat 0 stands for nobody; read never gets as far as this item when the phase is NotStarted.
    const int onTurn = phase == Phase::NotStarted ? 0 : game.KoiENaRed().number();
    return {static_cast<int>(phase), onTurn, game.mdice1().value_or(0), game.turn().dice1};
}

void writePawns(std::vector<int>& items, const Board& board) {
    for (Seat seat : allSeats(kPlayers)) {
        for (Pawn pawn : kPawns) items.push_back(positionCode(board.PPos(seat, pawn), seat, pawn));
    }
}

std::optional<Board> readPawns(std::span<const int> codes) {
    Board board;
    auto code = codes.begin();
    for (Seat seat : allSeats(kPlayers)) {
        for (Pawn pawn : kPawns) {
            // The caller must pass at least kPawnCount codes, as the iterator is not checked here.
            const std::optional<Place> place = placeFromCode(*code++, seat, pawn);
            if (!place) return std::nullopt;
            board.put(seat, pawn, *place);
            // The pawn is put on the board first, so the square has at least one pawn when front()
            // is called. A pawn of another seat found there makes the whole table invalid.
            if (place->area == Area::Track && board.pawnsOn(place->index).front().seat != seat) return std::nullopt;
        }
    }
    return board;
}

std::optional<Turn> readTurn(int onTurn, int waiting, int last, bool thrown) {
    const std::optional<Seat> seat = Seat::checked(onTurn, kPlayers);
    // The waiting throw repeats the last one or is 0: with a last throw of 5 it must be 5 while a
    // move is owed, and 0 otherwise.
    if (!seat || last < 1 || last > kDieFaces || waiting != (thrown ? last : 0)) return std::nullopt;
    return Turn{*seat, last, thrown};
}

std::optional<Snapshot> read(std::span<const int> items, std::size_t pawnsAt, std::optional<Seat> starter) {
    if (items.empty() || items[0] < 0 || items[0] > static_cast<int>(Phase::AwaitingGame)) return std::nullopt;
    const auto phase = static_cast<Phase>(items[0]);
    // Whatever follows is ignored here, so a list without a valid starter is still accepted before
    // the first game.
    if (phase == Phase::NotStarted) return Snapshot{};
    if (items.size() < pawnsAt + kPawnCount || !starter) return std::nullopt;

    // In both layouts the flag for a throw that awaits its move is the item just before the pawns.
    const std::optional<Turn> turn = readTurn(items[1], items[2], items[3], items[pawnsAt - 1] == 1);
    const std::optional<Board> board = readPawns(items.subspan(pawnsAt));
    if (!turn || !board) return std::nullopt;
    const Game game(*starter, *board, *turn);
    // A won game can be shown as ended, but not as still being played.
    if (phase == Phase::Playing && game.winner()) return std::nullopt;
    return Snapshot{phase, game};
}

std::optional<int> itemAfterPawns(std::span<const int> items, std::size_t pawnsAt) {
    // The item itself must exist too: a joiner's starter is at index 21, so 22 items are needed.
    if (items.size() <= pawnsAt + kPawnCount) return std::nullopt;
    return items[pawnsAt + kPawnCount];
}

}  // namespace

std::vector<int> joinItems(const Snapshot& snapshot, Seat joiner) {
    // Turning the whole game first puts the seat on turn, the pawns and the starter all in the
    // joiner's numbering.
    const Game game = snapshot.game.seenFrom(joiner);
    std::vector<int> items = leadingItems(snapshot.Faza, game);
    items.push_back(game.turn().zar);
    writePawns(items, game.board());
    items.push_back(game.KoiZapochva().number());
    return items;
}

std::vector<int> watchItems(const Snapshot& snapshot, std::optional<Pawn> movep) {
    std::vector<int> items = leadingItems(snapshot.Faza, snapshot.game);
    items.push_back(movep ? number(*movep) : 0);
    items.push_back(snapshot.game.turn().zar);
    writePawns(items, snapshot.game.board());
    items.push_back(snapshot.color_index.value_or(1));
    return items;
}

std::optional<Snapshot> readJoinItems(std::span<const int> items) {
    // A missing starter becomes 0, which is no seat, and read then refuses any game that has
    // begun.
    return read(items, kJoinPawnsAt, Seat::checked(itemAfterPawns(items, kJoinPawnsAt).value_or(0), kPlayers));
}

std::optional<Snapshot> readWatchItems(std::span<const int> items) {
    std::optional<Snapshot> snapshot = read(items, kWatchPawnsAt, kOwnSeat);
    if (!snapshot || snapshot->Faza == Phase::NotStarted) return snapshot;
    const std::optional<int> colour = itemAfterPawns(items, kWatchPawnsAt);
    // A missing colour is accepted and left empty, but one outside 1 to 4 spoils the list.
    if (colour && (*colour < 1 || *colour > kPlayers)) return std::nullopt;
    snapshot->color_index = colour;
    return snapshot;
}

}  // namespace velmora::ludo
