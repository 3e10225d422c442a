#include "platform/desktop/plugin_audio.h"

#include <QPluginLoader>

#include "core/log.h"
#include "platform/audio_plugin.h"

namespace velmora {

void PluginAudio::play(const QString& file) {
    if (Audio* audio = device()) audio->play(file);
}

std::unique_ptr<Audio::Channel> PluginAudio::start(const QString& file, Playback playback) {
    Audio* audio = device();
    return audio ? audio->start(file, playback) : nullptr;
}

Millis PluginAudio::duration(const QString& file) {
    Audio* audio = device();
    return audio ? audio->duration(file) : Millis(0);
}

// The library is never unloaded, so the device may outlive the loader.
Audio* PluginAudio::device() {
    if (!std::exchange(loaded_, true)) {
        // The id is read from the file without running any of it.
        QPluginLoader loader(plugin_);
        const bool ours = loader.metaData().value("IID") == VELMORA_AUDIO_PLUGIN_IID;
        if (auto* plugin = ours ? qobject_cast<AudioPlugin*>(loader.instance()) : nullptr) {
            device_ = plugin->createAudio();
        } else {
            traceError("Audio", "No sound (" + loader.errorString() + "). Playing without sound.");
        }
    }
    return device_.get();
}

}  // namespace velmora
