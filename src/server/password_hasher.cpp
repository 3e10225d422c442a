/*
 * Hashes and checks passwords with libsodium, on pool threads if there are any and otherwise
 * inside the call. Hashing and checking share one helper, which works on a pool thread and queues
 * the answer to an object of the hasher's own thread, so callbacks run in that thread's event
 * loop.
 */
#include "server/password_hasher.h"

#include <stdexcept>

#include <sodium.h>

namespace velmora::server {
namespace {

void requireSodium() {
    if (sodium_init() < 0) throw std::runtime_error("cannot start libsodium");
}

}  // namespace

PasswordHasher::PasswordHasher(Effort effort, int threads) : effort_(effort), threaded_(threads > 0) {
    requireSodium();
    if (threaded_) pool_.setMaxThreadCount(threads);
}

PasswordHasher::~PasswordHasher() {
    // Work that has not begun is dropped, and its callback is never called; work under way is
    // waited for, as it still posts to answers_.
    pool_.clear();
    pool_.waitForDone();
}

QByteArray PasswordHasher::hashNow(const QString& password, Effort effort) {
    requireSodium();
    const bool full = effort == Effort::Full;
    const QByteArray bytes = password.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    const int failed = crypto_pwhash_str(hash, bytes.constData(), bytes.size(),
                                         full ? crypto_pwhash_OPSLIMIT_INTERACTIVE : crypto_pwhash_OPSLIMIT_MIN,
                                         full ? crypto_pwhash_MEMLIMIT_INTERACTIVE : crypto_pwhash_MEMLIMIT_MIN);
    return failed ? QByteArray() : QByteArray(hash);
}

template <class Work, class Done>
void PasswordHasher::run(Work work, Done done) {
    if (!threaded_) return done(work());
    pool_.start([this, work, done] {
        // The capture runs work() here, on the pool thread; only done waits for the event loop.
        QMetaObject::invokeMethod(
            &answers_, [done, result = work()] { done(result); }, Qt::QueuedConnection);
    });
}

void PasswordHasher::hash(const QString& password, std::function<void(const QByteArray&)> done) {
    run([password, effort = effort_] { return hashNow(password, effort); }, std::move(done));
}

void PasswordHasher::verify(const QString& password, const QByteArray& hash, std::function<void(bool)> done) {
    const auto matches = [hash, bytes = password.toUtf8()] {
        // The stored hash carries its own salt and cost, so effort_ plays no part.
        return crypto_pwhash_str_verify(hash.constData(), bytes.constData(), bytes.size()) == 0;
    };
    run(matches, std::move(done));
}

}  // namespace velmora::server
