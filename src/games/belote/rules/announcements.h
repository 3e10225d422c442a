#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "games/belote/rules/hand.h"
#include "games/belote/rules/trick.h"

namespace velmora::belote {

/// A run in one suit, or the four cards of one rank.
struct Announcement {
    enum class Kind { RunOfThree, RunOfFour, RunOfFive, FourOfAKind };

    /// A longer run counts as one of five.
    Kind kind = Kind::RunOfThree;
    /// The top card of the run, or the rank of the four.
    Rank rank = Rank::Nine;

    bool isRun() const { return kind != Kind::FourOfAKind; }

    /// 1 to 6, 11 to 15 and 21 to 24 for the runs, 31 to 36 for the fours. The greater code is the stronger.
    int code() const;

    bool operator==(const Announcement&) const = default;
};

/// Eight cards hold two announcements at most. The wire names them by their index here.
inline constexpr int kAnnouncementSlots = 2;
using Announcements = std::array<std::optional<Announcement>, kAnnouncementSlots>;

/// The announcements among these cards: fours first, then runs from the weakest. No card counts twice.
Announcements CheckTerci(std::span<const Card> cards);

/// What an announcement is worth.
int PointTerci(Announcement announcement);

inline constexpr int kBelotePoints = 20;

/// Whether the card, about to be played from this hand, brings a belote: the queen and king of a suit of trumps.
bool CheckBelot(Card card, const Hand& hand, const Trick& trick, Contract contract);

/// What the table is told of an announcement: its kind, but not how high it is.
struct AnnouncementLabel {
    /// Which of the seat's two label places it takes.
    int place = 0;
    Announcement::Kind kind = Announcement::Kind::RunOfThree;
    /// It stands for two announcements of that kind.
    bool pair = false;

    bool operator==(const AnnouncementLabel&) const = default;
};

std::vector<AnnouncementLabel> labelsFor(const Announcements& declared);

}  // namespace velmora::belote
