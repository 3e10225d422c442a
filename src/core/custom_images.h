#pragma once

#include <QHash>
#include <QString>

namespace velmora {

/// The addresses of the pictures that users chose for themselves, as far as this run has heard of them.
class CustomImages {
public:
    /// What the server sends for a user who has no picture of his own.
    static constexpr QStringView kNone = u"-";

    /// A user's first address stays; once the table is full, further users are dropped.
    void AddToCustomImage(const QString& user, const QString& address) {
        if (!user.isEmpty() && !ExistInCustomImage(user) && addresses_.size() < kCapacity) addresses_[user] = address;
    }

    bool ExistInCustomImage(const QString& user) const { return addresses_.contains(user); }
    QString GetCustomImage(const QString& user) const { return addresses_.value(user, kNone.toString()); }
    void RemoveFromCustomImage(const QString& user) { addresses_.remove(user); }

private:
    static constexpr int kCapacity = 1000;

    QHash<QString, QString> addresses_;
};

}  // namespace velmora
