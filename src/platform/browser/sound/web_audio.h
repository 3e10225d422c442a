#pragma once

#include "platform/audio.h"

namespace velmora {

/// The browser's Web Audio. A browser lets a page make sound only once the user has pressed something on it: until
/// then every sound is silent. A file is decoded when first played, and plays once that is done; an empty file stands
/// for the clip of that name on the page's server, which is fetched first. Nothing here waits for either.
class WebAudio final : public Audio {
public:
    WebAudio();

    void play(const QString& file) override;
    std::unique_ptr<Channel> start(const QString& file, Playback playback) override;

    /// Nothing until the file has been decoded.
    Millis duration(const QString& file) override;
};

}  // namespace velmora
