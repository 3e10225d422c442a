#pragma once

#include "ads/ad_settings.h"
#include "ads/extensions/networks.h"

namespace velmora::ads {

/// Our side of the second network, whose notifications are only logged.
class SecondNetworkBridge {
public:
    explicit SecondNetworkBridge(SecondNetwork& network) : network_(network) {}

    /// Sets the network up, if the settings want it and one of its kinds.
    void initAdmob(const AdSettings& settings, const QString& edition);

    /// Asks for the first kind that the settings want.
    void show(const AdSettings& settings);

private:
    void showRewardedVideoAd();
    void showInterstitialAd();

    SecondNetwork& network_;
    std::optional<QString> unitId_;  // Once it is set up.
};

}  // namespace velmora::ads
