#pragma once

#include "games/belote/rules/announcements.h"
#include "games/belote/rules/auction.h"

namespace velmora::belote {

// The sound ids of what a player says, in the male voice.

inline constexpr int kBeloteVoice = 1;

constexpr int voiceOf(Bid bid) {
    return code(bid) + 2;
}

constexpr int voiceOf(const AnnouncementLabel& label) {
    switch (label.kind) {
        case Announcement::Kind::RunOfThree: return label.pair ? 16 : 11;
        case Announcement::Kind::RunOfFour: return label.pair ? 17 : 12;
        case Announcement::Kind::RunOfFive: return 13;
        case Announcement::Kind::FourOfAKind: break;
    }
    return label.pair ? 18 : 14;
}

}  // namespace velmora::belote
