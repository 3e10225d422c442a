#pragma once

#include "core/clock.h"

/// What the server asks of the operating system.
namespace velmora::server {

/// Every client takes a descriptor, and the usual soft limit is 1024.
void allowManyConnections();

/// How often the allocator is asked whether it holds much more free memory than the server uses.
inline constexpr Millis kMemoryCheckPeriod = 2s;

/// Gives free memory back to the system when the allocator holds more of it than is in use, and more than a little,
/// as after a burst of logins; otherwise it keeps it, and costs next to nothing.
void returnFreeMemory();

}  // namespace velmora::server
