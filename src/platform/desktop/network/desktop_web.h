#pragma once

#include <memory>

#include "platform/web.h"

class QNetworkAccessManager;

namespace velmora {

/// The system's browser, and downloads through Qt Network.
class DesktopWeb final : public Web {
public:
    DesktopWeb();
    ~DesktopWeb() override;

private:
    void browse(const QUrl& url) override;
    void download(const QUrl& url, qint64 maxBytes, Received received) override;

    std::unique_ptr<QNetworkAccessManager> network_;  // Made on first use: most runs fetch nothing.
};

}  // namespace velmora
