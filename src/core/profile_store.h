#pragma once

#include <QJsonObject>
#include <QSet>
#include <QString>

namespace velmora {

/// The user's settings and records: one JSON file in which a value keeps the kind it was written with.
///
/// Every write is saved at once, by replacing the file, which only its owner can read. When saving fails, the value
/// still holds for this run.
///
/// Another program, or another page of the same browser, may keep the same file. So each write first takes in what
/// the file holds now, and changes only its own key there: nothing that the other saved is written over.
class ProfileStore {
public:
    /// A store that lives in memory only.
    ProfileStore() = default;

    /// The store in `file`. A file that cannot be understood is set aside, never overwritten.
    explicit ProfileStore(QString file);

    ProfileStore(const ProfileStore&) = delete;
    ProfileStore& operator=(const ProfileStore&) = delete;

    bool contains(const QString& key) const { return values_.contains(key); }

    int GetProfileInt(const QString& key, int whenAbsent) const;
    QString GetProfileString(const QString& key, const QString& whenAbsent = {}) const;
    bool flag(const QString& key, bool whenAbsent) const;

    void WriteProfileInt(const QString& key, int value) { write(key, value); }
    void WriteProfileString(const QString& key, const QString& value) { write(key, value); }
    void writeFlag(const QString& key, bool value) { write(key, value); }
    void remove(const QString& key);

private:
    void load();
    /// Takes in the file as it is now, keeping the changes that could not be saved yet.
    void takeInFile();
    void setAside();
    void write(const QString& key, const QJsonValue& value);
    void save();

    QString file_;
    QJsonObject values_;
    /// Keys written or removed here since the last save that succeeded.
    QSet<QString> unsaved_;
    bool saveFailed_ = false;
};

}  // namespace velmora
