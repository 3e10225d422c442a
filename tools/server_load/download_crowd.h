#pragma once

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "server_load/load_table.h"

namespace velmora::load {

/// Browsers that download one file from the server's web port, again and again, as fast as they can take it, on
/// threads of their own, so that reading all those bytes costs the tables' clients nothing.
class DownloadCrowd {
public:
    /// Starts `count` downloads of `target` at once. With `reconnect`, each file on a connection of its own, which the
    /// server closes after it.
    DownloadCrowd(quint16 webPort, std::string target, int count, bool reconnect = false);

    /// Stops them all.
    ~DownloadCrowd();

    long completed() const { return completed_; }
    long failed() const { return failed_; }
    double gigabytes() const { return static_cast<double>(bytes_) / 1e9; }

private:
    class Download;

    std::atomic<long> completed_ = 0;
    std::atomic<long> failed_ = 0;
    std::atomic<long long> bytes_ = 0;
    std::vector<std::unique_ptr<asio::io_context>> loops_;
    std::vector<std::thread> threads_;
};

}  // namespace velmora::load
