/*
 * Walks the arguments from left to right, passing over options and their values, until one belongs
 * to no option. It is reported only if a switch stands right before it.
 */
#include "core/stray_argument.h"

namespace velmora {

QString ValueOfSwitch::explained() const {
    return "--" + option + " takes no value, so \"" + value + "\" belongs to no option";
}

std::optional<ValueOfSwitch> valueOfSwitch(const QStringList& arguments,
                                           const std::function<bool(const QString&)>& isSwitch) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // A stray argument that follows an option's value ends here: in "--name my word", "my" is
        // skipped as the value and "word" gives no result.
        if (!argument.startsWith(u'-')) return std::nullopt;
        // Cuts one or two dashes and everything from the "=" on, so "--name=x" gives "name".
        const QString name = argument.mid(argument.startsWith(u"--") ? 2 : 1).section(u'=', 0, 0);
        if (!isSwitch(name)) {
            if (!argument.contains(u'=')) ++i;  // Its value, whatever it looks like.
        } else if (i + 1 < arguments.size() && !arguments[i + 1].startsWith(u'-')) {
            return ValueOfSwitch{name, arguments[i + 1]};
        }
    }
    return std::nullopt;
}

}  // namespace velmora
