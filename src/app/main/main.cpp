#include <QApplication>
#include <iostream>

#include "app/command_line.h"
#include "app/velmora_ostrel.h"

namespace {

constexpr int kUsageError = 2;

QStringList argumentsOf(int argc, char** argv) {
    QStringList arguments;
    for (const char* argument : std::span(argv, argc)) arguments << QString::fromLocal8Bit(argument);
    return arguments;
}

bool hasDisplay() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

}  // namespace

int main(int argc, char** argv) try {
    using namespace velmora;

    QCoreApplication::setApplicationName("velmora");
    const CommandLine commandLine(argumentsOf(argc, argv));
    if (const auto answer = commandLine.immediateAnswer()) {
        std::cout << answer->toStdString();
        return 0;
    }
    const Configuration configuration = commandLine.configuration(defaultSettingsFile());
    if (!hasDisplay()) throw std::runtime_error("There is no display to open the window on.");

    // A web advertisement needs this. It loads the graphics driver, which nothing else does.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, !configuration.deployment.advConfigURL.isEmpty());

    // Qt gets no arguments, since it would take --platform for its own.
    int programNameOnly = 1;
    const QApplication application(programNameOnly, argv);
    const VelmoraOstrel client(configuration);
    return QApplication::exec();
} catch (const velmora::UsageError& error) {
    std::cerr << "velmora: " << error.what() << "\nTry 'velmora --help'.\n";
    return kUsageError;
} catch (const std::exception& error) {
    std::cerr << "velmora: " << error.what() << '\n';
    return 1;
}
