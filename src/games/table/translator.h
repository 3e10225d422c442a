#pragma once

#include "core/language_table.h"
#include "games/rules/translate.h"

namespace velmora {

/// A language table as a game's rules ask for it. The table must outlive the result.
inline Translate translatorOf(const LanguageTable& lng) {
    return [&lng](std::string_view key) { return lng.GetLanguageText(QString::fromUtf8(key)).toStdString(); };
}

}  // namespace velmora
