#pragma once

#include "core/clock.h"
#include "core/profile_store.h"
#include "core/seat.h"

namespace velmora {

/// One of the four speeds as the profile holds it: its key, its default and the range that the user may choose from.
struct SpeedSetting {
    const char* key;
    int standard;
    int lowest;
    int highest;

    /// The stored value, kept within the range: a step or a period of 0 would stall the table.
    int read(const ProfileStore& profile) const;
};

inline constexpr SpeedSetting kFlightStepSetting{"Speed[1]", 150, 50, 200};  // table pixels a tick
inline constexpr SpeedSetting kTimer2Setting{"Speed[2]", 10, 10, 50};        // tenths of a second
inline constexpr SpeedSetting kTimer3Setting{"Speed[3]", 10, 10, 50};
inline constexpr SpeedSetting kTimer4Setting{"Speed[4]", 15, 5, 50};

/// The three timers by which a game paces itself; in the card games, bids, cards and the collection of a trick.
enum class GameTimer { Timer2 = 2, Timer3, Timer4 };

inline constexpr std::array kGameTimers{GameTimer::Timer2, GameTimer::Timer3, GameTimer::Timer4};

/// How fast the user wants games to go.
struct Speeds {
    explicit Speeds(const ProfileStore& profile);

    Millis period(GameTimer timer) const { return periods.at(static_cast<int>(timer) - 2); }

    int flightStep;
    std::array<Millis, 3> periods;
};

/// Who speaks for a seat, and which figure sits there.
enum class Voice { Man = 0, Woman = 1 };

/// The voices that the user chose for the seats.
PerSeat<Voice> loadPLS(const ProfileStore& profile);
/// The voice that the user chose for a seat, or the seat's own until he has chosen one of the two.
Voice chosenVoice(const ProfileStore& profile, Seat seat);
void storeVoice(ProfileStore& profile, Seat seat, Voice voice);

/// The name that the user gave a seat for offline games: by default "Player1", or the seat's computer name.
QString localName(const ProfileStore& profile, Seat seat);
void storeLocalName(ProfileStore& profile, Seat seat, const QString& name);

}  // namespace velmora
