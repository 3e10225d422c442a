#pragma once

#include <QJsonObject>
#include <QSet>
#include <QString>
#include <optional>

namespace velmora {

/// The user's settings and records: one JSON file in which a value keeps the kind it was written with.
///
/// Every write is saved at once, by replacing the file, which only its owner can read. When saving fails, the value
/// still holds for this run.
///
/// Another program, or another page of the same browser, may keep the same file. So a read or a write first takes in
/// what the file holds now, if it was saved since, and a write changes only its own key there: nothing that the other
/// saved is written over, nor a value computed from an older one.
class ProfileStore {
public:
    /// A store that lives in memory only.
    ProfileStore() = default;

    /// The store in `file`. A file that cannot be understood is set aside, never overwritten.
    explicit ProfileStore(QString file);

    ProfileStore(const ProfileStore&) = delete;
    ProfileStore& operator=(const ProfileStore&) = delete;

    bool contains(const QString& key) const;

    int GetProfileInt(const QString& key, int whenAbsent) const;
    QString GetProfileString(const QString& key, const QString& whenAbsent = {}) const;
    bool flag(const QString& key, bool whenAbsent) const;

    void WriteProfileInt(const QString& key, int value) { write(key, value); }
    void WriteProfileString(const QString& key, const QString& value) { write(key, value); }
    void writeFlag(const QString& key, bool value) { write(key, value); }
    void remove(const QString& key);

    /// When the file was last replaced, and its size.
    struct FileStamp {
        qint64 modified = -1;
        qint64 size = -1;
        bool operator==(const FileStamp&) const = default;
    };

private:
    /// The values, taken in again from the file if it was saved by another since this store last looked at it.
    const QJsonObject& current() const;
    void load();
    /// Before a write: takes in the file as it is now, or sets it aside if it cannot be understood.
    void takeInFile();
    std::optional<QJsonObject> readFile() const;
    /// The file's values, with those that this store could not save yet.
    void takeIn(QJsonObject stored) const;
    void setAside();
    void write(const QString& key, const QJsonValue& value);
    void save();

    QString file_;
    /// What the file held when this store last read or wrote it, with the changes that could not be saved since.
    mutable QJsonObject values_;
    mutable FileStamp seen_;
    /// Keys written or removed here since the last save that succeeded.
    QSet<QString> unsaved_;
    bool saveFailed_ = false;
};

}  // namespace velmora
