#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <optional>
#include <span>
#include <stdexcept>

namespace velmora {

inline constexpr int kMaxSeats = 10;

/// A place at a table, counted from 1 in the order of play. Every client sees itself at seat 1.
class Seat {
public:
    constexpr Seat() = default;
    constexpr explicit Seat(int number) : number_(number) {
        if (number < 1 || number > kMaxSeats) throw std::out_of_range("no such seat");
    }

    /// For numbers from outside: the seat, if a table of `players` has it.
    static constexpr std::optional<Seat> checked(int number, int players) {
        if (number < 1 || number > players || number > kMaxSeats) return std::nullopt;
        return Seat(number);
    }

    constexpr int number() const { return number_; }

    /// The seat `steps` turns later (earlier, when negative) at a table of `players`.
    constexpr Seat next(int players, int steps = 1) const {
        return Seat(((number_ - 1 + steps) % players + players) % players + 1);
    }

    /// The number that this seat has for the client who sits at `viewer`.
    constexpr Seat seenFrom(Seat viewer, int players) const { return next(players, 1 - viewer.number_); }

    constexpr auto operator<=>(const Seat&) const = default;

private:
    int number_ = 1;
};

inline constexpr Seat kOwnSeat{1};

namespace detail {
inline constexpr std::array kAllSeats{Seat(1), Seat(2), Seat(3), Seat(4), Seat(5),
                                      Seat(6), Seat(7), Seat(8), Seat(9), Seat(10)};
}

/// Seats 1 to `players`.
constexpr std::span<const Seat> allSeats(int players) {
    if (players > kMaxSeats) throw std::out_of_range("too many seats");
    return std::span(detail::kAllSeats).first(players > 0 ? static_cast<std::size_t>(players) : 0);
}

/// Seats 2 to `players`.
constexpr std::span<const Seat> otherSeats(int players) {
    return allSeats(players).subspan(players > 0 ? 1 : 0);
}

/// One value for each of `N` seats. Asking for a seat beyond them throws.
template <class T, int N = kMaxSeats>
struct PerSeat {
    std::array<T, N> values{};

    constexpr T& operator[](Seat seat) { return values.at(static_cast<std::size_t>(seat.number() - 1)); }
    constexpr const T& operator[](Seat seat) const { return values.at(static_cast<std::size_t>(seat.number() - 1)); }

    constexpr auto begin() { return values.begin(); }
    constexpr auto end() { return values.end(); }
    constexpr auto begin() const { return values.begin(); }
    constexpr auto end() const { return values.end(); }
    constexpr void fill(const T& value) { values.fill(value); }

    bool operator==(const PerSeat&) const = default;
};

}  // namespace velmora
