#pragma once

#include <QTimer>

#include "platform/key_store.h"

namespace velmora {

/// A browser has no key store that a page may use, and its storage is no place for a password: so nothing is kept
/// beyond the run.
class NoKeyStore final : public KeyStore {
public:
    void read(const QString&, std::function<void(const QString&)> answer) override {
        QTimer::singleShot(0, [answer = std::move(answer)] { answer({}); });
    }
    void write(const QString&, const QString&) override {}
    void remove(const QString&) override {}
};

}  // namespace velmora
