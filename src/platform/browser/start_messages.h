#pragma once

#include <QStringList>
#include <string>

namespace velmora {

/// What --help and --version answer, shown on the page.
void showAnswer(const std::string& text);

/// Why the program cannot start, shown on the page; `usage` if the address can mend it, with a way to start without
/// the `faulty` parameters of its query, or without any if none are named.
void showStartFailure(const std::string& why, bool usage, const QStringList& faulty);

}  // namespace velmora
