#pragma once

#include <QString>
#include <algorithm>

namespace velmora {

/// The time for a move at an online table, the pauses that lengthen it, and how often the user has let it run out.
class MoveCountdown {
public:
    static constexpr int kWarningSeconds = 5;
    static constexpr int kPauseSeconds = 180;

    MoveCountdown(int moveSeconds, bool testBuild)
        : online_timer_time_(moveSeconds), online_timer_(moveSeconds), sit_out_drop_(testBuild ? 3'000'000 : 3) {}

    /// The seconds left.
    int online_timer() const { return online_timer_; }
    bool expired() const { return online_timer_ == 0; }

    /// Gives the next move its time, or a multiple of it.
    void restart(double moves = 1) { online_timer_ = static_cast<int>(online_timer_time_ * moves); }
    void tick() { online_timer_ = std::max(online_timer_ - 1, 0); }

    /// The user has had his one pause of the match.
    bool pauseUsed() const { return pauseUsed_; }
    /// The other player whose pause runs; empty if none does.
    const QString& pause_player() const { return pause_player_; }

    void takePause() {
        pauseUsed_ = true;
        online_timer_ = kPauseSeconds;
    }
    void pausedBy(const QString& name) {
        pause_player_ = name;
        online_timer_ = kPauseSeconds;
    }
    /// A move has arrived, so nobody pauses any more.
    void endPause() { pause_player_.clear(); }
    void allowNewPause() {
        pauseUsed_ = false;
        endPause();
    }

    /// The user's timeouts since his last move by hand.
    int sit_out_count() const { return sit_out_count_; }
    /// Counts a timeout. True if it is the one that takes the user off the table.
    bool countTimeout() { return ++sit_out_count_ >= sit_out_drop_; }
    void movedByHand() { sit_out_count_ = 0; }

private:
    int online_timer_time_;
    int online_timer_;
    bool pauseUsed_ = false;
    QString pause_player_;
    int sit_out_count_ = 0;
    int sit_out_drop_;
};

}  // namespace velmora
