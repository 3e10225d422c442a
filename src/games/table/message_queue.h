#pragma once

#include <QString>
#include <deque>
#include <optional>

namespace velmora {

/// Cards or bids from other clients, by their codes, until the game's timers get to them.
class MessageQueue {
public:
    static constexpr int kCapacity = 100;

    /// A full queue drops the move.
    void WriteMessage(int code) {
        if (size() < kCapacity) codes_.push_back(code);
    }

    /// Whether a move waits.
    bool CheckMessage() const { return !codes_.empty(); }

    /// The move at a place in the queue, which keeps it; 0 is the oldest.
    std::optional<int> GetMessage(int index = 0) const {
        if (index < 0 || index >= size()) return std::nullopt;
        return codes_[static_cast<std::size_t>(index)];
    }

    /// Takes the oldest move.
    std::optional<int> ReadMessage() {
        const auto code = GetMessage();
        if (code) codes_.pop_front();
        return code;
    }

    void ClearMessages() { codes_.clear(); }

    /// All codes run together, for a log line.
    QString GetAllMessages() const {
        QString all;
        for (const int code : codes_) all += QString::number(code);
        return all;
    }

    int size() const { return static_cast<int>(codes_.size()); }

private:
    std::deque<int> codes_;
};

}  // namespace velmora
