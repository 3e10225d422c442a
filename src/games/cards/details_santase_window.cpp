/*
 * Lays out a finished deal trick by trick, in an upper and a lower frame for the two sides.
 * detailsPlaces() turns the log into one point for each card, and the window then puts the picture
 * of each card at the point with the same index.
 */
#include "games/cards/details_santase_window.h"

#include "games/cards/card_places.h"
#include "ui/controls.h"

namespace velmora {
namespace {

constexpr std::array kFrames{QRect(10, 30, 751, 185), QRect(10, 225, 751, 185)};
constexpr int kFanStep = 15;
constexpr int kTrickGap = 30;
constexpr QSize kNameSize{300, 18};
constexpr int kNameMargin = 10;

// With four players, partners share a frame but not a row: the second partner's tricks lie 30
// lower, at 96 under 66 and at 291 under 261.
int rowOf(Seat taker, int players) {
    constexpr PerSeat<int, 2> kRowsOfTwo{71, 266};
    constexpr PerSeat<int, 4> kRowsOfFour{66, 261, 96, 291};
    return players == 2 ? kRowsOfTwo[taker] : kRowsOfFour[taker];
}

/// A seat is named at the top of its side's frame, and its partner at the bottom.
QRect namePlace(Seat seat) {
    // Odd seats get the upper frame and even seats the lower. Seat 3 is thus named in the upper
    // one, 185 - 10 - 18 = 157 below its top edge.
    const QRect frame = kFrames.at((seat.number() - 1) % 2);
    const int y = seat.number() <= 2 ? kNameMargin : frame.height() - kNameMargin - kNameSize.height();
    return {frame.topLeft() + QPoint(kNameMargin, y), kNameSize};
}

}  // namespace

std::vector<QPoint> detailsPlaces(const TrickLog& log, int players) {
    std::vector<QPoint> places;
    Seat taker = kOwnSeat;
    for (int card = 0; card < std::ssize(log.kd); ++card) {
        // A deal may end inside a trick, whose cards then stay in the row of the one before.
        const int trick = card / players;
        if (trick < std::ssize(log.vz)) taker = log.vz[trick];
        // For two players, card 5 belongs to trick 2 and lies at 10 + 5 * 15 + 2 * 30 = 145. Cards
        // of one trick are 15 apart, and a new trick starts 45 after the last card.
        places.emplace_back(10 + card * kFanStep + trick * kTrickGap, rowOf(taker, players));
    }
    return places;
}

DetailsSantaseWindow::DetailsSantaseWindow(const UiContext& ui, const Language& language, const TableState& seats,
                                           const TrickLog& log, const FaceSet& faces)
    : GameDialog(ui, language,
                 {.title = language->GetLanguageText("Details"), .size = {774, 471}, .scale = ui.stage.screencoef()}) {
    for (const QRect& frame : kFrames) addGroup(content(), frame);
    for (const Seat seat : allSeats(seats.Players)) addLabel(content(), namePlace(seat), seats.Name[seat])->setBold();

    const std::vector<QPoint> places = detailsPlaces(log, seats.Players);
    for (std::size_t card = 0; card < places.size(); ++card) {
        addPicture(content(), {places[card], kCardSize.toSize()}, ui.assets, faces.picture(log.kd[card]));
    }
    addButton(content(), {684, 431, 80, 30}, text("OK"), [this] { killWindow(); })->setPrimary();
}

}  // namespace velmora
