#pragma once

/// What the server asks of the operating system.
namespace velmora::server {

/// Every client takes a descriptor, and the usual soft limit is 1024.
void allowManyConnections();

}  // namespace velmora::server
