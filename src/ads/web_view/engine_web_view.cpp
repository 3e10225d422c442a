/*
 * Shows web pages in a view laid over the window and reports what happens in them through the
 * owner's callbacks. open() puts up a fresh view and page, close() takes them down, and view_ is
 * set only in between; while it is null, going back and calling the page do nothing. Page turns
 * navigation requests and marked console lines into events, and callPage() carries text the other
 * way. The pages share one profile, whose script and settings the constructor puts in place before
 * the first page exists.
 */
#include "ads/web_view/engine_web_view.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMouseEvent>
#include <QShortcut>
#include <QWebEngineHistory>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

namespace velmora::ads {
namespace {

// A page's message travels as a console line, so that no object of the program is ever within a page's reach.
const QString kMessagePrefix = "velmora-message:";

// Gives pages window.Velmora.send(text). It must exist before the page's own scripts run, and in
// their world, or they could not call it. The function holds on to console.log as it was at that
// moment, so a page that replaces console.log later can still send.
QWebEngineScript bridgeScript() {
    QWebEngineScript script;
    script.setSourceCode("window.Velmora = {send: (say => text => say('" + kMessagePrefix +
                         "' + text))(console.log)};");
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(true);
    return script;
}

/// A page that asks before it navigates, and opens no dialog: those would stop the game underneath.
class Page final : public QWebEnginePage {
public:
    // Only refers to the events, so their owner must outlive the page.
    Page(QWebEngineProfile& profile, const WebView::Events& events, QObject* parent)
        : QWebEnginePage(&profile, parent), events_(events) {}

private:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override { return events_.onPageStarting(url); }

    // A link that asks for a new window opens in this one.
    QWebEnginePage* createWindow(WebWindowType) override { return this; }

    // A page's send("done") arrives as "velmora-message:done" and is passed on as "done". Other
    // console lines are dropped.
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& line, int, const QString&) override {
        if (line.startsWith(kMessagePrefix)) events_.onReceivedMessage(line.mid(kMessagePrefix.size()));
    }

    void javaScriptAlert(const QUrl&, const QString&) override {}
    bool javaScriptConfirm(const QUrl&, const QString&) override { return false; }
    bool javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*) override { return false; }
    QStringList chooseFiles(FileSelectionMode, const QStringList&, const QStringList&) override { return {}; }

    const WebView::Events& events_;
};

}  // namespace

EngineWebView::EngineWebView(QWidget& window, const Options& options, Events events)
    : window_(window), background_(options.background), events_(std::move(events)) {
    profile_.setHttpUserAgent(options.userAgent);
    profile_.scripts()->insert(bridgeScript());
    profile_.settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    profile_.settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    // So that such a link is asked about, and refused with a word to the page, rather than dropped unseen.
    profile_.settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::AllowAllUnknownUrlSchemes);
    window.installEventFilter(this);
}

// Every page must be gone before its profile.
EngineWebView::~EngineWebView() {
    delete view_;
    for (QWebEngineView* view : std::as_const(closedViews_)) delete view;
}

void EngineWebView::open(const QUrl& url) {
    close();
    view_ = new QWebEngineView(&window_);
    view_->setPage(new Page(profile_, events_, view_));
    view_->page()->setBackgroundColor(background_);
    view_->setContextMenuPolicy(Qt::NoContextMenu);

    connect(view_, &QWebEngineView::loadStarted, this,
            [this, view = view_] { events_.log("onPageStarted = " + view->url().toString()); });
    connect(view_, &QWebEngineView::loadProgress, this,
            [this](int percent) { events_.log("onPageProgress " + QString::number(percent)); });
    connect(view_, &QWebEngineView::loadFinished, this, [this] { events_.log("onPageFinished"); });
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Back}) new QShortcut(key, view_, events_.onBackClicked);

    view_->setGeometry(window_.rect());
    view_->load(url);
    view_->show();
    view_->setFocus();
    // Mouse presses go to the inner widget that draws the page, not to the view, so that one is
    // watched.
    if (QWidget* surface = view_->focusProxy()) surface->installEventFilter(this);
}

void EngineWebView::close() {
    if (!view_) return;
    view_->disconnect(this);
    view_->hide();
    // Deletion waits for the event loop, so that a page's own callback may lead here without
    // losing the page under it. closedViews_ remembers the view until then, for the destructor;
    // entries already deleted have turned null and are dropped.
    view_->deleteLater();
    closedViews_.removeAll(nullptr);
    closedViews_ << std::exchange(view_, nullptr);
    window_.setFocus();
}

bool EngineWebView::canGoBack() const {
    return view_ && view_->history()->canGoBack();
}

void EngineWebView::goBack() {
    if (view_) view_->back();
}

void EngineWebView::callPage(const QString& function, const QString& argument) {
    if (!view_) return;
    // JSON does the quoting, and the array is spread into arguments: f with say "hi" becomes
    // f(...["say \"hi\""]). The function's name goes in as it stands.
    view_->page()->runJavaScript(function + "(..." + QJsonDocument(QJsonArray{argument}).toJson() + ")");
}

bool EngineWebView::eventFilter(QObject* watched, QEvent* event) {
    if (view_ && watched == &window_ && event->type() == QEvent::Resize) view_->setGeometry(window_.rect());
    if (watched != &window_ && event->type() == QEvent::MouseButtonPress) {
        const QPoint point = static_cast<QMouseEvent*>(event)->pos();
        events_.log(QString("onTouch %1, %2").arg(point.x()).arg(point.y()));
    }
    return false;
}

}  // namespace velmora::ads
