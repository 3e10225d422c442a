#pragma once

#include "ads/ad_settings.h"
#include "ads/extensions/web_view.h"
#include "ads/mediation_bridge.h"
#include "core/deployment.h"
#include "core/random.h"
#include "platform/web.h"
#include "ui/picture_item.h"
#include "ui/tween.h"
#include "ui/ui_context.h"

namespace velmora::ads {

/// Makes the web view; null if it cannot be had.
using WebViewMaker = std::function<std::unique_ptr<WebView>(const WebView::Options&, WebView::Events)>;

/// The maker that loads the web view's plugin from the installation, for a view over `window`.
WebViewMaker webViewFromPlugin(const QString& assetRoot, QWidget& window);

/// The advertising page, over the table or in the system's browser.
class WebPageAd {
public:
    WebPageAd(const UiContext& ui, const AdSettings& settings, const Deployment& deployment, Web& web,
              MediationBridge& mediation, WebViewMaker makeView);

    void initBrowser();
    bool isSetUp() const { return setUp_; }

    /// `label` names the game.
    void show(const QString& label);

private:
    QString addParamsToAdvUrl(const QString& label);
    void closeWebView();
    void onBackClicked();
    bool onPageStarting(const QUrl& url);
    void onReceivedMessage(const QString& text);
    void onScreenshot(const QImage& image);

    UiContext ui_;
    const AdSettings& settings_;
    const Deployment& deployment_;
    Web& web_;
    MediationBridge& mediation_;
    WebViewMaker makeView_;
    Random random_;  // Its own, so that an advertisement changes no deal.
    bool setUp_ = false;
    std::unique_ptr<WebView> view_;
    std::unique_ptr<PictureItem> screenshot_;
    Tween screenshotMotion_;
};

}  // namespace velmora::ads
