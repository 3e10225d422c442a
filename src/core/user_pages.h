#pragma once

#include "core/custom_images.h"
#include "core/language_table.h"

/// The web site's addresses that hold texts from the server or from other users, which are percent-encoded.
namespace velmora {

/// The address of a user's profile page, in the reader's language.
QString profilePageAddress(const LanguageTable& lng, const QString& user);

/// The address of his picture: the one that he chose, or else the site's.
QString avatarAddress(const LanguageTable& lng, const CustomImages& images, const QString& user);

QString tournamentPageAddress(const LanguageTable& lng, const QString& tournament, const QString& gameTitle);

}  // namespace velmora
