#pragma once

#include <QString>

namespace velmora::protocol {

/// A server list entry's port, as its field carries it: a port that takes TLS has a "+" before it, which a client that
/// knows no TLS reads as the same number, and so still reaches the server plainly.
inline QString portField(int port, bool tls) {
    return tls ? u'+' + QString::number(port) : QString::number(port);
}

inline bool marksTls(const QString& portField) {
    return portField.trimmed().startsWith(u'+');
}

}  // namespace velmora::protocol
