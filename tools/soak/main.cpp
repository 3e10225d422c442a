/*
 * Soaks one game picked on the command line and tells by its exit code whether it passed. The
 * choice of games comes from the soak entries, and the options decide which kind of soak runs.
 * Findings are printed one to a line, then the report's JSON.
 */
#include <QApplication>
#include <QCommandLineParser>
#include <iostream>

#include "support/pooled_threads.h"
#include "support/soak/online_table.h"
#include "support/soak/random_input.h"

using namespace velmora;

namespace {

// Random input wins over the online options, and faults alone is enough to go online.
test::SoakReport soak(const QCommandLineParser& options, const test::SoakGame& game, int count, std::uint64_t seed) {
    if (options.isSet("random-input")) return test::soakRandomInput(game, count, seed);
    const bool faults = options.isSet("faults");
    if (faults || options.isSet("online")) return test::soakOnline(game, count, seed, faults);
    return test::soakOffline(game, count, seed);
}

}  // namespace

int main(int argc, char** argv) {
    // Must come before the QApplication, which picks its platform plugin when constructed;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const test::PooledThreadsGuard pooledThreads;
    const QApplication application(argc, argv);

    const auto& games = test::SoakEntry::all();
    QStringList names;
    for (const auto& [name, game] : games) names << name;

    QCommandLineParser options;
    options.setApplicationDescription(
        "Plays whole matches through the real client on a manual clock, and checks the game's invariants after every "
        "move. The last line counts what it found; it succeeds only if all matches finish and nothing is found.");
    options.addHelpOption();
    options.addOptions(
        {{"game", "One of: " + names.join(", ") + '.', "G"},
         {"matches", "How many to play.", "N", "10"},
         {"seed", "One seed gives one course of events.", "S", "1"},
         {"online", "Several clients and a watcher, through the real server."},
         {"faults", "Online: streams are cut and delayed, and users come, go and fall asleep."},
         {"random-input", "Instead of matches, that many random presses, drags, keys and menu commands.", "N"}});
    options.process(application);

    bool seedIsNumber = false;
    const std::uint64_t seed = options.value("seed").toULongLong(&seedIsNumber);
    // With --random-input 500 the count is 500 presses and the like, and --matches is ignored.
    const int count = options.value(options.isSet("random-input") ? "random-input" : "matches").toInt();
    const auto game = games.find(options.value("game"));
    // A count that is no number becomes 0 and fails here, while seed 0 is valid and so needs its
    // own flag. showHelp exits with 2, so the end iterator is never dereferenced below.
    if (game == games.end() || count < 1 || !seedIsNumber) options.showHelp(2);

    const test::SoakReport report = soak(options, game->second, count, seed);
    for (const QString& finding : report.findings) std::cout << finding.toStdString() << '\n';
    std::cout << report.json().toStdString() << '\n';
    return report.passed(count) ? 0 : 1;
}
