/*
 * Plays the user's seat through the view, with presses, drags and menu choices, and compares the
 * table with the rules of Ludo. act() takes one step for the seat: a move if the waiting throw
 * allows one, otherwise a throw. check() tests the table as it stands, then compares it with
 * seen_, the game kept from the look before, and stores the new game there last. Moves are
 * compared in pips left, so one rule covers yard, track, lane and finish.
 */
#include "games/ludo/player/ludo_player.h"

#include "games/ludo/rules/pawn_points.h"
#include "games/ludo/view/pictures.h"

namespace velmora::ludo {
namespace {

// The yard lies a six before the start square: seat 1 has 62 pips left on square 0, and 62 + 6 =
// 68.
constexpr int kPipsInYard = 68;

QString inWords(const Game& game) {
    QStringList words{QString("seat %1, die %2%3:")
                          .arg(game.KoiENaRed().number())
                          .arg(game.turn().dice1)
                          .arg(game.turn().zar ? " waits" : "")};
    for (const Seat seat : allSeats(kPlayers)) {
        for (const Pawn pawn : kPawns)
            words << QString::number(positionCode(game.board().PPos(seat, pawn), seat, pawn));
    }
    return words.join(u' ');
}

QPointF centreOf(const PictureItem& item) {
    return item.pos() + item.boundingRect().center();
}

Seat afterThrow(const Game& game) {
    return game.turn().dice1 == kDieFaces ? game.KoiENaRed() : game.KoiENaRed().next(kPlayers);
}

}  // namespace

QString LudoPlayer::position() const {
    return QString("phase %1, %2 %3").arg(static_cast<int>(game().Faza())).arg(inWords(now()), topWindow());
}

// Playing

void LudoPlayer::act() {
    if (game().seats().watch || game().Faza() != Phase::Playing || now().KoiENaRed() != kOwnSeat) return;
    // This comes before the test of zar because a waiting throw that fits a pawn has to be played,
    // while one that fits none is left for the table to drop.
    if (now().CanPlay(kOwnSeat)) return move();
    if (now().turn().zar) return;
    oneIn(200) ? client().chooseMenuItem("Options", "Automatic dice throw") : press(onTable(dice_point[kOwnSeat]));
}

void LudoPlayer::move() {
    std::vector<Pawn> movable;
    std::ranges::copy_if(kPawns, std::back_inserter(movable),
                         [&](Pawn pawn) { return now().CanPlayPionka(kOwnSeat, pawn); });
    const Pawn pawn = anyOf(movable);
    const QPointF from = ownPawnPoint(now().board(), pawn);

    if (client().app.kit.stage.isAndroid()) {
        press(from);
    } else if (oneIn(2)) {
        drag(from, anyOf(dropTargets(now(), pawn)).centre);
    } else {
        press(from);
        press(from);
    }
}

// Checking

void LudoPlayer::check() {
    if (game().Faza() == Phase::NotStarted || !game().seats().init_components) return;
    checkBoard();
    checkPicture();
    checkStates();
    expect(now().winner().has_value() == (game().Faza() != Phase::Playing), "the first seat home ends the game");
    if (now().winner()) checkEnd();
    // Whoever has to make a move looks at the board first.
    if (now().CanPlay(now().KoiENaRed())) sight(inWords(now().seenFrom(seatAt(kOwnSeat))));
    // Online, several moves may arrive between two looks.
    if (seen_ && !game().seats().OP && *seen_ != now()) checkCourse(*seen_);
    seen_ = now();
}

void LudoPlayer::checkBoard() {
    for (const Seat seat : allSeats(kPlayers)) {
        for (const Pawn pawn : kPawns) {
            const Place place = now().board().PPos(seat, pawn);
            expect(placeFromCode(positionCode(place, seat, pawn), seat, pawn) == place,
                   "a pawn stands on a real place");
            if (place.area != Area::Track) continue;
            // Each pawn on the square is compared with the same front pawn, so a second seat shows
            // up whatever the order.
            expect(now().board().pawnsOn(place.index).front().seat == seat, "no square holds two seats");
        }
    }
}

void LudoPlayer::checkPicture() {
    const BoardPicture& picture = game().picture();
    for (const Seat seat : allSeats(kPlayers)) {
        for (const Pawn pawn : kPawns) {
            const PictureItem& figure = picture.pionka(seat, pawn);
            expect(figure.isVisible() && centreOf(figure) == onTable(ppoint(now().board(), seat, pawn)),
                   "every pawn is drawn on its place");
        }
    }
    expect(centreOf(picture.die()) == onTable(dice_point[now().KoiENaRed()]), "the die lies with the seat on turn");
    expect(picture.die().path() == dieFile(now().turn().dice1, now().turn().zar), "the die shows the last throw");
}

void LudoPlayer::checkStates() {
    const Snapshot table{game().Faza(), now(), game().color_index()};
    const Seat joiner = anyOf(otherSeats(kPlayers));
    const auto joined = readJoinItems(joinItems(table, joiner));
    // The joiner's seat is numbered as kOwnSeat in what he reads, so his pips there must equal
    // those of his seat here.
    expect(joined && joined->game.board().FindPip()[kOwnSeat] == now().board().FindPip()[joiner],
           "a joiner would take over his seat's pips");
    const auto watched = readWatchItems(watchItems(table));
    expect(watched && watched->game.board() == now().board(), "a watcher would see this board");
}

void LudoPlayer::checkEnd() {
    for (const Seat seat : allSeats(kPlayers)) {
        expect((now().board().GetPlayerPosition(seat) == 1) == (seat == now().winner()), "only the winner is first");
    }
    // The witnesses are given once, at the first look that finds a winner; a table first seen
    // after its end gives none.
    if (!seen_ || seen_->winner()) return;
    // Not sooner, because a joiner is told his colour a moment after he is shown the board.
    witness("the first host's colour", game().picture().pionka(seatAt(kOwnSeat), Pawn::First).path());
    // Games have no numbers that a late comer would know, but no two of them end in the same minute.
    witness(QString("the end of the game in minute %1").arg(client().device.clock.now() / 1min),
            inWords(now().seenFrom(seatAt(kOwnSeat))));
}

/// Between two looks at a local game lie at most one action of the user's and one tick.
void LudoPlayer::checkCourse(const Game& before) {
    // What the earlier game allowed decides the case: after a win a new game, with a playable
    // throw a move, otherwise a board that stays as it was.
    if (before.winner()) {
        expect(now().board() == Board(), "a game starts from the yards");
        expect(now().KoiZapochva() == before.KoiZapochva().next(kPlayers), "the start moves on by one seat");
    } else if (before.CanPlay(before.KoiENaRed())) {
        checkMove(before);
    } else {
        expect(now().board() == before.board(), "nothing moves without a throw that allows it");
        // A three that fits no pawn gives the turn to the next seat, a six leaves it; without a
        // waiting throw there is nothing to compare.
        expect(!before.turn().zar || now().KoiENaRed() == afterThrow(before), "a useless throw passes, unless a six");
    }
}

void LudoPlayer::checkMove(const Game& before) {
    const Seat mover = before.KoiENaRed();
    std::vector<Place> landings;
    for (const Pawn pawn : kPawns) {
        const Place from = before.board().PPos(mover, pawn);
        const Place to = now().board().PPos(mover, pawn);
        if (from == to) continue;
        landings.push_back(to);
        // pipsLeft() counts one more than the die on the way from the track into the lane. Seat 1
        // on square 55 has 7 pips left and finishes with a six, so 7 - 0 = 6 + 1.
        const int turningHome = from.area == Area::Track && to.area != Area::Track ? 1 : 0;
        expect(pipsLeft(from, mover) - pipsLeft(to, mover) == before.turn().dice1 + turningHome,
               "a pawn moves by the throw");
    }
    // Returning here also keeps landings.front() below from reading an empty list.
    if (landings.size() != 1) return expect(false, "a throw that can be played moves one pawn");

    for (const Seat seat : allSeats(kPlayers)) {
        for (const Pawn pawn : kPawns) {
            const Place from = before.board().PPos(seat, pawn);
            // A capture needs the track: a pawn in its yard, lane or slot cannot be hit, and one
            // that stood where the mover landed must be back at 68 pips.
            const bool hit = from.area == Area::Track && from == landings.front();
            expect(seat == mover ||
                       pipsLeft(now().board().PPos(seat, pawn), seat) == (hit ? kPipsInYard : pipsLeft(from, seat)),
                   "other pawns move only when they are captured");
        }
    }
    // The winner keeps the turn, even if the last throw was not a six.
    expect(now().KoiENaRed() == (now().winner() ? mover : afterThrow(before)), "the turn passes, unless after a six");
}

}  // namespace velmora::ludo
