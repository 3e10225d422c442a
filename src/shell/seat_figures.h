#pragma once

#include <array>
#include <memory>

#include "core/preferences.h"
#include "core/random.h"
#include "shell/backdrop.h"
#include "shell/current_game.h"
#include "ui/tween.h"

namespace velmora {

/// What stands at a place beside the table, with the numbers of the skin's folders.
enum class Figure { None = -1, Chair = 0, Man = 1, Woman = 2 };

/// The places around the table, with the numbers of the skin's files. The extra ones are for tables of six or more.
enum class Place { FirstExtra, SecondExtra, Bottom, Right, ThirdExtra, Top, Left };

/// The chairs around the table and the people in them.
class SeatFigures {
public:
    /// Draws by lot which man and which woman each place has in this run.
    SeatFigures(const UiContext& ui, const Backdrop& backdrop, CurrentGame& game, const Affiliate& affiliate,
                ProfileStore& profile, Random& random);

    /// Decides anew what each place shows.
    void InvalidateStolove();

    /// Fades the figures in from nothing, with the room, as they do from the start.
    void fadeIn();

    /// What can be seen at a place.
    Figure shownAt(Place place) const;

private:
    static constexpr int kPlaces = 7;

    struct Spot {
        std::array<QString, 3> pictures;  // By Figure.
        std::unique_ptr<PictureItem> item;
        Figure figure = Figure::None;
    };

    Spot& spot(Place place) { return spots_.at(static_cast<int>(place)); }
    void drawPersons(Figure kind, Random& random);
    void SetStolParameters();
    void seatLargeTable(const GameInfo& game, const TableState& table);
    void seat(Place place, int number, const TableState& table);
    /// Every person that the figures may show, whoever is drawn at this start or the next.
    QStringList everyPerson() const;

    const CurrentGame& game_;
    const Affiliate& affiliate_;
    ProfileStore& profile_;
    std::array<Spot, kPlaces> spots_;
    Tween fade_;
};

}  // namespace velmora
