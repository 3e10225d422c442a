#pragma once

#include "core/custom_images.h"
#include "core/language_table.h"

/// What the web site has about a user.
namespace velmora {

/// The address of his profile page, in the reader's language.
QString profilePageAddress(const LanguageTable& lng, const QString& user);

/// The address of his picture: the one that he chose, or else the site's.
QString avatarAddress(const LanguageTable& lng, const CustomImages& images, const QString& user);

}  // namespace velmora
