/*
 * Builds the short texts for announcements, belotes and a deal's score: words go through the
 * caller's translator, while figures, signs and rank marks are fixed here.
 */
#include "games/belote/rules/wording.h"

#include <array>

namespace velmora::belote {
namespace {

using Kind = Announcement::Kind;

/// The queen is a D, for dame, in every language.
std::string rankMark(Rank rank) {
    constexpr std::array kMarks{" 9", " 10", " J", " D", " K", " A"};
    // Nine gives index 0, and the mark brings its own leading space; at() throws for a rank
    // numbered below nine.
    return kMarks.at(number(rank) - number(Rank::Nine));
}

}  // namespace

std::string StringTerci(Announcement announcement, const Translate& text) {
    // Indexed by the value of Kind, so the order of these keys must follow that enum.
    constexpr std::array kKeys{"Twenty", "Fifty", "Hundred", "Four"};
    const std::string kind = text(kKeys.at(static_cast<int>(announcement.kind)));
    // Four of a kind has no range and skips "to": four aces give "Four A" before translation.
    return kind + (announcement.isRun() ? " " + text("to") : "") + rankMark(announcement.rank);
}

std::string labelText(const AnnouncementLabel& label, const Translate& text) {
    switch (label.kind) {
        case Kind::RunOfThree: return label.pair ? "2 " + text("Run of threes") : text("Run of three");
        case Kind::RunOfFour: return label.pair ? "2*50" : "50";
        case Kind::RunOfFive: return "100";
        case Kind::FourOfAKind: break;
    }
    return (label.pair ? "2 " : "") + text("Four of a kind");
}

std::string beloteNote(int belotes, const Translate& text) {
    if (belotes == 0) return {};
    return std::to_string(belotes) + " " + text(belotes == 1 ? "Belote" : "Belotes");
}

std::string m_info(const DealScore& score, const Translate& text) {
    // The parts are tested independently and appended in this order; a deal with none of them
    // gives an empty note.
    std::string note;
    if (score.capot) note += text("Capot");
    if (score.paidOut > 0) note += "+ " + std::to_string(score.paidOut) + " " + text("Drawn game");
    if (score.inside) note += " - " + text("Inside");
    if (score.drawn) note += " , " + std::to_string(score.Visiashti) + " " + text("Drawn game");
    return note;
}

}  // namespace velmora::belote
