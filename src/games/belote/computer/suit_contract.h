#pragma once

#include "games/belote/computer/situation.h"

namespace velmora::belote {

/// The seat's card when one suit is trumps.
Card IntelectBoia(const Situation& s);

}  // namespace velmora::belote
