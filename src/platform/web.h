#pragma once

#include <QByteArray>
#include <QImage>
#include <QUrl>
#include <functional>
#include <optional>

#include "core/lifetime.h"

namespace velmora {

/// The address as a URL, if it is an absolute http or https one. Addresses come from servers and from other users,
/// so no other kind is ever opened or fetched.
std::optional<QUrl> webAddress(const QString& address);

/// The user's browser and the downloads of the program.
class Web {
public:
    /// Gets nothing if the download failed, took too long or was too large.
    using Received = std::function<void(std::optional<QByteArray>)>;

    virtual ~Web() = default;

    /// Shows a page in a new browser window; false, and nothing shows, for an address that is no web address.
    bool openPage(const QString& address);

    /// Downloads at most `maxBytes`. The answer never comes from inside this call, and not once `owner` is gone; for
    /// an address that is no web address it does not come at all, and the result is false.
    bool fetch(const QString& address, qint64 maxBytes, const Lifetime& owner, Received received);

    /// The same for an avatar or a banner: a GIF, PNG or JPEG picture of a sane size, or else a null image.
    bool fetchPicture(const QString& address, const Lifetime& owner, std::function<void(QImage)> received);

protected:
    virtual void browse(const QUrl& url) = 0;
    virtual void download(const QUrl& url, qint64 maxBytes, Received received) = 0;
};

}  // namespace velmora
