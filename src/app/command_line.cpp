/*
 * Turns the command line and the settings file into a Configuration, or throws UsageError with the
 * options at fault where they are known. One table, kOptions, drives the parser, the help text and
 * the check of the file's names. The constructor parses; configuration() then gathers both sources
 * by name in Values, the file first, so that the command line overwrites it. From these texts
 * buildSwitches(), launchParameters(), deployment() and stageSize() each make one part, filling in
 * defaults and, except for the launch parameters, refusing values that do not fit.
 */
#include "app/command_line.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

#include "core/stray_argument.h"
#include "platform/web.h"
#include "windows/start/new_game_window.h"

namespace velmora {
namespace {

struct Option {
    const char* name;
    // What the help shows for the value. Empty marks a switch, which takes none on the command
    // line.
    const char* value;
    const char* help;
    // False makes readFile() refuse the name, though the command line takes it.
    bool inSettingsFile = true;
};

// The help keeps this order. An entry is enough for an option to be parsed, but it has an effect
// only once a function below reads it by the same name.
constexpr Option kOptions[]{
    {"platform", "android|web", "behave as a phone's screen (the default) or as part of a web page"},
    {"size", "WxH", "the size of the screen or the window: 1280x800, or 1024x768 on the web; a page has its own"},
    {"settings", "FILE", "the settings file, instead of velmora/settings.ini in the XDG config folders", false},

    {"window", "NAME", "the first window: games, login, registration, or lobby to log in at once"},
    {"pcgame", "GAME[,N]",
     "start a game against the computer: Belote,4  \"Schnapsen (66)\"  Bridge,1 (rubber)  Bridge,2 (duplicate)  "
     "\"Sergeant Major (3-5-8)\"  OKEY  Ludo"},
    {"onlinegame", "TITLE", "the game that the lobby opens on"},
    {"lang", "NAME", "the language, by its English name, unless one is stored already"},
    {"username", "NAME", "the user to log in or to register"},
    {"password", "TEXT", "his password; other users of this machine can see a command line", false},
    {"old_username", "NAME", "the name for the login window when there is no other"},
    {"no_change_u_and_p", "true", "neither offer nor change the saved login"},
    {"first_name", "TEXT", "presets the registration window"},
    {"last_name", "TEXT", "presets the registration window"},
    {"email", "ADDRESS", "presets the registration window"},
    {"country", "NAME", "presets the registration window"},
    {"affiliate", "CODE", "a partner's variant of the app: 277 or 238"},
    {"ShowTitle", "false", "no scrolling message in the title bar"},
    {"ShowUnfinishedGames", "false", "list only the games that can be played"},
    {"hideBanners", "false", "no banners (it is \"false\" that hides them)"},

    {"server-host", "HOST", "the default game server: localhost"},
    {"server-port", "N", "its port: 12254"},
    {"server-tls", "", "reach every server over TLS, not only those that the server list marks"},
    {"server-ca", "FILE", "a private authority's certificate (PEM) that vouches for the servers too"},
    {"known-hosts", "HOST,...", "hosts that a server list may name directly: localhost"},
    {"site", "URL", "the web site with the help pages, avatars and banners: none"},
    {"contact", "ADDRESS", "the site's e-mail address"},
    {"adv-config", "URL", "the advertising settings, by https: none"},
    {"adv-url", "URL", "the advertising page, unless those settings name another"},
    {"store-url", "TEXT", "the app's store page, percent-encoded, for the advertising page"},
    {"store-id", "TEXT", "the app's store id, for the advertising page"},

    {"single-game", "GAME", "a build for one game of the game menu"},
    {"edition", "NAME", "the edition, for advertising: Velmora"},
    {"build-type", "NAME", "ostrel (the default) or velmora"},
    {"test", "true", "a test build, with the debug console"},
    {"stop-adv", "true", "no advertising"},
};

constexpr int kSmallestSide = 240;
constexpr int kLargestSide = 8192;

/// The options that were given, wherever.
class Values {
public:
    // Strict: one unknown or barred name refuses the whole file, so a misspelt setting is not
    // passed over in silence. Names inside an INI section come with the section in front, as in
    // "section/lang", and so match no option.
    void readFile(const QString& file) {
        if (!QFileInfo(file).isReadable()) throw UsageError("cannot read the settings file " + file, {"settings"});
        const QSettings settings(file, QSettings::IniFormat);
        for (const QString& name : settings.allKeys()) {
            const auto* option = std::ranges::find_if(kOptions, [&](const Option& o) { return name == o.name; });
            if (option == std::end(kOptions) || !option->inSettingsFile) {
                throw UsageError(file + " has a setting \"" + name + "\", which cannot stand there", {"settings"});
            }
            // An unquoted pcgame=Belote,4 is read as the list "Belote", "4" and joined to
            // "Belote,4" again.
            values_[name] = settings.value(name).toStringList().join(u',');  // QSettings splits at commas.
        }
    }

    // Must run after readFile(), since it replaces what the file set. Of an option given twice,
    // the last value counts.
    void readOptions(const QCommandLineParser& parser) {
        for (const QString& name : parser.optionNames()) {
            values_[name] = isSwitch(name) ? QString("true") : parser.value(name);
        }
    }

    /// An option that takes no value on the command line, and "true" or "false" in the settings file.
    static bool isSwitch(const QString& name) {
        const auto* option = std::ranges::find_if(kOptions, [&](const Option& o) { return name == o.name; });
        return option != std::end(kOptions) && *option->value == '\0';
    }

    // Tells an option given as empty text from one not given; text() uses its standard only for
    // the latter.
    bool has(const QString& name) const { return values_.contains(name); }
    QString text(const QString& name, const QString& standard = {}) const { return values_.value(name, standard); }

    // Never returns, so callers carry on below it with a value that has passed. Size 100x100, for
    // instance, gives: size must be like 1280x800, each side from 240 to 8192, not "100x100".
    [[noreturn]] void refuse(const QString& name, const QString& expected) const {
        throw UsageError(name + " must be " + expected + ", not \"" + text(name) + '"', {name});
    }

    // Empty text passes, and means that there is no such address.
    QString address(const QString& name) const {
        if (!text(name).isEmpty() && !webAddress(text(name))) refuse(name, "an http or https address");
        return text(name);
    }

private:
    QHash<QString, QString> values_;
};

// Only the exact text "true" turns on test and stopAdv; other text leaves them off without an
// error.
BuildSwitches buildSwitches(const Values& values) {
    const QString platform = values.text("platform", "android");
    if (platform != u"android" && platform != u"web") values.refuse("platform", "android or web");

    const BuildSwitches build{.platform = platform == u"web" ? Platform::Web : Platform::Android,
                              .androidType = values.text("build-type", "ostrel"),
                              .appName = values.text("edition", "Velmora"),
                              .single_game = values.text("single-game"),
                              .test = values.text("test") == u"true",
                              .stopAdv = values.text("stop-adv") == u"true"};
    // An empty name means no single game, so only a name that was given is looked up.
    if (!build.single_game.isEmpty() && !allMenuGames().contains(build.single_game)) {
        values.refuse("single-game", "a game as the game menu names it in English");
    }
    return build;
}

// Nothing is refused here. The flags that are on by default go off only at the exact text "false",
// and no_change_u_and_p goes on only at "true". The window stays unset when not given, which
// differs from an empty name.
LaunchParameters launchParameters(const Values& values) {
    return {.window = values.has("window") ? std::optional(values.text("window")) : std::nullopt,
            .pcgame = values.text("pcgame"),
            .onlinegame = values.text("onlinegame"),
            .lang = values.text("lang"),
            .affiliate = values.text("affiliate"),
            .username = values.text("username"),
            .password = values.text("password"),
            .old_username = values.text("old_username"),
            .no_change_u_and_p = values.text("no_change_u_and_p") == u"true",
            .first_name = values.text("first_name"),
            .last_name = values.text("last_name"),
            .email = values.text("email"),
            .country = values.text("country"),
            .ShowTitle = values.text("ShowTitle") != u"false",
            .banners = values.text("hideBanners") != u"false",
            .unfinishedGames = values.text("ShowUnfinishedGames") != u"false"};
}

Deployment deployment(const Values& values) {
    Deployment site;
    site.serverHost = values.text("server-host", site.serverHost);
    // toUShort() gives 0 for anything that is no port, such as "abc" or 70000, so the one test for
    // 0 below catches them all.
    if (values.has("server-port")) site.serverPort = values.text("server-port").toUShort();
    if (site.serverPort == 0) values.refuse("server-port", "a number from 1 to 65535");
    const QString tls = values.text("server-tls", "false");
    // The settings file can hold any text here, so "yes" is refused rather than taken as false.
    if (tls != u"true" && tls != u"false") values.refuse("server-tls", "true or false");
    site.serverTls = tls == u"true";
    site.serverAuthority = values.text("server-ca");
    if (!site.serverAuthority.isEmpty() && !QFileInfo(site.serverAuthority).isReadable()) {
        values.refuse("server-ca", "a readable file");
    }
    if (values.has("known-hosts")) site.knownHosts = values.text("known-hosts").split(u',');
    // Trailing slashes go, so that the site counts the same with or without them.
    site.domain = values.address("site").remove(QRegularExpression("/+$"));
    site.email = values.text("contact");
    site.advConfigURL = values.address("adv-config");
    site.advURL = values.address("adv-url");
    site.storeURL = values.text("store-url");
    site.storeId = values.text("store-id");
    return site;
}

// Needs the platform, which decides the default. "1280" has one part and "1280x800x2" three, so
// both are refused; a side that is no number reads as 0 and falls below the smallest.
QSize stageSize(const Values& values, Platform platform) {
    const QStringList sides = values.text("size", platform == Platform::Web ? "1024x768" : "1280x800").split(u'x');
    const auto fits = [](const QString& side) { return side.toInt() >= kSmallestSide && side.toInt() <= kLargestSide; };
    if (sides.size() != 2 || !std::ranges::all_of(sides, fits)) {
        values.refuse("size", QString("like 1280x800, each side from %1 to %2").arg(kSmallestSide).arg(kLargestSide));
    }
    return {sides[0].toInt(), sides[1].toInt()};
}

QString usage() {
    QString text =
        "Usage: velmora [--NAME VALUE]...\n"
        "Belote, Schnapsen, Bridge, Sergeant Major, Okey and Ludo, against the computer or online.\n\n";
    for (const Option& option : kOptions) {
        // Pads the name and value to 31 columns, so that the help texts line up; the longest pair,
        // ShowUnfinishedGames with its value, takes 29.
        text += QString("  --%1 %2").arg(option.name, option.value).leftJustified(31) + option.help + u'\n';
    }
    return text + "\nEvery option but the password may also stand in the settings file, as NAME=VALUE.\n";
}

}  // namespace

QString defaultSettingsFile() {
    return QStandardPaths::locate(QStandardPaths::GenericConfigLocation, "velmora/settings.ini");
}

CommandLine::CommandLine(const QStringList& arguments) {
    for (const Option& option : kOptions) {
        // An option made without a value name is a switch to the parser, which matches isSwitch().
        parser_.addOption(*option.value == '\0' ? QCommandLineOption(option.name, option.help)
                                                : QCommandLineOption(option.name, option.help, option.value));
    }
    parser_.addOption(QCommandLineOption(QStringList{"h", "help"}));
    parser_.addOption(QCommandLineOption("version"));

    // parse() reports errors by its result, where process() would print them and end the program
    // itself.
    if (!parser_.parse(arguments)) throw UsageError(parser_.errorText(), parser_.unknownOptionNames());
    // After "--server-tls true" the switch has taken nothing and "true" is left over.
    // valueOfSwitch() looks for such a case, so that the message can name the switch.
    if (!parser_.positionalArguments().isEmpty()) {
        const auto isSwitch = [](const QString& name) {
            return Values::isSwitch(name) || QStringList{"h", "help", "version"}.contains(name);
        };
        const auto given = valueOfSwitch(arguments, isSwitch);
        if (!given) throw UsageError("an argument belongs to no option");
        // The rest may stand without the option that was given a value.
        throw UsageError(given->explained(), {given->option});
    }
}

// The help wins if both are asked for; -h counts as help. Faulty arguments have already thrown in
// the constructor.
std::optional<QString> CommandLine::immediateAnswer() const {
    if (parser_.isSet("help")) return usage();
    if (parser_.isSet("version")) return "Velmora " + GetGameVersion() + u'\n';
    return std::nullopt;
}

Configuration CommandLine::configuration(const QString& settingsFile) const {
    Values values;
    // A file named by --settings replaces the default one; the two are not merged. An empty name
    // means that no file is read.
    const QString file = parser_.isSet("settings") ? parser_.value("settings") : settingsFile;
    if (!file.isEmpty()) values.readFile(file);
    values.readOptions(parser_);

    const BuildSwitches build = buildSwitches(values);
    return {.build = build,
            .launch = launchParameters(values),
            .deployment = deployment(values),
            .stageSize = stageSize(values, build.platform)};
}

}  // namespace velmora
