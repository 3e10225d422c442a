#pragma once

#include "app/desktop_page.h"
#include "core/system_clock.h"
#include "platform/desktop/plugin_audio.h"
#include "platform/desktop/plugin_network.h"
#include "platform/desktop/system_key_store.h"
#include "shell/main.h"

namespace velmora {

/// The client on the real back ends, in its window.
class VelmoraOstrel {
public:
    explicit VelmoraOstrel(const Configuration& configuration);

private:
    SystemClock clock_;
    Random random_;
    ProfileStore profile_;
    SystemKeyStore keyStore_;
    PluginAudio audio_;
    PluginNetwork network_;
    DesktopPage page_;
    Main main_;
    Lifetime life_;
};

}  // namespace velmora
