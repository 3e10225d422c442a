/*
 * Offers the lead for suit contracts, which may be empty for the caller to settle.
 */
#pragma once

#include "games/belote/computer/situation.h"

namespace velmora::belote {

Choice leadInSuitContract(const Situation& s);

}  // namespace velmora::belote
