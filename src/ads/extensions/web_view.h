#pragma once

#include <QColor>
#include <QImage>
#include <QUrl>
#include <QWidget>
#include <QtPlugin>
#include <functional>
#include <memory>

namespace velmora::ads {

/// A web page over the whole window. It keeps cookies, other sites' too, for the run; can be zoomed; is never told
/// the location; and rejects a page whose certificate is bad.
class WebView {
public:
    struct Events {
        std::function<void()> onBackClicked;

        /// A navigation is about to start; false stops it.
        std::function<bool(const QUrl&)> onPageStarting;

        /// The page has called Velmora.send(text).
        std::function<void(const QString& text)> onReceivedMessage;

        /// A picture of the page, from a view that takes them unasked.
        std::function<void(const QImage&)> onScreenshot;

        /// The progress of a load, and touches.
        std::function<void(const QString& line)> log;
    };

    struct Options {
        QString userAgent;
        QColor background;
    };

    virtual ~WebView() = default;

    virtual void open(const QUrl& url) = 0;

    /// Also from inside one of its own events.
    virtual void close() = 0;

    virtual bool canGoBack() const = 0;
    virtual void goBack() = 0;

    /// Calls a function of the page's own script with one text.
    virtual void callPage(const QString& function, const QString& argument) = 0;
};

/// What the web view's plugin offers. It is a plugin so that a run without web advertisements never loads a browser.
class WebViewPlugin {
public:
    virtual ~WebViewPlugin() = default;
    virtual std::unique_ptr<WebView> createWebView(QWidget& window, const WebView::Options& options,
                                                   WebView::Events events) = 0;
};

}  // namespace velmora::ads

#define VELMORA_WEB_VIEW_PLUGIN_IID "org.velmora.WebViewPlugin/1"
Q_DECLARE_INTERFACE(velmora::ads::WebViewPlugin, VELMORA_WEB_VIEW_PLUGIN_IID)
