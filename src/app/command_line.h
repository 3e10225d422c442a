#pragma once

#include <QCommandLineParser>
#include <optional>
#include <stdexcept>

#include "shell/configuration.h"

namespace velmora {

/// The command line or the settings file asks for something that cannot be.
struct UsageError : std::runtime_error {
    explicit UsageError(const QString& what, QStringList faulty = {})
        : std::runtime_error(what.toStdString()), options(std::move(faulty)) {}

    QStringList options;  ///< The options at fault, by name, where they are known: the rest may stand.
};

/// The user's own settings file, or else the system's; empty if there is none.
QString defaultSettingsFile();

/// The client's options. Each may also stand in the settings file, as NAME=VALUE; the command line wins.
class CommandLine {
public:
    /// `arguments` begins with the program's name. Throws UsageError.
    explicit CommandLine(const QStringList& arguments);

    /// The text to print instead of starting, for --help and --version.
    std::optional<QString> immediateAnswer() const;

    /// All but the asset root and the device's language. `settingsFile` counts unless --settings names another.
    /// Throws UsageError.
    Configuration configuration(const QString& settingsFile) const;

private:
    QCommandLineParser parser_;
};

}  // namespace velmora
