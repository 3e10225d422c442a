#pragma once

#include <QtPlugin>
#include <memory>

#include "platform/audio.h"

namespace velmora {

/// What the sound plugin offers. It is a plugin because the sound libraries take longer to load than the window takes
/// to show, so the program loads them when it first plays a sound.
class AudioPlugin {
public:
    virtual ~AudioPlugin() = default;
    virtual std::unique_ptr<Audio> createAudio() = 0;
};

}  // namespace velmora

#define VELMORA_AUDIO_PLUGIN_IID "org.velmora.AudioPlugin/1"
Q_DECLARE_INTERFACE(velmora::AudioPlugin, VELMORA_AUDIO_PLUGIN_IID)
