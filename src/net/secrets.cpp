/*
 * Keeps saved passwords in the key store, with known_ in front of it as this run's memory. Both
 * read() and write() look there first, so the key store is asked only for a name not yet known.
 */
#include "net/secrets.h"

namespace velmora {
namespace {

QString nameOf(Secret secret) {
    return secret == Secret::LoginPassword ? "pass" : "gamePassword";
}

}  // namespace

Secrets::Secrets(KeyStore& keyStore, ProfileStore& profile) : keyStore_(keyStore) {
    for (const Secret secret : {Secret::LoginPassword, Secret::TablePassword}) {
        if (!profile.contains(nameOf(secret))) continue;
        // Goes through write() so that known_ has the text at once, and comes before the profile's
        // copy is removed.
        write(secret, profile.GetProfileString(nameOf(secret)));
        profile.remove(nameOf(secret));
    }
}

void Secrets::read(Secret secret, const Lifetime& owner, std::function<void(const QString&)> answer) {
    const QString name = nameOf(secret);
    if (known_.contains(name)) return answer(known_.value(name));

    keyStore_.read(name, life_.guard([this, name, tell = owner.guard(std::move(answer))](const QString& text) mutable {
        if (!known_.contains(name)) known_[name] = text;  // What was written meanwhile is newer.
        tell(known_.value(name));
    }));
}

void Secrets::write(Secret secret, const QString& text) {
    const QString name = nameOf(secret);
    // An unknown name is not skipped even for an empty text, as the key store may still hold an
    // old secret.
    if (known_.contains(name) && known_[name] == text) return;
    known_[name] = text;
    text.isEmpty() ? keyStore_.remove(name) : keyStore_.write(name, text);
}

}  // namespace velmora
