#pragma once

#include <QString>

namespace velmora::test {

/// The folder of this build that holds the pictures, sounds, language tables and plugins.
QString assetRoot();

}  // namespace velmora::test
