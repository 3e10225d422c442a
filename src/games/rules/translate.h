#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace velmora {

/// Looks a key up in the language table. The texts are UTF-8.
using Translate = std::function<std::string(std::string_view key)>;

}  // namespace velmora
