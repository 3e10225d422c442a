#pragma once

#include "ads/ad_settings.h"
#include "ads/extensions/networks.h"
#include "core/lifetime.h"

namespace velmora::ads {

/// Our side of the mediation network. Nothing that it reports changes anything in the app.
class MediationBridge {
public:
    explicit MediationBridge(MediationNetwork& network) : network_(network) {}

    /// Sets the network up, if the settings want one of its kinds.
    void initIronSource(const AdSettings& settings, const QString& edition);

    /// Asks for an advertisement, whether or not one is ready.
    void showAtStartup(MediationKind kind) { show(kind, "Startup"); }

    /// For a page that asks for it.
    void showOfferwall();

    void onPause();
    void onResume();

private:
    void listenTo(MediationKind kind);
    void show(MediationKind kind, const std::optional<QString>& placement);

    MediationNetwork& network_;
    bool ready_ = false;
    Lifetime life_;
};

}  // namespace velmora::ads
