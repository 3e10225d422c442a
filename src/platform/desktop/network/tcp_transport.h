/*
 * Opens TCP connections, encrypted on request, each as a socket that the caller owns.
 */
#pragma once

#include "platform/transport.h"

namespace velmora {

class TcpTransport final : public Transport {
public:
    std::unique_ptr<Socket> connect(const QString& host, int port, const Encryption& encryption,
                                    Events events) override;
};

}  // namespace velmora
