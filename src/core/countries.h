#pragma once

#include <span>

namespace velmora {

/// The countries that a profile can name, in the order in which they are offered. The flag of each is
/// "files/flags/<name>.gif".
std::span<const char* const> countryNames();

}  // namespace velmora
