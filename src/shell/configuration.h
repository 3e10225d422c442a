#pragma once

#include <QSize>

#include "core/build_switches.h"
#include "core/clock.h"
#include "core/deployment.h"
#include "core/launch_parameters.h"
#include "core/profile_store.h"
#include "core/random.h"
#include "platform/audio.h"
#include "platform/hosting_page.h"
#include "platform/key_store.h"
#include "platform/transport.h"
#include "platform/web.h"
#include "ui/stage.h"

namespace velmora {

/// What is decided before the client starts.
struct Configuration {
    BuildSwitches build;
    LaunchParameters launch;
    Deployment deployment;
    QSize stageSize{1280, 800};  ///< The phone's screen or the window, which shows the stage whole.
    QString assetRoot;           ///< Holds the pictures, sounds, language tables and game modules.
    QString deviceLanguage;      ///< Two letters: "de".
};

/// The client's ties to the world, real or faked. They outlive it.
struct Backends {
    Clock& clock;
    Random& random;
    ProfileStore& profile;
    KeyStore& keyStore;
    Audio& audio;
    Web& web;
    Transport& transport;
    HostingPage& hostingPage;
};

}  // namespace velmora
