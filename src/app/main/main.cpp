/*
 * Starts the client: it reads the options, prepares Qt, builds VelmoraOstrel once the platform is
 * ready and runs the event loop. Exceptions on the way end in a message and an exit status, 2 for
 * a usage error and 1 for others.
 */
#include <QApplication>

#include "app/command_line.h"
#include "app/this_platform.h"
#include "app/velmora_ostrel.h"

namespace {

constexpr int kUsageError = 2;

QStringList argumentsOf(int argc, char** argv) {
    QStringList arguments;
    for (const char* argument : std::span(argv, argc)) arguments << QString::fromLocal8Bit(argument);
    return arguments;
}

}  // namespace

int main(int argc, char** argv) try {
    using namespace velmora;

    QCoreApplication::setApplicationName("velmora");
    const CommandLine commandLine(argumentsOf(argc, argv));
    if (const auto answer = commandLine.immediateAnswer()) {
        showAnswer(answer->toStdString());
        return 0;
    }
    const Configuration configuration = commandLine.configuration(defaultSettingsFile());
    // Asked before the application is made, since Qt would abort the process without a display.
    if (!canOpenWindow()) throw std::runtime_error("There is no display to open the window on.");

    // A web advertisement needs this. It loads the graphics driver, which nothing else does.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, !configuration.deployment.advConfigURL.isEmpty());

    prepareApplication();
    // Qt gets no arguments, since it would take --platform for its own.
    int programNameOnly = 1;
    // Qt keeps a reference to the count, so it must live as long as the application. The client is
    // declared later and so is destroyed first.
    const QApplication application(programNameOnly, argv);
    std::unique_ptr<VelmoraOstrel> client;
    whenReady(VelmoraOstrel::assetRoot(), VelmoraOstrel::profileFolder(),
              [&] { client = std::make_unique<VelmoraOstrel>(configuration); });
    return QApplication::exec();
} catch (const velmora::UsageError& error) {
    velmora::showStartFailure(error.what(), true, error.options);
    return kUsageError;
} catch (const std::exception& error) {
    velmora::showStartFailure(error.what(), false, {});
    return 1;
}
