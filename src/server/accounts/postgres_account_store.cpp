#include "server/accounts/postgres_account_store.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>
#include <algorithm>
#include <stdexcept>

#include "server/accounts/postgres_account_database.h"

namespace velmora::server {
namespace {

constexpr const char* kSchemes[] = {"postgresql", "postgres"};

/// The options of an address that are secrets: the account's password, and that of the client's key.
constexpr const char* kSecretOptions[] = {"password", "sslpassword"};

/// What to say of an address whose user or password holds an "@" as it is, which then looks like the host's
/// beginning: the address as shown, with the password taken out, looks right.
std::string unencodedAt(const QString& address) {
    const qsizetype start = address.indexOf("://");
    if (start < 0) return {};
    const QString authority = address.mid(start + 3).section(QRegularExpression("[/?#]"), 0, 0);
    if (authority.count('@') < 2) return {};
    // Which of the two holds it cannot be told from the address, nor shown without the password.
    return ": an @ in the user name or the password is written %40";
}

}  // namespace

bool PostgresAccountStore::isAddress(const QString& database) {
    return std::ranges::any_of(kSchemes,
                               [&](const char* scheme) { return database.startsWith(scheme + QString("://")); });
}

QString PostgresAccountStore::shown(const QString& address) {
    QUrl url(address);
    url.setPassword({});
    QUrlQuery query(url);
    for (const char* secret : kSecretOptions) query.removeAllQueryItems(secret);
    url.setQuery(query);
    return url.isValid() ? url.toString() : "(an address that is not valid)";
}

QString PostgresAccountStore::shownAsGiven(const QString& address) {
    static const QRegularExpression inQuery(R"(([?&](?:ssl)?password=)[^&#]*)",
                                            QRegularExpression::CaseInsensitiveOption);
    QString text = address;
    // Up to the last "@", as a user name or a password that holds one unencoded, the likeliest reason that an address
    // does not parse, may run: of that, only what comes before the first ":" is surely no part of a password.
    if (const qsizetype start = text.indexOf("://"); start >= 0) {
        const qsizetype info = start + 3;
        if (const qsizetype at = text.lastIndexOf('@'); at >= info) {
            const qsizetype colon = text.indexOf(':', info);
            if (colon >= 0 && colon < at) text.remove(colon, at - colon);
        }
    }
    text.replace(inQuery, R"(\1)");
    return text;
}

PostgresAccountStore::PostgresAccountStore(const QString& address, Post post, Log log, std::chrono::seconds lease,
                                           int mostWaiting, std::chrono::milliseconds longestCall,
                                           std::chrono::milliseconds timeToFinish)
    : ThreadedAccountStore(
          [address, lease](std::shared_ptr<Shared> shared, std::shared_ptr<Line> line, bool first) {
              if (const QUrl url(address, QUrl::StrictMode); !url.isValid() || !isAddress(address)) {
                  throw std::runtime_error("not a database address: " + shownAsGiven(address).toStdString() +
                                           unencodedAt(address));
              }
              using Role = PostgresAccountDatabase::Role;
              return std::make_unique<PostgresAccountDatabase>(address, first ? Role::Sessions : Role::Requests, lease,
                                                               std::move(shared), std::move(line));
          },
          kRequestConnections, std::move(post), std::move(log), mostWaiting, longestCall, timeToFinish) {}

}  // namespace velmora::server
