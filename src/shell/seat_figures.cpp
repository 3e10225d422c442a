/*
 * Chooses and shows the chairs and people around the table. The constructor draws a man and a
 * woman for each place and builds their picture paths; after that, each start, seat change or
 * unloading of a game runs InvalidateStolove. That first works out a figure for each place in
 * SetStolParameters, then turns the figures into pictures through shownAt. Later steps overwrite
 * earlier ones, so the order is chairs first, then the people of the sides, then those of large
 * tables.
 */
#include "shell/seat_figures.h"

namespace velmora {
namespace {

// Ties a place to its usual seat and its position on the table. The shift is added only for a skin
// that shows all four sides.
struct Side {
    Place place;
    Seat seat;  // At a table of four, counter-clockwise.
    QPointF position;
    QPointF shiftWhenAllShow;
};

constexpr Side kSides[]{
    {Place::Bottom, Seat(1), {314, 512}, {-15, -30}},
    {Place::Right, Seat(2), {777, 176}, {-16, -25}},
    {Place::Top, Seat(3), {314, -173}, {-44, 8}},
    {Place::Left, Seat(4), {-152, 176}, {15, -25}},
};

// The skin that shows all four sides has one set of people, and this one is the woman.
constexpr int kWomanOfFullSkin = 3;

// Null for the three extra places, which have no entry in kSides.
const Side* sideAt(Place place) {
    const auto* side = std::ranges::find(kSides, place, &Side::place);
    return side == std::end(kSides) ? nullptr : side;
}

bool seatsUpToTen(const GameInfo& game) {
    return game.id == u"Poker" || game.id == u"Svara";
}

// In poker the number of players decides; in other games it is whether seat 2 sits at the top.
bool isFaceToFace(const GameInfo& game, const TableState& table) {
    return game.id == u"Poker" ? table.Players == 2 : game.sides.top == 2;
}

}  // namespace

SeatFigures::SeatFigures(const UiContext& ui, const Backdrop& backdrop, CurrentGame& game, const Affiliate& affiliate,
                         ProfileStore& profile, Random& random)
    : game_(game), affiliate_(affiliate), profile_(profile), fade_(ui.clock) {
    for (int number = 0; number < kPlaces; ++number) {
        Spot& spot = spots_.at(number);
        spot.pictures[0] = QString("files/skins/%1%2/%3.png").arg(affiliate.GetSkinFolder()).arg(0).arg(number);
        spot.item = std::make_unique<PictureItem>(ui.assets);
        ui.stage.add(*spot.item, Layer::Figures);

        QPointF position;
        if (const Side* side = sideAt(Place(number))) {
            position = side->position + (affiliate.GetFullShowPlayers() ? side->shiftWhenAllShow : QPointF());
        }
        backdrop.placeOnTable(*spot.item, position);
    }
    // The men must be drawn before the women: with a skin that shows all sides, the second call
    // copies pictures that the first has made.
    drawPersons(Figure::Man, random);
    drawPersons(Figure::Woman, random);
    InvalidateStolove();
    fadeIn();

    for (auto* signal : {&game.started, &game.seatsChanged, &game.unloaded}) {
        signal->connect([this] { InvalidateStolove(); });
    }
    // The figures show at a table: its room. A page keeps what it fetched, so that it shows them offline too, whoever
    // sits there then.
    game.started.connect([this, &assets = ui.assets, pending = true]() mutable {
        // The flag lives in the lambda, so only the first game started sets off the preload.
        if (std::exchange(pending, false)) assets.preload(everyPerson());
    });
}

QStringList SeatFigures::everyPerson() const {
    QStringList pictures;
    for (const int folder : {static_cast<int>(Figure::Man), static_cast<int>(Figure::Woman)}) {
        for (int number = 0; number < kPlaces; ++number) {
            for (int person = 0; person < Affiliate::GetSkinPersons(); ++person) {
                pictures << QString("files/skins/%1%2/%3/%4.png")
                                .arg(affiliate_.GetSkinFolder())
                                .arg(folder)
                                .arg(number)
                                .arg(person);
            }
        }
    }
    return pictures;
}

void SeatFigures::fadeIn() {
    const auto apply = [this](qreal opacity) {
        for (Spot& spot : spots_) spot.item->setOpacity(opacity);
    };
    apply(0);
    fade_.run(0, 1, kFadeTime, apply);
}

// The four sides get four different people; an extra place has the person of the next side.
void SeatFigures::drawPersons(Figure kind, Random& random) {
    const int folder = static_cast<int>(kind);
    const std::vector<int> order = random.random_shuffle2(0, Affiliate::GetSkinPersons() - 1);
    // If the order begins 2, 0, 3, 1, both first extra places and the bottom get person 2, the
    // right gets 0, the third extra place and the top get 3, and the left gets 1. The order must
    // hold at least four numbers, one for each side.
    auto person = order.begin();
    for (int number = 0; number < kPlaces; ++number) {
        auto& pictures = spots_.at(number).pictures;
        pictures.at(folder) =
            QString("files/skins/%1%2/%3/%4.png").arg(affiliate_.GetSkinFolder()).arg(folder).arg(number).arg(*person);

        const Side* side = sideAt(Place(number));
        if (!side) continue;
        if (affiliate_.GetFullShowPlayers() && kind == Figure::Man) {
            // The voice follows the person drawn, so that seat, which falls back on the stored
            // voice, agrees with the picture.
            storeVoice(profile_, side->seat, *person == kWomanOfFullSkin ? Voice::Woman : Voice::Man);
        } else if (affiliate_.GetFullShowPlayers()) {
            // Both kinds share one picture at a side here, so the same person shows whichever sex
            // seat decides on.
            pictures.at(folder) = pictures.at(static_cast<int>(Figure::Man));
        }
        ++person;
    }
}

void SeatFigures::InvalidateStolove() {
    SetStolParameters();
    for (int number = 0; number < kPlaces; ++number) {
        const Spot& spot = spots_.at(number);
        const Figure figure = shownAt(Place(number));
        spot.item->setPicture(figure == Figure::None ? QString() : spot.pictures.at(static_cast<int>(figure)));
    }
}

// The top and left figures are still worked out when the skin does not show them; they are only
// held back here.
Figure SeatFigures::shownAt(Place place) const {
    const bool outsideStandardRoom = place == Place::Top || place == Place::Left;
    if (outsideStandardRoom && !affiliate_.GetFullShowPlayers()) return Figure::None;
    return spots_.at(static_cast<int>(place)).figure;
}

// The bottom and the top are not cleared first: there a figure stays when its player leaves.
void SeatFigures::SetStolParameters() {
    for (const Place place : {Place::FirstExtra, Place::SecondExtra, Place::ThirdExtra}) {
        spot(place).figure = Figure::None;
    }
    const GameInfo* game = game_.info();
    if (!game) {
        // Without a game all four sides get empty chairs, and this also clears the people left at
        // the bottom and the top.
        for (const Side& side : kSides) spot(side.place).figure = Figure::Chair;
        return;
    }

    const TableState& table = game_.module()->table();
    // Right and left start afresh each time, so a player who has left gives way to a chair, or to
    // nothing when two sit face to face.
    spot(Place::Right).figure = spot(Place::Left).figure = isFaceToFace(*game, table) ? Figure::None : Figure::Chair;
    if (!table.OP && game->sides.right != 0 && game->sides.left == 0) spot(Place::Left).figure = Figure::None;

    seat(Place::Bottom, 1, table);
    seat(Place::Right, game->sides.right, table);
    seat(Place::Left, game->sides.left, table);
    // In online chess the top keeps the figure it had.
    if (!table.OP || game->id != u"Chess") seat(Place::Top, game->sides.top, table);
    if (seatsUpToTen(*game)) seatLargeTable(*game, table);
}

// Runs after the four sides have been seated and overrides the right. With 6 seats, seat 6 goes to
// the right and seat 5 to the third extra place; with 10, these get seats 10 and 9, and seats 2
// and 3 take the other two extra places.
void SeatFigures::seatLargeTable(const GameInfo& game, const TableState& table) {
    const int seats = table.Players;
    if (seats >= 6) spot(Place::ThirdExtra).figure = Figure::Chair;
    if (seats == 10) {
        spot(Place::FirstExtra).figure = spot(Place::SecondExtra).figure = Figure::Chair;
        seat(Place::SecondExtra, 2, table);
        seat(Place::FirstExtra, 3, table);
    }
    if (seats > 2 || !table.OP) {
        seat(Place::Right, seats, table);
        seat(Place::ThirdExtra, seats - 1, table);
    }
    if (!table.OP && isFaceToFace(game, table)) seat(Place::Top, 2, table);
}

// Online only people are shown, and only once their profiles have come.
void SeatFigures::seat(Place place, int number, const TableState& table) {
    const auto seat = Seat::checked(number, kMaxSeats);
    if (!seat) return;
    // Returning early leaves what the caller put there, such as a chair. The user's own seat skips
    // the computer test. Past this line usex holds a value online, which the next line relies on.
    if (table.OP && ((*seat != kOwnSeat && table.isComputer(*seat)) || !table.usex[*seat])) return;

    const Sex sex = table.OP ? *table.usex[*seat] : Sex::NotGiven;
    // Offline, or when an online player gives no sex, the voice stored for the seat decides.
    const bool woman = sex == Sex::NotGiven ? loadPLS(profile_)[*seat] == Voice::Woman : sex == Sex::Woman;
    spot(place).figure = woman ? Figure::Woman : Figure::Man;
}

}  // namespace velmora
