#pragma once

#include <QObject>
#include <functional>

/// What the server asks of the operating system.
namespace velmora::server {

/// Runs `action` on the event loop when the process is told to end (SIGTERM, SIGINT).
void onTermination(QObject& owner, std::function<void()> action);

/// Every client takes a descriptor, and the usual soft limit is 1024.
void allowManyConnections();

}  // namespace velmora::server
