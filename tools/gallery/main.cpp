/*
 * Runs the registered scenes one by one, and each saves its pictures under the output folder. Each
 * scene gets a clock, device, configuration and studio of its own, so that it starts afresh. A
 * logged error does not end the loop, but makes the exit code 1 at the end.
 */
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <iostream>

#include "gallery/scene.h"
#include "support/pooled_threads.h"
#include "support/trace_log.h"

using namespace velmora;

int main(int argc, char** argv) {
    // Must be set before the QApplication is made, which reads it then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QStringList arguments(argv, argv + argc);
    int programNameOnly = 1;  // Qt would take --platform for its own.
    const test::PooledThreadsGuard pooledThreads;
    const QApplication application(programNameOnly, argv);

    QCommandLineParser options;
    options.setApplicationDescription(
        "Saves every window, and every table in mid-deal, as a PNG. "
        "Fails if the client logs an error, such as a missing picture.");
    options.addHelpOption();
    options.addOptions({{"out", "The folder for the pictures.", "DIR"},
                        {"platform", "android or web.", "P", "android"},
                        {"lang", "A language, by its English name.", "L", "English"},
                        {"size", "The size of the screen or the window, which shows the stage whole.", "WxH"},
                        {"only", "Only the scenes whose names begin like this.", "NAME"}});
    options.process(arguments);
    // showHelp exits, here with 2, so past this line the folder exists.
    if (!options.isSet("out") || !QDir().mkpath(options.value("out"))) options.showHelp(2);

    const test::TraceLog log;
    for (const auto& [name, scene] : gallery::Scene::all()) {
        if (!name.startsWith(options.value("only"))) continue;

        // Any value but web means Android.
        Configuration configuration =
            test::testConfiguration(options.value("platform") == u"web" ? Platform::Web : Platform::Android);
        configuration.launch.lang = options.value("lang");
        // 1280x720 splits into two sides and sets 1280 by 720; without the option there are not
        // two parts, and the configured size stays.
        if (const QStringList sides = options.value("size").split(u'x'); sides.size() == 2) {
            configuration.stageSize = {sides[0].toInt(), sides[1].toInt()};
        }

        test::ManualClock clock;
        test::Device device(clock);
        guarded(qPrintable(name), [&, &name = name, scene = scene] {
            // Runs first, so that the studio is built from the device and configuration as prepare
            // leaves them.
            if (scene->prepare) scene->prepare(device, configuration);
            gallery::Studio studio(device, configuration, options.value("out") + u'/' + name + u'-');
            scene->script(studio);
        });
        std::cout << name.toStdString() << '\n';
    }
    return log.errors.isEmpty() ? 0 : 1;
}
