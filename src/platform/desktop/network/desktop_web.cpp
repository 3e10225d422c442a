/*
 * Opens pages in the system's browser and fetches files into memory under limits on time, size and
 * redirects. A download ends in the finished handler, whether it succeeds, fails or is aborted,
 * and that handler alone calls the receiver, with the bytes or with nothing.
 */
#include "platform/desktop/network/desktop_web.h"

#include <QDesktopServices>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include "core/clock.h"
#include "core/log.h"

namespace velmora {
namespace {

constexpr Millis kDownloadTime = 20s;
constexpr int kMaxRedirects = 5;

}  // namespace

DesktopWeb::DesktopWeb() = default;
DesktopWeb::~DesktopWeb() = default;

void DesktopWeb::browse(const QUrl& url) {
    if (!QDesktopServices::openUrl(url)) traceError("openPage", "no browser opens " + url.toDisplayString());
}

void DesktopWeb::download(const QUrl& url, qint64 maxBytes, Received received) {
    if (!network_) network_ = std::make_unique<QNetworkAccessManager>();

    // This policy follows a redirect only to http or https, and never from https down to http.
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaxRedirects);

    QNetworkReply* reply = network_->get(request);
    // The limit covers the whole transfer. With the reply as context, the timer dies with it.
    QTimer::singleShot(kDownloadTime, reply, &QNetworkReply::abort);
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, maxBytes] {
        // Nothing is read before the end, so the bytes available are all that have arrived so far.
        if (reply->bytesAvailable() > maxBytes) reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, maxBytes, received = std::move(received)] {
        reply->deleteLater();
        const bool whole = reply->error() == QNetworkReply::NoError && reply->bytesAvailable() <= maxBytes;
        guarded("download", [&] { received(whole ? std::optional(reply->readAll()) : std::nullopt); });
    });
}

}  // namespace velmora
