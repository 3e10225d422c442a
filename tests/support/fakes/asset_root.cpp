/*
 * Returns the folder that the build passes in as VELMORA_HOME.
 */
#include "support/fakes/asset_root.h"

namespace velmora::test {

QString assetRoot() {
    return VELMORA_HOME;
}

}  // namespace velmora::test
