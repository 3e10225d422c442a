#pragma once

#include "app/this_platform.h"
#include "core/system_clock.h"
#include "platform/plugins/plugin_audio.h"
#include "platform/plugins/plugin_network.h"
#include "shell/main.h"

namespace velmora {

/// The client on the real back ends, in its window.
class VelmoraOstrel {
public:
    explicit VelmoraOstrel(const Configuration& configuration);

    /// Where the pictures, sounds, language tables and game modules are installed.
    static QString assetRoot();

    /// Where the user's profile is kept.
    static QString profileFolder();
    static QString profileFile();

private:
    QByteArray stagePlaces() const;
    void keepForOffline();

    SystemClock clock_;
    Random random_;
    ProfileStore profile_;
    PlatformKeyStore keyStore_;
    PluginAudio audio_;
    PluginNetwork network_;
    PlatformPage page_;
    Main main_;
    Lifetime life_;
    bool tableWasUp_ = false;
};

}  // namespace velmora
