/*
 * Offers the SDL sound device as a Qt plugin; creating it opens nothing yet, since the device
 * waits for its first use.
 */
#include "platform/audio_plugin.h"
#include "platform/desktop/sound/sdl_audio.h"

namespace velmora {

class SoundPlugin final : public QObject, public AudioPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VELMORA_AUDIO_PLUGIN_IID FILE "plugin.json")
    Q_INTERFACES(velmora::AudioPlugin)

public:
    std::unique_ptr<Audio> createAudio() override { return std::make_unique<SdlAudio>(); }
};

}  // namespace velmora

#include "sound_plugin.moc"
