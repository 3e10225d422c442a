#pragma once

#include <QString>
#include <functional>

namespace velmora {

/// The system's protected storage for secrets. Where there is none, writing is lost and reading finds nothing.
class KeyStore {
public:
    virtual ~KeyStore() = default;

    /// Answers later, since the system may have to ask the user; with "" if there is no such secret.
    virtual void read(const QString& name, std::function<void(const QString&)> answer) = 0;
    virtual void write(const QString& name, const QString& secret) = 0;
    virtual void remove(const QString& name) = 0;
};

}  // namespace velmora
