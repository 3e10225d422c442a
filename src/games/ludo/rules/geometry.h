#pragma once

#include <array>

#include "core/seat.h"

// Where everything stands on the Ludo table, in table coordinates. Seat 1 is at the bottom right and the others follow
// clockwise. The art generator reads these tables to draw the board, so they must stay plain lists of numbers.

namespace velmora::ludo {

struct Point {
    int x = 0;
    int y = 0;

    constexpr bool operator==(const Point&) const = default;
};

/// The top left corner of the board picture.
inline constexpr Point kBoardCorner{150, 16};

// clang-format off

/// The centre of each track square. Seat s starts on square 14 * (s - 1).
inline constexpr std::array<Point, 56> pplace{{
    {614, 301}, {585, 301}, {556, 301}, {527, 301}, {498, 301}, {469, 301}, {469, 335},
    {436, 335}, {436, 364}, {436, 393}, {436, 422}, {436, 451}, {436, 480}, {394, 480},
    {353, 480}, {353, 451}, {353, 422}, {353, 393}, {353, 364}, {353, 335}, {319, 335},
    {319, 302}, {290, 302}, {261, 302}, {232, 302}, {203, 302}, {174, 302}, {174, 260},
    {174, 219}, {203, 219}, {232, 219}, {261, 219}, {290, 219}, {319, 219}, {319, 185},
    {352, 185}, {352, 156}, {352, 127}, {352, 98}, {352, 69}, {352, 40}, {394, 40},
    {435, 40}, {435, 69}, {435, 98}, {435, 127}, {435, 156}, {435, 185}, {469, 185},
    {469, 219}, {498, 219}, {527, 219}, {556, 219}, {585, 219}, {614, 219}, {614, 260},
}};

/// The way home of each seat: the five steps of its lane, then its four finish slots.
inline constexpr PerSeat<std::array<Point, 9>, 4> pplacef{{{
    {{{585, 260}, {556, 260}, {527, 260}, {498, 260}, {469, 260}, {439, 260}, {414, 260}, {439, 235}, {439, 285}}},
    {{{394, 451}, {394, 422}, {394, 393}, {394, 364}, {394, 335}, {394, 305}, {394, 280}, {369, 305}, {419, 305}}},
    {{{203, 260}, {232, 260}, {261, 260}, {290, 260}, {319, 260}, {349, 260}, {374, 260}, {349, 235}, {349, 285}}},
    {{{394, 69}, {394, 98}, {394, 127}, {394, 156}, {394, 185}, {394, 215}, {394, 240}, {369, 215}, {419, 215}}},
}}};

/// The yard place of each of a seat's four pawns.
inline constexpr PerSeat<std::array<Point, 4>, 4> pplaceb{{{
    {{{588, 432}, {550, 432}, {550, 470}, {588, 470}}},
    {{{238, 432}, {200, 432}, {200, 470}, {238, 470}}},
    {{{238, 48}, {200, 48}, {200, 86}, {238, 86}}},
    {{{588, 48}, {550, 48}, {550, 86}, {588, 86}}},
}}};

// clang-format on

/// The centre of the die while a seat is on turn.
inline constexpr PerSeat<Point, 4> dice_point{{{{500, 400}, {300, 400}, {300, 100}, {500, 100}}}};

/// The top left corner of each seat's name tag.
inline constexpr PerSeat<Point, 4> NamePos{{{{650, 465}, {50, 465}, {50, 85}, {650, 85}}}};

/// The anchor of each seat's chat bubble.
inline constexpr PerSeat<Point, 4> PosNaddavane{{{{645, 455}, {50, 455}, {50, 75}, {645, 75}}}};

}  // namespace velmora::ludo
