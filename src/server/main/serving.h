#pragma once

#include "server/log/log_writer.h"
#include "server/main/options.h"

namespace velmora::server {

/// Serves as the options say until SIGTERM or SIGINT, and then lets the clients take their last messages; what it logs
/// goes to `writer`, which it leaves running, and `Stopped` is the last of it. Gives the program's exit status; throws
/// std::runtime_error if it cannot start, and takes away again what the start made on the disk.
int serve(const Options& options, LogWriter& writer);

}  // namespace velmora::server
