#pragma once

#include <QHash>
#include <optional>

#include "platform/audio.h"

struct Mix_Chunk;

namespace velmora {

/// Sound through SDL's mixer. The device is opened, and a clip decoded, when it is first needed.
class SdlAudio final : public Audio {
public:
    SdlAudio() = default;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;
    ~SdlAudio() override;

    void play(const QString& file) override;
    std::unique_ptr<Channel> start(const QString& file, Playback playback) override;
    Millis duration(const QString& file) override;

private:
    bool deviceOpen();
    Mix_Chunk* clip(const QString& file);

    std::optional<bool> open_;
    QHash<QString, Mix_Chunk*> clips_;
};

}  // namespace velmora
