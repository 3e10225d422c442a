#pragma once

#include <QHash>

#include "core/lifetime.h"
#include "core/profile_store.h"
#include "platform/key_store.h"

namespace velmora {

enum class Secret { LoginPassword, TablePassword };

/// The passwords that are saved for the user. They go to the key store, never to the profile; without a key store
/// they last for this run.
class Secrets {
public:
    /// Moves into the key store what an earlier version left in the profile.
    Secrets(KeyStore& keyStore, ProfileStore& profile);

    /// Answers at once if this run knows the secret already, else later; with "" if none is saved.
    void read(Secret secret, const Lifetime& owner, std::function<void(const QString&)> answer);

    /// The empty text deletes the secret.
    void write(Secret secret, const QString& text);

private:
    KeyStore& keyStore_;
    QHash<QString, QString> known_;
    Lifetime life_;
};

}  // namespace velmora
