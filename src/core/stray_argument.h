#pragma once

#include <QStringList>
#include <functional>
#include <optional>

namespace velmora {

/// A value given on the command line to an option that takes none: "--server-tls true".
struct ValueOfSwitch {
    QString option;  ///< By name, without its dashes.
    QString value;

    /// "--server-tls takes no value, so "true" belongs to no option".
    QString explained() const;
};

/// The first argument that belongs to no option, if it stands right after an option that takes no value: that one
/// the user can be told plainly. Any other may be half of an option's value given without quotes, a password's too,
/// and is not repeated. `arguments` begins with the program's name; `isSwitch` tells an option without a value by its
/// name.
std::optional<ValueOfSwitch> valueOfSwitch(const QStringList& arguments,
                                           const std::function<bool(const QString&)>& isSwitch);

}  // namespace velmora
