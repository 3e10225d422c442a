#pragma once

#include <QByteArray>
#include <QObject>
#include <QThreadPool>
#include <functional>

namespace velmora::server {

/// Salted, slow password hashes. A hash takes a tenth of a second, which no table should wait for, so the work is done
/// on other threads; the answers come on the thread that asked.
class PasswordHasher {
public:
    enum class Effort { Full, TrivialForTests };

    /// With no threads, every call answers before it returns.
    PasswordHasher(Effort effort, int threads);
    ~PasswordHasher();

    /// Empty if there was not memory enough.
    static QByteArray hashNow(const QString& password, Effort effort);

    void hash(const QString& password, std::function<void(const QByteArray&)> done);
    void verify(const QString& password, const QByteArray& hash, std::function<void(bool)> done);

private:
    template <class Work, class Done>
    void run(Work work, Done done);

    Effort effort_;
    bool threaded_;
    QObject answers_;
    QThreadPool pool_;
};

}  // namespace velmora::server
