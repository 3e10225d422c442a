#pragma once

#include <string>
#include <string_view>

#include "games/belote/rules/scoring.h"
#include "games/rules/translate.h"

namespace velmora::belote {

using velmora::Translate;

/// An announcement in full, as its holder and the score sheet see it: "Twenty to A".
std::string StringTerci(Announcement announcement, const Translate& text);

/// An announcement as the table sees it: "50".
std::string labelText(const AnnouncementLabel& label, const Translate& text);

/// "2 Belotes"; empty for none.
std::string beloteNote(int belotes, const Translate& text);

/// The note beside a deal's match points: capot, hanging points, inside.
std::string m_info(const DealScore& score, const Translate& text);

}  // namespace velmora::belote
