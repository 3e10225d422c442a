/*
 * Decodes the sound clips with SDL_mixer and checks their length, peak and loudness, so that none
 * is missing, clipped or much louder than another. The fixture opens the mixer in one fixed
 * format, and expectPlayable() reads the decoded samples in that format. Effects are checked by
 * name, and spoken calls for each language, voice and skin.
 */
#include <QFile>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>
#include <gmock/gmock.h>

#include "core/languages.h"
#include "support/fakes/asset_root.h"

namespace velmora {
namespace {

constexpr int kRate = 22050;
constexpr int kFullScale = 32768;

/// The root mean square of the loudest 50 ms, of full scale: how loud a short clip sounds.
double loudness(std::span<const qint16> samples) {
    // 22050 / 20 gives a window of 1102 samples.
    const std::size_t moment = kRate / 20;
    const auto power = [&samples](std::size_t i) { return std::pow(static_cast<double>(samples[i]), 2); };
    double energy = 0;
    double loudest = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // The window slides: the new sample's square is added and the one that drops out is taken
        // off. At i = 1102 sample 0 leaves, and samples 1 to 1102 remain.
        energy += power(i) - (i >= moment ? power(i - moment) : 0);
        loudest = std::max(loudest, energy);
    }
    return std::sqrt(loudest / static_cast<double>(moment)) / kFullScale;
}

QByteArray soundFile(const QString& name) {
    QFile file(test::assetRoot() + "/Sound/" + name + ".mp3");
    // A file that cannot be opened gives an empty array, which the mixer cannot load, so
    // expectPlayable() reports it.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// The numbers of the man's calls: Belote's and Schnapsen's, then Bridge's bids.
std::vector<int> calls() {
    std::vector<int> numbers;
    for (int number = 1; number <= 22; ++number) numbers.push_back(number);
    for (int strain = 1; strain <= 5; ++strain) {
        // Strain 1 gives 31 to 37 and strain 5 gives 71 to 77. All numbers stay below 100, which
        // leaves room for the woman's, 100 higher.
        for (int level = 1; level <= 7; ++level) numbers.push_back(20 + 10 * strain + level);
    }
    return numbers;
}

class SoundFiles : public testing::Test {
protected:
    void SetUp() override {
        // The dummy driver needs no sound hardware, and must be chosen before the device is
        // opened.
        qputenv("SDL_AUDIODRIVER", "dummy");
        // The 0 allows no change of format, so clips are converted to 16-bit mono at kRate, as the
        // reading of samples below assumes.
        ASSERT_EQ(Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 1, 1024, nullptr, 0), 0) << Mix_GetError();
    }

    void TearDown() override {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }

    /// The mixer decodes it, and it is short, well clear of clipping and as loud as every other clip.
    static void expectPlayable(const QString& name) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray mp3 = soundFile(name);
        // The 1 makes the loader free the stream, while the decoded clip is freed by the pointer.
        const std::unique_ptr<Mix_Chunk, decltype(&Mix_FreeChunk)> clip(
            Mix_LoadWAV_RW(SDL_RWFromConstMem(mp3.data(), static_cast<int>(mp3.size())), 1), Mix_FreeChunk);
        ASSERT_TRUE(clip) << Mix_GetError();

        const std::span samples(reinterpret_cast<const qint16*>(clip->abuf), clip->alen / sizeof(qint16));
        // Longer than a tenth of a second, 2205 samples, and shorter than three seconds, 66150.
        ASSERT_THAT(samples.size(), testing::AllOf(testing::Gt(kRate / 10), testing::Lt(3 * kRate)));
        const auto [lowest, highest] = std::ranges::minmax(samples);
        // Negating a qint16 yields an int, so even -32768 has a proper positive value here.
        EXPECT_THAT(std::max<int>(-lowest, highest), testing::AllOf(testing::Gt(4000), testing::Lt(24000)));
        EXPECT_THAT(loudness(samples), testing::AllOf(testing::Gt(0.08), testing::Lt(0.125)));
    }
};

TEST_F(SoundFiles, EveryEffectIsAudible) {
    for (const char* name : {"0", "connect", "no_time", "showok", "moveok", "dice"}) expectPlayable(name);
}

TEST_F(SoundFiles, EveryLanguageHasEveryCallInTwoVoicesForBothSkins) {
    for (const LanguageInfo& language : allLanguages()) {
        // The length is passed along because the name need not end in a zero byte.
        const QString folder = QString::fromUtf8(language.name.data(), std::ssize(language.name)) + u'/';
        for (const int call : calls()) {
            const QString man = QString::number(call);
            const QString woman = QString::number(call + 100);
            SCOPED_TRACE((folder + man).toStdString());
            EXPECT_TRUE(soundFile(folder + man) != soundFile(folder + woman));
            for (const QString& number : {man, woman}) {
                expectPlayable(folder + number);
                // The second skin's clip must equal the first's byte for byte, so decoding one of
                // them is enough.
                EXPECT_TRUE(soundFile(folder + "olvast/" + number) == soundFile(folder + number));
            }
        }
    }
}

}  // namespace
}  // namespace velmora
