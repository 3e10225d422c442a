#pragma once

#include <atomic>
#include <memory>
#include <utility>

namespace velmora {

/// Ties callbacks to the life of their owner, who keeps one of these as a member.
///
/// Modules and windows are often ended from inside their own callbacks and deleted only later, so a life can end
/// before its object is gone. A callback may be posted to another thread, and ask there whether the life that the
/// owner's thread ends still lasts.
class Lifetime {
public:
    /// Tells whether a life still lasts. One that is made without a life never ends.
    class Watch {
    public:
        Watch() = default;
        bool alive() const { return !alive_ || alive_->load(std::memory_order_acquire); }
        bool operator==(const Watch&) const = default;

    private:
        friend Lifetime;
        explicit Watch(std::shared_ptr<const std::atomic<bool>> alive) : alive_(std::move(alive)) {}
        std::shared_ptr<const std::atomic<bool>> alive_;
    };

    Lifetime() = default;
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    ~Lifetime() { end(); }

    void end() { alive_->store(false, std::memory_order_release); }
    bool alive() const { return alive_->load(std::memory_order_acquire); }
    Watch watch() const { return Watch(alive_); }

    /// Drops everything that was tied to this life so far, and begins a new one.
    void renew() {
        end();
        alive_ = std::make_shared<std::atomic<bool>>(true);
    }

    /// `action`, made to do nothing once this life has ended.
    template <class Action>
    auto guard(Action action) const {
        return [life = watch(), action = std::move(action)](auto&&... arguments) mutable {
            if (life.alive()) action(std::forward<decltype(arguments)>(arguments)...);
        };
    }

private:
    std::shared_ptr<std::atomic<bool>> alive_ = std::make_shared<std::atomic<bool>>(true);
};

}  // namespace velmora
