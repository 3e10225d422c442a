/*
 * Turns short command lines and settings texts into a Configuration through CommandLine, and
 * checks the values that come out or the UsageError that is thrown. Each settings text passes
 * through a temporary file, since the parser takes a file name. The refusals are a table that
 * pairs a command line with the options its error must name.
 */
#include "app/command_line.h"

#include <QTemporaryFile>

#include <gtest/gtest.h>

#include "support/printers.h"

namespace velmora {
namespace {

// Arguments are split at spaces, so no single value can contain one. The file has a name only once
// opened, is closed so that the text is written out, and lasts until the configuration has been
// read or an error has left the function.
Configuration configured(const QString& arguments, const QByteArray& settings = {}) {
    QTemporaryFile file;
    file.open();
    file.write(settings);
    file.close();
    return CommandLine(("velmora " + arguments).split(u' ', Qt::SkipEmptyParts)).configuration(file.fileName());
}

TEST(CommandLine, OverridesTheSettingsFile) {
    // The port stands in both places and the line's 99 beats the file's 7. After --hideBanners
    // false the banners are expected off, and after --ShowTitle no the title is expected on.
    const Configuration made =
        configured("--platform web --server-port 99 --hideBanners false --ShowTitle no",
                   "server-host=play.test\nserver-port=7\nsite=https://site.test/\npcgame=Belote,4\n");
    EXPECT_EQ(made.stageSize, QSize(1024, 768));
    EXPECT_EQ(made.deployment.serverHost, "play.test");
    EXPECT_EQ(made.deployment.serverPort, 99);
    // The slash at the end of the site is dropped.
    EXPECT_EQ(made.deployment.domain, "https://site.test");
    EXPECT_EQ(made.launch.pcgame, "Belote,4");
    EXPECT_FALSE(made.launch.banners);
    EXPECT_TRUE(made.launch.ShowTitle);
}

TEST(CommandLine, TlsIsASwitchHereAndASettingThere) {
    EXPECT_FALSE(configured("").deployment.serverTls);
    EXPECT_TRUE(configured("--server-tls").deployment.serverTls);
    EXPECT_TRUE(configured("", "server-tls=true\n").deployment.serverTls);
    // The file may be empty but must exist, as a missing authority is refused in the table below.
    QTemporaryFile authority;
    ASSERT_TRUE(authority.open());
    EXPECT_EQ(configured("--server-ca " + authority.fileName()).deployment.serverAuthority, authority.fileName());
}

TEST(CommandLine, RefusesWhatCannotBeAndNamesTheOptionsAtFault) {
    // The page offers to start without the options at fault, keeping the rest; with none named, without any. A page's
    // address gives every option a value, a switch's too. A stray argument is repeated only where it cannot be the
    // half of a value, a password's say.
    struct Case {
        const char* arguments;
        QStringList faulty;
        const char* told = nullptr;
    };
    const Case cases[]{
        {"--nonsense 1 --lang German", {"nonsense"}},
        {"--lang", {}},
        {"stray", {}},
        {"--pcgame Ludo --platform ios", {"platform"}},
        {"--size 10x10 --window games", {"size"}},
        {"--size big", {"size"}},
        {"--server-port 70000", {"server-port"}},
        {"--site file:///etc", {"site"}},
        {"--settings /no/such/file", {"settings"}},
        {"--colour blue --shade dark --lang German", {"colour", "shade"}},
        {"--server-tls true --lang German",
         {"server-tls"},
         "--server-tls takes no value, so \"true\" belongs to no option"},
        {"--password -x stray", {}, "an argument belongs to no option"},
        {"--server-ca /no/such/authority.pem", {"server-ca"}},
    };
    for (const auto& [arguments, faulty, told] : cases) {
        try {
            configured(arguments);
            ADD_FAILURE() << arguments << " was taken";
        } catch (const UsageError& error) {
            EXPECT_EQ(error.options, faulty) << arguments;
            // The wording is compared only for cases that give one; for the rest the named options
            // are enough.
            if (told) {
                EXPECT_STREQ(error.what(), told) << arguments;
            }
        }
    }
    // Values from the file are checked as strictly as arguments: the switch accepts true but not
    // yes. A password is refused here although the command line knows the option.
    EXPECT_THROW(configured("", "server-tls=yes\n"), UsageError);
    EXPECT_THROW(configured("", "single-game=Bridge Rubber\n"), UsageError);
    EXPECT_THROW(configured("", "password=secret\n"), UsageError);
}

}  // namespace
}  // namespace velmora
