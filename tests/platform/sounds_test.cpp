#include "platform/sounds.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

#include <gtest/gtest.h>

#include "platform/plugins/plugin_audio.h"
#include "platform/sound_manager.h"
#include "support/fakes/asset_root.h"
#include "support/fakes/fake_platform.h"
#include "support/manual_clock.h"
#include "support/printers.h"
#include "support/trace_log.h"

namespace velmora {
namespace {

struct SoundsTest : testing::Test {
    Assets assets{test::assetRoot()};
    ProfileStore profile;
    QString plugin = test::assetRoot() + "/extensions/Sound.so";
};

TEST_F(SoundsTest, TheWomansVoiceIsTheIdPlusAHundredAndTheSwitchSilencesAll) {
    test::FakeAudio audio;
    Sounds sounds(audio, assets, profile);
    sounds.add(12, "Sound/absent.mp3");
    sounds.add(112, "Sound/0.mp3");
    sounds.Play(12);
    sounds.Play(12, Voice::Woman);
    sounds.setZvuk(false);
    sounds.Play(12, Voice::Woman);

    EXPECT_EQ(audio.played, QStringList{assets.root() + "/Sound/0.mp3"});
    EXPECT_FALSE(Sounds(audio, assets, profile).zvuk());
}

TEST_F(SoundsTest, AClipReachesTheDevice) {
    const QTemporaryDir folder;
    QFile heard(folder.filePath("heard.raw"));
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILE", heard.fileName().toUtf8());
    PluginAudio audio(plugin);
    Sounds(audio, assets, profile).Play(sound::kChime);

    ASSERT_TRUE(heard.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QTest::qWaitFor([&] { return std::ranges::any_of(heard.readAll(), std::identity()); }, 60'000));
}

TEST_F(SoundsTest, WithoutADeviceItSaysSoOnceAndPlaysNothing) {
    const test::TraceLog log;
    qputenv("SDL_AUDIODRIVER", "none-such");
    PluginAudio audio(plugin);
    Sounds sounds(audio, assets, profile);
    sounds.playSoundSilentlyEndlessly();
    sounds.Play(sound::kChime);
    EXPECT_EQ(log.errors.size(), 1);
}

TEST_F(SoundsTest, WithoutThePluginItSaysSoOnceAndPlaysNothing) {
    const test::TraceLog log;
    PluginAudio audio(assets.root() + "/extensions/none-such.so");
    Sounds sounds(audio, assets, profile);
    sounds.playSoundSilentlyEndlessly();
    sounds.Play(sound::kChime);
    EXPECT_EQ(audio.duration(*assets.resolve("Sound/connect.mp3")), 0ms);
    EXPECT_EQ(log.errors.size(), 1);
}

TEST(SoundManager, ResumesWhatItInterruptedAndFades) {
    test::ManualClock clock;
    test::FakeAudio audio;
    SoundManager manager(audio, clock);
    manager.addSound("tune.mp3", "tune");
    manager.addSound("idle.mp3", "idle");
    EXPECT_FALSE(manager.addSound("other.mp3", "tune"));

    manager.playSound("tune");
    clock.advance(300ms);
    manager.stopAllSounds();
    clock.advance(5s);
    manager.playAllSounds(true);
    ASSERT_EQ(audio.started.size(), 2U);
    EXPECT_FALSE(audio.started[0]->playing);
    EXPECT_EQ(audio.started[1]->file, "tune.mp3");
    EXPECT_EQ(audio.started[1]->playback.from, 300ms);

    manager.fadeSound("tune", 0, 320ms);
    clock.advance(160ms);
    EXPECT_DOUBLE_EQ(audio.started[1]->playback.volume, 0.5);
    EXPECT_THROW(manager.playSound("nameless"), std::out_of_range);
}

}  // namespace
}  // namespace velmora
