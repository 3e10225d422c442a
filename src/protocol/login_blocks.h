#pragma once

#include <QString>
#include <optional>

#include "core/language_table.h"

/// The notice with which the server turns away a password, however right, while too many wrong ones have come for
/// that user name from that address, or from that address for any name. It is a language key in which the minutes
/// until the block ends stand for "(minutes)".
namespace velmora::protocol {

enum class LoginBlock { Username, Address };

/// The notice as the server sends it.
QString blockNotice(LoginBlock block, int minutes);

/// A notice of a block, in the reader's language with its minutes written in; none for any other notice.
std::optional<QString> readBlockNotice(const QString& notice, const LanguageTable& lng);

}  // namespace velmora::protocol
