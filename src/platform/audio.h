#pragma once

#include <QString>
#include <memory>

#include "core/clock.h"

namespace velmora {

/// The sound device. Without one, or when a file cannot be decoded, everything here quietly does nothing.
class Audio {
public:
    /// A sound that is playing, until it ends or this is destroyed.
    class Channel {
    public:
        virtual ~Channel() = default;
        virtual void setVolume(double volume) = 0;
    };

    struct Playback {
        double volume = 1;  ///< From 0 to 1.
        Millis from{0};
        int repeats = 0;  ///< kEndless for no end.
    };

    static constexpr int kEndless = -1;

    virtual ~Audio() = default;

    /// Plays a file once, over whatever else is playing.
    virtual void play(const QString& file) = 0;

    /// Plays a file under the caller's control; null if it cannot be played.
    virtual std::unique_ptr<Channel> start(const QString& file, Playback playback) = 0;

    virtual Millis duration(const QString& file) = 0;
};

}  // namespace velmora
