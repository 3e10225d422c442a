/*
 * Holds the settings as a JSON object in memory and merges it with the file whenever the file's
 * stamp differs from the one last seen. Reads go through current(), which leaves an unreadable
 * file where it is. Writes and removals go through takeInFile(), which sets such a file aside, and
 * then change one key, mark it in unsaved_ and save the whole object. Marked keys win over the
 * file's values until a save succeeds.
 */
#include "core/profile_store.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <chrono>
#include <filesystem>

#include "core/log.h"
#include "core/text.h"

namespace velmora {
namespace {

/// Each save replaces the file, so another writer's save shows as a new time or size.
ProfileStore::FileStamp stampOf(const QString& file) {
    std::error_code error;
    const std::filesystem::path path = file.toStdString();
    const auto modified = std::filesystem::last_write_time(path, error);
    // A file that is missing or cannot be examined gets the default stamp, the same that a store
    // holds before it has read anything, so current() then simply answers from memory.
    if (error) return {};
    const auto size = std::filesystem::file_size(path, error);
    if (error) return {};
    const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(modified.time_since_epoch());
    return {static_cast<qint64>(nanoseconds.count()), static_cast<qint64>(size)};
}

}  // namespace

ProfileStore::ProfileStore(QString file) : file_(std::move(file)) {
    if (QFile::exists(file_)) load();
}

int ProfileStore::GetProfileInt(const QString& key, int whenAbsent) const {
    const QJsonValue value = current().value(key);
    if (value.isDouble()) return text::wrapToInt(value.toDouble());
    if (value.isString()) return text::atoi(value.toString());
    if (value.isBool()) return value.toBool() ? 1 : 0;
    return whenAbsent;
}

QString ProfileStore::GetProfileString(const QString& key, const QString& whenAbsent) const {
    const QJsonValue value = current().value(key);
    if (value.isDouble()) return text::FloatToString(value.toDouble());
    if (value.isBool()) return value.toBool() ? "true" : "false";
    return value.toString(whenAbsent);
}

bool ProfileStore::flag(const QString& key, bool whenAbsent) const {
    return current().value(key) == "true" || GetProfileInt(key, whenAbsent ? 1 : 0) != 0;
}

void ProfileStore::remove(const QString& key) {
    takeInFile();
    if (values_.take(key).isUndefined()) return;
    unsaved_.insert(key);
    save();
}

bool ProfileStore::contains(const QString& key) const {
    return current().contains(key);
}

const QJsonObject& ProfileStore::current() const {
    if (file_.isEmpty() || stampOf(file_) == seen_) return values_;
    // A file that cannot be understood stays for the next write to set aside.
    if (const auto stored = readFile()) takeIn(*stored);
    return values_;
}

void ProfileStore::load() {
    if (const auto stored = readFile()) return takeIn(*stored);
    setAside();
}

void ProfileStore::takeInFile() {
    // A deleted file must not reach load(): it would count as unreadable, setAside() would fail to
    // rename it, and clearing file_ would end all saving for this run.
    if (!file_.isEmpty() && QFile::exists(file_) && stampOf(file_) != seen_) load();
}

std::optional<QJsonObject> ProfileStore::readFile() const {
    // The stamp is taken before the contents. If another program saves in between, the stamp is
    // too old and the next access reads again; taken afterwards, it would hide that save.
    seen_ = stampOf(file_);
    QFile file(file_);
    const auto document = QJsonDocument::fromJson(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    if (!document.isObject()) {
        // Forgetting the stamp keeps the file from passing as already seen. Otherwise the next
        // write would skip load() and save over it.
        seen_ = {};
        return std::nullopt;
    }
    QJsonObject stored = document.object();
    // Null entries are dropped so that contains() treats them as absent, as the getters do.
    for (auto entry = stored.begin(); entry != stored.end();) {
        entry = entry->isNull() ? stored.erase(entry) : entry + 1;
    }
    return stored;
}

void ProfileStore::takeIn(QJsonObject stored) const {
    // A marked key that is missing from values_ was removed here, so it is removed from the file's
    // values too. If the file holds a=1 and b=2 while a=5 is still unsaved, the result is a=5 and
    // b=2.
    for (const QString& key : unsaved_) {
        if (values_.contains(key)) {
            stored.insert(key, values_.value(key));
        } else {
            stored.remove(key);
        }
    }
    values_ = std::move(stored);
}

void ProfileStore::setAside() {
    QString kept = file_ + ".damaged";
    for (int n = 2; QFile::exists(kept); ++n) kept = file_ + ".damaged" + QString::number(n);

    if (QFile::rename(file_, kept)) {
        traceError("ProfileStore", "The profile could not be read. It is kept as " + kept + "; a new one begins.");
    } else {
        traceError("ProfileStore", "The profile " + file_ + " could not be read. Settings last for this run only.");
        // Without a file name the store lives in memory only, so the file that could not be moved
        // is left untouched.
        file_.clear();
    }
}

void ProfileStore::write(const QString& key, const QJsonValue& value) {
    takeInFile();
    // An equal value needs no save, unless the last save failed: then even an unchanged write
    // tries again, and success stores all the pending keys with it.
    if (values_.value(key) == value && !saveFailed_) return;
    values_.insert(key, value);
    unsaved_.insert(key);
    save();
}

void ProfileStore::save() {
    if (file_.isEmpty()) return unsaved_.clear();

    QDir().mkpath(QFileInfo(file_).absolutePath());
    QSaveFile file(file_);
    // QSaveFile writes to a temporary file and replaces the real one only in commit(), so a
    // failure at any step leaves the old profile whole. The permissions are set before any data is
    // written.
    const bool saved = file.open(QIODevice::WriteOnly) && file.setPermissions(QFile::ReadOwner | QFile::WriteOwner) &&
                       file.write(QJsonDocument(values_).toJson()) >= 0 && file.commit();
    // Only the first of several failures in a row is logged; a successful save resets this.
    if (!saved && !saveFailed_) {
        traceError("ProfileStore",
                   "Cannot save " + file_ + " (" + file.errorString() + "). Settings last for this run only.");
    }
    saveFailed_ = !saved;
    if (!saved) return;
    unsaved_.clear();
    // Without the new stamp, the next access would take this save for another program's and read
    // the file again.
    seen_ = stampOf(file_);
}

}  // namespace velmora
