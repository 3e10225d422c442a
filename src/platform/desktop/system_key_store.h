#pragma once

#include "platform/key_store.h"

namespace velmora {

/// The desktop's wallet, through QtKeychain, which is never allowed to fall back to a file.
class SystemKeyStore final : public KeyStore {
public:
    void read(const QString& name, std::function<void(const QString&)> answer) override;
    void write(const QString& name, const QString& secret) override;
    void remove(const QString& name) override;
};

}  // namespace velmora
