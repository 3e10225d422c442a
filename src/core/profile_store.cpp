#include "core/profile_store.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>

#include "core/log.h"
#include "core/text.h"

namespace velmora {

ProfileStore::ProfileStore(QString file) : file_(std::move(file)) {
    if (QFile::exists(file_)) load();
}

int ProfileStore::GetProfileInt(const QString& key, int whenAbsent) const {
    const QJsonValue value = values_.value(key);
    if (value.isDouble()) return text::wrapToInt(value.toDouble());
    if (value.isString()) return text::atoi(value.toString());
    if (value.isBool()) return value.toBool() ? 1 : 0;
    return whenAbsent;
}

QString ProfileStore::GetProfileString(const QString& key, const QString& whenAbsent) const {
    const QJsonValue value = values_.value(key);
    if (value.isDouble()) return text::FloatToString(value.toDouble());
    if (value.isBool()) return value.toBool() ? "true" : "false";
    return value.toString(whenAbsent);
}

bool ProfileStore::flag(const QString& key, bool whenAbsent) const {
    return values_.value(key) == "true" || GetProfileInt(key, whenAbsent ? 1 : 0) != 0;
}

void ProfileStore::remove(const QString& key) {
    takeInFile();
    if (values_.take(key).isUndefined()) return;
    unsaved_.insert(key);
    save();
}

void ProfileStore::load() {
    QFile file(file_);
    const auto document = QJsonDocument::fromJson(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    file.close();
    if (!document.isObject()) return setAside();

    values_ = document.object();
    for (auto entry = values_.begin(); entry != values_.end();) {
        entry = entry->isNull() ? values_.erase(entry) : entry + 1;
    }
}

void ProfileStore::takeInFile() {
    if (file_.isEmpty() || !QFile::exists(file_)) return;
    const QJsonObject own = values_;
    load();
    for (const QString& key : unsaved_) {
        if (own.contains(key)) {
            values_.insert(key, own.value(key));
        } else {
            values_.remove(key);
        }
    }
}

void ProfileStore::setAside() {
    QString kept = file_ + ".damaged";
    for (int n = 2; QFile::exists(kept); ++n) kept = file_ + ".damaged" + QString::number(n);

    if (QFile::rename(file_, kept)) {
        traceError("ProfileStore", "The profile could not be read. It is kept as " + kept + "; a new one begins.");
    } else {
        traceError("ProfileStore", "The profile " + file_ + " could not be read. Settings last for this run only.");
        file_.clear();
    }
}

void ProfileStore::write(const QString& key, const QJsonValue& value) {
    takeInFile();
    if (values_.value(key) == value && !saveFailed_) return;
    values_.insert(key, value);
    unsaved_.insert(key);
    save();
}

void ProfileStore::save() {
    if (file_.isEmpty()) return unsaved_.clear();

    QDir().mkpath(QFileInfo(file_).absolutePath());
    QSaveFile file(file_);
    const bool saved = file.open(QIODevice::WriteOnly) && file.setPermissions(QFile::ReadOwner | QFile::WriteOwner) &&
                       file.write(QJsonDocument(values_).toJson()) >= 0 && file.commit();
    if (!saved && !saveFailed_) {
        traceError("ProfileStore",
                   "Cannot save " + file_ + " (" + file.errorString() + "). Settings last for this run only.");
    }
    saveFailed_ = !saved;
    if (saved) unsaved_.clear();
}

}  // namespace velmora
