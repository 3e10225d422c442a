#include <QCoreApplication>
#include <csignal>
#include <exception>
#include <iostream>

#include <unistd.h>

#include "server/log/log_writer.h"
#include "server/log/qt_messages.h"
#include "server/main/options.h"
#include "server/main/serving.h"

int main(int argc, char** argv) {
    // A reader of the log that has gone costs the lines that it did not take, not the server.
    std::signal(SIGPIPE, SIG_IGN);
    velmora::server::LogWriter log(STDOUT_FILENO);
    const velmora::server::QtMessages qtMessages(log);
    // Qt SQL loads its drivers as plugins and needs the application object, but its event loop never runs.
    const QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName("velmora-server");
    QCoreApplication::setApplicationVersion(VELMORA_VERSION);
    int status = 1;
    try {
        status = velmora::server::serve(velmora::server::readOptions(), log);
    } catch (const std::exception& error) {
        std::cerr << "velmora-server: " << error.what() << '\n';
    }
    // Once all that served has ended, and said what it had to as it did.
    log.stop();
    return status;
}
