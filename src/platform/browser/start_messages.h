#pragma once

#include <string>

namespace velmora {

/// What --help and --version answer, shown on the page.
void showAnswer(const std::string& text);

/// Why the program cannot start, shown on the page with a way to start it as it would without its query; `usage` if
/// the address can mend it.
void showStartFailure(const std::string& why, bool usage);

}  // namespace velmora
