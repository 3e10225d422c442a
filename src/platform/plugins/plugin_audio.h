#pragma once

#include <memory>

#include "platform/audio.h"

namespace velmora {

/// The sound device of the sound plugin, which is loaded when the first sound is asked for. Without the plugin,
/// everything here quietly does nothing, as without a device.
class PluginAudio final : public Audio {
public:
    /// `plugin` is the plugin's file.
    explicit PluginAudio(QString plugin) : plugin_(std::move(plugin)) {}

    void play(const QString& file) override;
    std::unique_ptr<Channel> start(const QString& file, Playback playback) override;
    Millis duration(const QString& file) override;

private:
    Audio* device();

    QString plugin_;
    bool loaded_ = false;
    std::unique_ptr<Audio> device_;
};

}  // namespace velmora
