#pragma once

#include <QString>
#include <optional>

#include "core/player_names.h"
#include "core/seat.h"

namespace velmora {

/// As a user's server profile gives it, with the wire's numbers.
enum class Sex { NotGiven = 0, Man = 1, Woman = 2 };

/// What the server tells of a user at the table.
struct PlayerProfile {
    QString uname;      ///< The full name.
    QString ucountry;   ///< A language key.
    QString ucity;      ///< The city.
    QString ulanguage;  ///< A language key.
    Sex usex = Sex::NotGiven;
    QString uage;          ///< "0" when not given.
    QString udescription;  ///< What the user says of himself.
    int uversion = 0;      ///< The version of his client.
    QString picture;       ///< The address of his own picture, or "-".
};

/// Who sits at the table and what this client is there: the part of a module's state that the shell shares.
struct TableState {
    /// Whether the seat is played by the program, on this client or on the table host.
    bool isComputer(Seat seat) const { return IsComputerName(Name[seat]); }

    /// The first seat of that name.
    std::optional<Seat> seatOf(const QString& name) const;

    int Players = 0;          ///< The number of seats.
    std::optional<int> type;  ///< The variant, in a game that has variants.

    bool OP = false;               ///< An online table.
    bool Server = false;           ///< This client is the table host: it deals, and plays the computer seats.
    bool watch = false;            ///< This client only watches.
    bool init_components = false;  ///< The name tags, rating bars and pause box are built.

    PerSeat<QString> Name;             ///< A user's name, or the seat's computer name.
    PerSeat<QString> last_Name;        ///< Who held the seat when the match began.
    PerSeat<int> rating;               ///< From 0 to 100.
    PerSeat<int> uversion;             ///< The version of the seat's client.
    PerSeat<std::optional<Sex>> usex;  ///< Nothing until the user's profile has arrived.
    PerSeat<bool> POP;                 ///< A human at another client holds the seat; kept by the table host.
    PerSeat<bool> wait_opplayers;      ///< A user was accepted for this computer seat and takes it when the deal ends.
};

}  // namespace velmora
