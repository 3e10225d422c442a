/*
 * Wraps EngineWebView in a Qt plugin, so that a host can create the view through the WebViewPlugin
 * interface alone.
 */
#include "ads/web_view/engine_web_view.h"

namespace velmora::ads {

class EnginePlugin final : public QObject, public WebViewPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VELMORA_WEB_VIEW_PLUGIN_IID FILE "plugin.json")
    Q_INTERFACES(velmora::ads::WebViewPlugin)

public:
    std::unique_ptr<WebView> createWebView(QWidget& window, const WebView::Options& options,
                                           WebView::Events events) override {
        // The view keeps a reference to the window, which must outlive it.
        return std::make_unique<EngineWebView>(window, options, std::move(events));
    }
};

}  // namespace velmora::ads

#include "web_view_plugin.moc"
