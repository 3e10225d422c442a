/*
 * Reads, writes and removes secrets through QtKeychain jobs that run on after the call returns.
 * Each job belongs to the application, not to the store, so it can finish after the store is gone.
 */
#include "platform/desktop/system_key_store.h"

#include <QCoreApplication>

#include <qt6keychain/keychain.h>

#include "core/log.h"

namespace velmora {
namespace {

/// A job that deletes itself when it is done.
template <class Job>
Job* jobFor(const QString& name) {
    auto* job = new Job("velmora-games", QCoreApplication::instance());
    job->setInsecureFallback(false);
    job->setKey(name);
    return job;
}

}  // namespace

void SystemKeyStore::read(const QString& name, std::function<void(const QString&)> answer) {
    auto* job = jobFor<QKeychain::ReadPasswordJob>(name);
    QObject::connect(job, &QKeychain::Job::finished, [job, answer = std::move(answer)] {
        // Every error gives an empty text, so the caller cannot tell a missing secret from a
        // refused one.
        guarded("KeyStore", [&] { answer(job->error() == QKeychain::NoError ? job->textData() : QString()); });
    });
    job->start();
}

void SystemKeyStore::write(const QString& name, const QString& secret) {
    auto* job = jobFor<QKeychain::WritePasswordJob>(name);
    job->setTextData(secret);
    QObject::connect(job, &QKeychain::Job::finished, [job] {
        if (job->error() == QKeychain::NoError) return;
        traceError("KeyStore", job->errorString() + ". The password is kept for this run only.");
    });
    job->start();
}

void SystemKeyStore::remove(const QString& name) {
    // Nothing listens for the result, so a failed removal goes unreported.
    jobFor<QKeychain::DeletePasswordJob>(name)->start();
}

}  // namespace velmora
