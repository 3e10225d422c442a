/*
 * Joins fields into the text of a message and blanks the passwords of one that is to be logged.
 * Cleaning happens before joining, so the delimiters after the head are exactly those between
 * fields.
 */
#include "protocol/message.h"

#include "protocol/receive_buffer.h"

namespace velmora::protocol {
namespace {

/// Where a message has its passwords, counting the fields behind its letter from 0.
struct Secret {
    QLatin1String head;
    int first;
    int last;
};

constexpr Secret kSecrets[] = {
    {QLatin1String("A"), 1, 1},            // login
    {QLatin1String("I"), 4, 4},            // registration
    {QLatin1String("S"), 0, kAnyWidth},    // password change
    {QLatin1String("B"), 1, 1},            // new table
    {QLatin1String("O"), 1, kAnyWidth},    // join
    {QLatin1String("P"), 1, kAnyWidth},    // watch
    {QLatin1String("*|I"), 0, kAnyWidth},  // new table password
};

}  // namespace

QString toField(QString text) {
    return text.remove(kDelimiter);
}

QString message(const QString& head, const QStringList& fields) {
    QStringList cleaned;
    for (const QString& field : fields) cleaned.append(toField(field));
    return head + cleaned.join(kDelimiter);
}

QString redacted(const QString& message) {
    for (const Secret& secret : kSecrets) {
        // The first matching head decides; no head in the table is the beginning of another, so
        // their order does not matter.
        if (!message.startsWith(secret.head)) continue;
        qsizetype start = secret.head.size();
        // A bar right behind the head would otherwise split off an empty field 0 and shift the
        // count, so that "A|ann|pw" lost its name and kept its password.
        if (QStringView(message).sliced(start).startsWith(kDelimiter)) ++start;

        QStringList fields = message.sliced(start).split(kDelimiter);
        // A message too short to reach the password is left as it is; "Aann|pw" becomes "Aann|".
        for (int i = secret.first; i < fields.size() && i <= secret.last; ++i) fields[i].clear();
        return message.first(start) + fields.join(kDelimiter);
    }
    return message;
}

}  // namespace velmora::protocol
