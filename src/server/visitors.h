#pragma once

#include <QString>
#include <map>
#include <mutex>

namespace velmora::server {

/// The connections of each address that the server does not yet count as its clients: it counts the strangers among
/// those, and an address may have as many of these as of those. Threads may let them in and out at once.
class Visitors {
public:
    explicit Visitors(int perAddress) : perAddress_(perAddress) {}

    /// False if the address already has as many as it may.
    bool enter(const QString& address) {
        const std::scoped_lock lock(mutex_);
        int& count = count_[address];
        if (count == perAddress_) return false;
        ++count;
        return true;
    }

    void leave(const QString& address) {
        const std::scoped_lock lock(mutex_);
        const auto found = count_.find(address);
        if (found != count_.end() && --found->second == 0) count_.erase(found);
    }

private:
    const int perAddress_;
    std::mutex mutex_;
    std::map<QString, int> count_;
};

}  // namespace velmora::server
