#pragma once

#include <QString>

#include "core/seat.h"

namespace velmora {

/// The name of a seat that the program plays: "Computer3".
QString computerName(Seat seat);

/// Whether this is one of "Computer2" to "Computer10".
bool IsComputerName(const QString& name);

/// Whether this is a guest account, which may not refuse a user who asks for a seat.
bool isNoVipPlayer(const QString& name);

}  // namespace velmora
