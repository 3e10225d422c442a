#pragma once

#include "ads/advertising.h"
#include "ads/banners.h"
#include "shell/backdrop.h"
#include "shell/configuration.h"
#include "shell/cursors.h"
#include "shell/online_session.h"

namespace velmora {

/// Tells the advertising of the moments that concern it: deals, games, logins and their ends.
class Advertisements {
public:
    struct Parts {
        CurrentGame& game;
        ServerChannel& server;
        OnlineSession& session;
        const Backdrop& backdrop;
        Cursors& cursors;
        QWidget& window;
    };

    Advertisements(const UiContext& ui, const Configuration& configuration, const Backends& backends,
                   const Parts& parts);

private:
    ads::UnsupportedMediation mediation_;
    ads::UnsupportedSecondNetwork secondNetwork_;
    ads::Advertising advertising_;
    ads::Banners banners_;
    QObject connections_;
};

}  // namespace velmora
