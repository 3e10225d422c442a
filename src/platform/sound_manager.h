#pragma once

#include <list>

#include "platform/audio.h"

namespace velmora {

/// A registry of named sounds that can be paused, resumed and faded. The games' short clips need none of that and go
/// through Sounds. Naming a sound that is not registered throws std::out_of_range.
class SoundManager {
public:
    struct Sound {
        QString name;
        QString file;
        std::unique_ptr<Audio::Channel> channel;
        double channelVolume = 1;  ///< What is heard now; fading and muting leave `volume` alone.
        double volume = 1;
        Millis position{0};  ///< Where it resumes or, while it plays, where it began.
        Millis playingSince{0};
        Millis startTime{0};
        int loops = 0;
        bool paused = true;
        bool pausedByAll = false;
        std::unique_ptr<Timer> fade;
    };

    SoundManager(Audio& audio, Clock& clock) : audio_(audio), clock_(clock) {}

    /// False, and nothing changes, if the name is taken.
    bool addSound(const QString& file, const QString& name);
    void removeSound(const QString& name);
    void removeAllSounds() { sounds_.clear(); }

    /// A paused sound resumes; only one that is playing starts anew from `startTime`.
    void playSound(const QString& name, double volume = 1, Millis startTime = 0ms, int loops = 0);
    void pauseSound(const QString& name);
    void stopSound(const QString& name) { pauseSound(name); }

    /// With `resumeOnly`, only the sounds that pauseAllSounds or stopAllSounds interrupted.
    void playAllSounds(bool resumeOnly = false);
    void pauseAllSounds(bool onlyPlaying = true);
    void stopAllSounds(bool onlyPlaying = true) { pauseAllSounds(onlyPlaying); }

    void fadeSound(const QString& name, double target = 0, Millis time = 1s);
    void muteAllSounds();
    void unmuteAllSounds();
    void setSoundVolume(const QString& name, double volume);

    double getSoundVolume(const QString& name) { return getSoundObject(name).channelVolume; }
    Millis getSoundPosition(const QString& name);
    Millis getSoundDuration(const QString& name) { return audio_.duration(getSoundObject(name).file); }
    bool isSoundPaused(const QString& name) { return getSoundObject(name).paused; }
    bool isSoundPausedByAll(const QString& name) { return getSoundObject(name).pausedByAll; }
    Sound& getSoundObject(const QString& name);

    /// In the order in which they were added.
    const std::list<Sound>& sounds() const { return sounds_; }

private:
    Audio& audio_;
    Clock& clock_;
    std::list<Sound> sounds_;
};

}  // namespace velmora
