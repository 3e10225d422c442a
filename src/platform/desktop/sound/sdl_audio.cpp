/*
 * Plays sounds through one SDL mixer device, opened at the first request. Each request goes
 * through the clip cache, which opens the device and decodes the file if need be; without either,
 * playing does nothing, starting gives null and a duration is zero. A started channel borrows the
 * cached clip's samples, so it must not outlive the audio object that holds them.
 */
#include "platform/desktop/sound/sdl_audio.h"

#include <algorithm>

#include <SDL.h>
#include <SDL_mixer.h>

#include "core/log.h"

namespace velmora {
namespace {

// Short clips and speech: one channel at half the CD rate is all that they hold.
constexpr int kRate = 22050;
constexpr int kBytesPerSample = 2;
constexpr int kBufferSamples = 1024;
constexpr int kMixerChannels = 16;
constexpr int kAnyChannel = -1;

int mixerVolume(double volume) {
    return static_cast<int>(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME);
}

/// Plays its own view of a clip, which gives it its own start and volume and tells it apart from later sounds.
class SdlChannel final : public Audio::Channel {
public:
    SdlChannel(const Mix_Chunk& clip, Audio::Playback playback) : view_(clip) {
        // Dividing before the last factor keeps the offset on a whole sample: 500 ms gives 11025
        // samples, so 22050 bytes. A start past the end leaves nothing to play.
        const auto skipped = static_cast<Uint32>(
            std::clamp<qint64>(playback.from.count() * kRate / 1000 * kBytesPerSample, 0, clip.alen));
        view_.allocated = 0;
        view_.abuf += skipped;
        view_.alen -= skipped;
        setVolume(playback.volume);
        channel_ = Mix_PlayChannel(kAnyChannel, &view_, playback.repeats);
    }

    ~SdlChannel() override {
        // The mixer reuses channel numbers, so this one may by now be playing another sound, which
        // must go on.
        if (channel_ >= 0 && Mix_GetChunk(channel_) == &view_) Mix_HaltChannel(channel_);
    }

    void setVolume(double volume) override { Mix_VolumeChunk(&view_, mixerVolume(volume)); }

private:
    Mix_Chunk view_;
    int channel_ = -1;
};

}  // namespace

SdlAudio::~SdlAudio() {
    if (open_ != true) return;
    for (Mix_Chunk* chunk : std::as_const(clips_)) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_Quit();
}

void SdlAudio::play(const QString& file) {
    if (Mix_Chunk* chunk = clip(file)) Mix_PlayChannel(kAnyChannel, chunk, 0);
}

std::unique_ptr<Audio::Channel> SdlAudio::start(const QString& file, Playback playback) {
    const Mix_Chunk* chunk = clip(file);
    return chunk ? std::make_unique<SdlChannel>(*chunk, playback) : nullptr;
}

Millis SdlAudio::duration(const QString& file) {
    const Mix_Chunk* chunk = clip(file);
    return Millis(chunk ? qint64{chunk->alen} / kBytesPerSample * 1000 / kRate : 0);
}

bool SdlAudio::deviceOpen() {
    if (!open_) {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // The last 0 forbids a change of format; the byte arithmetic for offsets and durations
        // relies on that.
        open_ = Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 1, kBufferSamples, nullptr, 0) == 0;
        if (*open_) {
            Mix_AllocateChannels(kMixerChannels);
        } else {
            traceError("Audio", QString("No sound device (%1). Playing without sound.").arg(SDL_GetError()));
            SDL_Quit();
        }
    }
    return *open_;
}

Mix_Chunk* SdlAudio::clip(const QString& file) {
    if (!deviceOpen()) return nullptr;
    if (const auto known = clips_.constFind(file); known != clips_.constEnd()) return *known;

    Mix_Chunk* chunk = Mix_LoadWAV(file.toUtf8().constData());
    if (!chunk) traceError("Audio", file + ": " + Mix_GetError());
    // A failed load is kept as null too, so it is logged once and not tried again.
    return *clips_.insert(file, chunk);
}

}  // namespace velmora
