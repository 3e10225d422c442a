#pragma once

#include "core/build_switches.h"
#include "core/profile_store.h"
#include "core/random.h"

namespace velmora {

/// The id that the server is told at every login and registration: the kind of build, then sixteen digits that are
/// drawn once and kept.
QString GetGameNum(ProfileStore& profile, Random& random, const BuildSwitches& build);

}  // namespace velmora
