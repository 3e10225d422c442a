#pragma once

#include <QString>
#include <optional>
#include <utility>

#include "core/seat.h"

/// The kinds of field that a declared message is made of (see MessageHandlers).
namespace velmora::protocol {

/// The most characters of a user name in a table or game message.
inline constexpr int kNameWidth = 12;

/// How many characters are read, and how they become a value. `parse` takes the text and gives an std::optional,
/// which is empty when the text is unacceptable: `Field{2, parseCard}`.
template <class Parse>
struct Field {
    int width;
    Parse parse;
};

template <class Parse>
Field(int, Parse) -> Field<Parse>;

/// The number that `text` spells in plain decimal, if it lies in `min` to `max`.
std::optional<int> parseNumber(QStringView text, int min, int max);

/// Any text, as a QString.
constexpr auto textField(int width) {
    return Field{width, [](const QString& text) { return std::optional(text); }};
}

/// An int from `min` to `max`.
constexpr auto numberField(int width, int min, int max) {
    return Field{width, [min, max](const QString& text) { return parseNumber(text, min, max); }};
}

/// One of the enumerators `first` to `last`, whose values are the wire's numbers.
template <class Enum>
constexpr auto enumField(int width, Enum first, Enum last) {
    return Field{width, [first, last](const QString& text) -> std::optional<Enum> {
                     const auto number = parseNumber(text, static_cast<int>(first), static_cast<int>(last));
                     return number ? std::optional(static_cast<Enum>(*number)) : std::nullopt;
                 }};
}

/// A Seat from `lowest` up at a table of `players`.
constexpr auto seatField(int players, int lowest = 1) {
    return Field{1, [players, lowest](const QString& text) {
                     return Seat::checked(parseNumber(text, lowest, players).value_or(0), players);
                 }};
}

/// A Seat other than the receiver's own.
constexpr auto otherSeatField(int players) {
    return seatField(players, 2);
}

/// "1" or "0", as a bool.
inline constexpr auto flagField = enumField(1, false, true);

/// A user's or a computer seat's name, as a QString.
inline constexpr auto nameField = textField(kNameWidth);

}  // namespace velmora::protocol
