#pragma once

#include "core/language_table.h"

/// Pages of the web site whose addresses hold texts from the server or from other users. Those are percent-encoded.
namespace velmora {

QString tournamentPage(const LanguageTable& lng, const QString& tournament, const QString& gameTitle);

}  // namespace velmora
