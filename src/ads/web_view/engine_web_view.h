#pragma once

#include <QWebEngineProfile>
#include <QWebEngineView>

#include "ads/extensions/web_view.h"

namespace velmora::ads {

/// The web view, on Qt WebEngine. Each advertisement gets a page of its own, which is deleted when it is closed.
class EngineWebView final : public QObject, public WebView {
public:
    EngineWebView(QWidget& window, const Options& options, Events events);
    ~EngineWebView() override;

    void open(const QUrl& url) override;
    void close() override;
    bool canGoBack() const override;
    void goBack() override;
    void callPage(const QString& function, const QString& argument) override;

private:
    bool eventFilter(QObject* watched, QEvent* event) override;

    QWidget& window_;
    QColor background_;
    Events events_;
    QWebEngineProfile profile_;  // Without a name, so nothing is kept on disk.
    QWebEngineView* view_ = nullptr;
    QList<QPointer<QWebEngineView>> closedViews_;
};

}  // namespace velmora::ads
