#pragma once

#include "ads/second_network_bridge.h"
#include "ads/web_page_ad.h"
#include "core/build_switches.h"

namespace velmora::ads {

/// What shows the advertisements. The networks outlive the Advertising.
struct Extensions {
    MediationNetwork& mediation;
    SecondNetwork& second;
    WebViewMaker makeWebView;
};

/// Fetches the advertising settings, and decides at the start of each deal whether an advertisement is due, and which.
/// An advertisement never holds up the game.
class Advertising {
public:
    Advertising(const UiContext& ui, const BuildSwitches& build, const Deployment& deployment, Web& web,
                const Extensions& extensions);

    /// `label` names the game; `online` also holds for a watcher.
    void checkAdvSettings(const QString& label, bool online);

    /// The app has lost the foreground, or has it again.
    void onDeactivate();
    void onActivate();

private:
    void loadAdvConfig(const QString& address, Web& web);
    void advConfigComplete(const QString& file);
    void showFirstKind(const QString& label);

    Clock& clock_;
    const BuildSwitches& build_;
    AdSettings settings_;
    Millis lastAdvTime_;
    MediationBridge mediation_;
    SecondNetworkBridge second_;
    WebPageAd page_;
    Lifetime life_;
};

}  // namespace velmora::ads
