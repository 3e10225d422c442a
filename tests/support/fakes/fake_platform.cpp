/*
 * Splits a started sound into a channel, which the client owns, and a record shared with the test,
 * which can still be read once the channel is gone. Downloads are looked up at once but answered
 * through the clock.
 */
#include "support/fakes/fake_platform.h"

namespace velmora::test {
namespace {

struct FakeChannel : Audio::Channel {
    explicit FakeChannel(std::shared_ptr<FakeAudio::Started> sound) : sound(std::move(sound)) {}
    ~FakeChannel() override { sound->playing = false; }
    void setVolume(double volume) override { sound->playback.volume = volume; }

    std::shared_ptr<FakeAudio::Started> sound;
};

}  // namespace

std::unique_ptr<Audio::Channel> FakeAudio::start(const QString& file, Playback playback) {
    return std::make_unique<FakeChannel>(started.emplace_back(std::make_shared<Started>(Started{file, playback})));
}

void FakeWeb::download(const QUrl& url, qint64 maxBytes, Received received) {
    const QString address = url.toString(QUrl::FullyEncoded);
    fetched << address;
    std::optional<QByteArray> body;
    // A page that is missing and one that is too large both give no body; one of exactly maxBytes
    // is still delivered.
    if (site.contains(address) && site[address].size() <= maxBytes) body = site[address];
    clock_.after(kFrame, Lifetime::Watch(), [body, received = std::move(received)] { received(body); });
}

}  // namespace velmora::test
