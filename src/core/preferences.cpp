/*
 * Reads the user's speeds, voices and seat names from the profile as typed values, and writes
 * voices and names back. Voices and names have one key per seat, built by the same helper for
 * reading and writing, and every reader brings its own default for a key that is absent.
 */
#include "core/preferences.h"

#include <algorithm>

#include "core/player_names.h"

namespace velmora {
namespace {

QString voiceKey(Seat seat) {
    return "pl" + QString::number(seat.number()) + "s";
}

// The voice of each seat until the user chooses: men and women by turns, from the user's own seat on.
constexpr PerSeat<int> kStandardVoices{{0, 1, 0, 1, 1, 0, 0, 1, 0, 1}};

QString nameKey(Seat seat) {
    return "Name[" + QString::number(seat.number()) + ']';
}

}  // namespace

int SpeedSetting::read(const ProfileStore& profile) const {
    // The default is used only when the key is absent; a stored value is clamped. For "Speed[1]",
    // a stored 500 gives 200 and a stored 0 gives 50.
    return std::clamp(profile.GetProfileInt(key, standard), lowest, highest);
}

// Timer settings count tenths of a second, so the default 15 of "Speed[4]" becomes 1500 ms. The
// profile is read once, here: a later change shows only in a new Speeds.
Speeds::Speeds(const ProfileStore& profile)
    : flightStep(kFlightStepSetting.read(profile)),
      periods{kTimer2Setting.read(profile) * 100ms, kTimer3Setting.read(profile) * 100ms,
              kTimer4Setting.read(profile) * 100ms} {}

PerSeat<Voice> loadPLS(const ProfileStore& profile) {
    PerSeat<Voice> voices;
    for (const Seat seat : allSeats(kMaxSeats)) {
        voices[seat] = profile.GetProfileInt(voiceKey(seat), kStandardVoices[seat]) == 1 ? Voice::Woman : Voice::Man;
    }
    return voices;
}

Voice chosenVoice(const ProfileStore& profile, Seat seat) {
    const QString stored = profile.GetProfileString(voiceKey(seat));
    if (stored == u"0") return Voice::Man;
    if (stored == u"1") return Voice::Woman;
    // Reached when the entry is absent or is neither "0" nor "1". Seat 2 then gets Woman, as the
    // table holds 1 for it.
    return static_cast<Voice>(kStandardVoices[seat]);
}

void storeVoice(ProfileStore& profile, Seat seat, Voice voice) {
    profile.WriteProfileInt(voiceKey(seat), static_cast<int>(voice));
}

QString localName(const ProfileStore& profile, Seat seat) {
    return profile.GetProfileString(nameKey(seat), seat == kOwnSeat ? "Player1" : computerName(seat));
}

void storeLocalName(ProfileStore& profile, Seat seat, const QString& name) {
    profile.WriteProfileString(nameKey(seat), name);
}

}  // namespace velmora
