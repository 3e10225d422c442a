#include "core/launch_parameters.h"

namespace velmora {
namespace {

bool showsOnlyTheGames(const QString& affiliate) {
    return affiliate == u"277" || affiliate == u"238";
}

}  // namespace

// The code goes into the registration message, where a "|" would begin another field.
Affiliate::Affiliate(const LaunchParameters& launch)
    : code_(launch.affiliate.isEmpty() || launch.affiliate.contains(u'|') ? "1" : launch.affiliate),
      banners_(launch.banners && !showsOnlyTheGames(code_)),
      unfinishedGames_(launch.unfinishedGames && !showsOnlyTheGames(code_)) {}

}  // namespace velmora
