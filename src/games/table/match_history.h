#pragma once

#include <QDateTime>

#include "core/profile_store.h"

namespace velmora {

/// Appends a finished match to a game's history in the profile: "<3.2.2024 21:5> " + text + "w;" or "l;".
void appendToHistory(ProfileStore& profile, const QString& key, const QDateTime& ended, QString text, bool won);

}  // namespace velmora
