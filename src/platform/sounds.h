#pragma once

#include <QHash>

#include "core/preferences.h"
#include "platform/assets.h"
#include "platform/audio.h"

namespace velmora {

/// The ids of the clips that more than one game uses.
namespace sound {
inline constexpr int kCard = 0;        ///< A card lands.
inline constexpr int kChime = 1112;    ///< A deal starts, a chat line arrives, a user sits down.
inline constexpr int kWarning = 1113;  ///< The time for a move runs out.
inline constexpr int kClick = 1200;    ///< A tile or a pawn is put down.
}  // namespace sound

/// The folder of the spoken calls in a language, or of an affiliate's own calls in it: "Sound/English/olvast/".
inline QString voiceFolder(const QString& language, const QString& affiliateFolder = {}) {
    return "Sound/" + language + '/' + affiliateFolder;
}

/// The clips that the shell and the modules play by id, and the user's sound switch.
class Sounds {
public:
    Sounds(Audio& audio, const Assets& assets, ProfileStore& profile);

    /// Registers the asset at `path` under an id, in place of what the id had.
    void add(int id, const QString& path) { paths_[id] = path; }

    /// Plays a clip once, if the sound is on. The woman's voice is the clip of the id + 100. A missing clip is silent.
    void Play(int id, Voice voice = Voice::Man);

    /// The sound switch.
    bool zvuk() const { return on_; }
    void setZvuk(bool on);

    /// Keeps a clip playing at volume 0, so that a device that sleeps when idle never swallows the start of a sound.
    void playSoundSilentlyEndlessly();

    /// Stops the endless clip and plays nothing more, for good; a clip already under way plays out. The switch stays.
    void end();

private:
    Audio& audio_;
    const Assets& assets_;
    ProfileStore& profile_;
    QHash<int, QString> paths_;
    std::unique_ptr<Audio::Channel> silence_;
    bool on_ = true;
    bool ended_ = false;
};

}  // namespace velmora
