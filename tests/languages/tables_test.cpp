/*
 * Checks the compiled language tables against what is written down elsewhere: keyGroups says which
 * keys a table holds, kTables says how many there are and where its links lead, and the .po source
 * shows stray or doubled entries. The EveryTable tests run once for each row of kTables, with the
 * table loaded anew; the LanguageTable tests pick single languages for special cases. A missing
 * key comes back as itself, so a gap and a text equal to its key look alike, and the checks have
 * to tell them apart.
 */
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include "core/language_table.h"
#include "core/string_convert.h"
#include "languages/key_groups.h"
#include "support/fakes/asset_root.h"

namespace velmora {
namespace {

const QString kFolder = test::assetRoot() + "/lngs";
// A test address handed to load, so a link that shows it was filled in at loading.
const QString kSite = "https://site.test";
const QString kContact = "post@site.test";
const QString kVersionAdvice = "To get the last version of the game, go to";

Language load(const QString& name) {
    return LanguageTable::load(name, kFolder, kSite, kContact);
}

/// How much of the site's address a sentence holds.
enum Address { kNoAddress, kDomain, kStartPage };

// What one table is expected to hold; a row leaves out the last fields where their defaults fit.
struct Expected {
    const char* name;
    // Must agree with both the sum of the key groups and the entries of the .po source.
    int texts;
    // Counts own keys whose text equals the key; a key that the table lacks is not among them.
    int textsLeftInEnglish;
    const char* folder;
    const char* startPage;
    Address title;
    Address versionAdvice;
    // False means that the table has no link to chess rules, and the key itself comes back.
    bool chessRules;
    const char* forum = "/phpBB2EN/";
    const char* currency = "$";
};

// GoogleTest finds this by its name and argument type. PrintToStringParamName uses the output as
// the test's suffix, so a name may hold just letters, digits and underscores.
void PrintTo(const Expected& expected, std::ostream* out) {
    *out << expected.name;
}

const Expected kTables[] = {
    {"Arabic", 351, 0, "/htmlar/", "/indexar.php", kNoAddress, kNoAddress, false},
    {"Bulgarian", 510, 0, "/html/", "", kStartPage, kNoAddress, false, "https://site.test/phpBB2/", "лв."},
    {"Croatian", 495, 20, "/htmlser/", "/indexser.php", kDomain, kDomain, false},
    {"Czech", 268, 8, "/htmlen/", "/indexen.php", kDomain, kDomain, false},
    {"Danish", 267, 28, "/htmlen/", "/indexen.php", kDomain, kDomain, false},
    {"Dutch", 347, 28, "/htmlen/", "/indexen.php", kDomain, kNoAddress, false},
    {"English", 13, 1, "/htmlen/", "/indexen.php", kStartPage, kNoAddress, true, "https://site.test/phpBB2EN/"},
    {"French", 246, 21, "/htmlfr/", "/indexfr.php", kStartPage, kNoAddress, false},
    {"German", 347, 29, "/htmlde/", "/indexde.php", kStartPage, kNoAddress, false},
    {"Greek", 245, 5, "/htmlgr/", "/indexgr.php", kStartPage, kNoAddress, false},
    {"Hebrew", 267, 0, "/htmlen/", "/indexen.php", kDomain, kNoAddress, false},
    {"Hungarian", 263, 11, "/htmlen/", "/indexen.php", kDomain, kDomain, false},
    {"Italian", 244, 22, "/htmlit/", "/indexit.php", kStartPage, kNoAddress, true},
    {"Macedonian", 398, 2, "/htmlmk/", "/indexmk.php", kDomain, kDomain, true},
    {"Polish", 492, 17, "/htmlpl/", "/indexpl.php", kStartPage, kNoAddress, true},
    {"Portuguese", 256, 13, "/htmlen/", "/indexen.php", kDomain, kDomain, true},
    {"Romanian", 498, 35, "/htmlro/", "/indexro.php", kStartPage, kNoAddress, true},
    {"Russian", 245, 0, "/htmlru/", "/indexru.php", kStartPage, kNoAddress, true},
    {"Serbian", 493, 17, "/htmlser/", "/indexser.php", kStartPage, kStartPage, true},
    {"Slovenian", 265, 11, "/htmlser/", "/indexser.php", kDomain, kDomain, true},
    {"Spanish", 493, 28, "/htmlesp/", "/indexesp.php", kStartPage, kDomain, true},
    {"Swedish", 255, 19, "/htmlen/", "/indexen.php", kDomain, kDomain, true},
    {"Turkish", 504, 13, "/htmltur/", "/indextur.php", kStartPage, kNoAddress, true, "/phpBB2T/"},
};

/// Every match of `pattern` in `text`, sorted.
std::vector<std::string> matches(const QString& text, const QString& pattern) {
    std::vector<std::string> found;
    for (const auto& match : QRegularExpression(pattern).globalMatch(text)) {
        found.push_back(match.captured().toStdString());
    }
    // A translation may move its placeholders, so their order must not count. Repeats stay in the
    // list, and a placeholder lost from a pair is still noticed.
    std::ranges::sort(found);
    return found;
}

class EveryTable : public testing::TestWithParam<Expected> {
protected:
    void SetUp() override {
        // A fatal failure in SetUp skips the test body, so the tests can use table_ without
        // checking it.
        ASSERT_TRUE(table_);
        ASSERT_EQ(table_->name(), name_);
    }

    QString text(const QString& key) const { return table_->GetLanguageText(key); }
    void expectText(const QString& key, const QString& expected) const {
        EXPECT_EQ(text(key).toStdString(), expected.toStdString()) << qUtf8Printable(key);
    }

    // Collects the keys of the groups that name this language. Since a key stands in one group,
    // the list has no repeats and its size can be compared with texts.
    QStringList ownKeys() const {
        QStringList keys;
        for (const KeyGroup& group : keyGroups()) {
            if (group.languages.contains(name_)) keys << group.keys;
        }
        return keys;
    }

    // name_ has to stand before table_: members are initialised in the order of declaration, and
    // table_ is loaded by name_.
    const QString name_ = GetParam().name;
    const Language table_ = load(name_);
};

TEST_P(EveryTable, HoldsItsOwnKeysAndNoOthers) {
    // A table answers a gap with the key, so only the compiled file tells a gap from a text left in English.
    QTranslator compiled;
    ASSERT_TRUE(compiled.load(name_, kFolder));
    const QStringList own = ownKeys();
    for (const KeyGroup& group : keyGroups()) {
        for (const QString& key : group.keys) {
            const bool held = !compiled.translate("", qUtf8Printable(key)).isEmpty();
            EXPECT_EQ(held, own.contains(key)) << group.purpose << ": " << qUtf8Printable(key);
            if (!held) expectText(key, key);
        }
    }
    EXPECT_EQ(own.size(), GetParam().texts);
    EXPECT_EQ(std::ranges::count_if(own, [&](const QString& key) { return text(key) == key; }),
              GetParam().textsLeftInEnglish);

    // A stray or doubled key shows only in the source. Its first entry is the header; a resource is no key.
    QFile source(TABLE_SOURCES "/" + name_ + ".po");
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray entries = source.readAll();
    // An entry has one msgid at the start of a line. Taking off the resources and the header
    // leaves the text keys: German must end at 347.
    EXPECT_EQ(entries.count("\nmsgid ") - entries.count("\nmsgctxt \"resource\"\nmsgid ") - 1, GetParam().texts);
}

TEST_P(EveryTable, KeepsPlaceholdersAndThePointsOfOkey) {
    const QString placeholder = R"(\([a-z]+\d?\))";
    for (const QString& key : ownKeys()) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_EQ(matches(text(key), placeholder), matches(key, placeholder));
        EXPECT_FALSE(text(key).contains('{'));
        // These sentences state how many points are lost, so a key with a 1 must keep the 1 in
        // translation.
        if (key.contains("reduced by")) {
            EXPECT_EQ(matches(text(key), R"(\d+)"), matches(key, R"(\d+)"));
        }
    }
}

// The lobby keys the cells of a row by its grid's column titles.
TEST_P(EveryTable, GivesEachLobbyColumnItsOwnTitle) {
    for (const QStringList& columns : {QStringList{"Room", "Tables", "Players", "Description"},
                                       QStringList{"Status", "Username", "Players", "Rating", "Other players"}}) {
        QStringList titles;
        for (const QString& column : columns) titles << text(column);
        // removeDuplicates returns how many titles it removed. Players stands in both grids, so
        // each grid is checked by itself.
        EXPECT_EQ(titles.removeDuplicates(), 0) << qUtf8Printable(titles.join(", "));
    }
}

TEST_P(EveryTable, LinksToItsPagesOnTheSite) {
    const Expected& expected = GetParam();
    const QString folder = kSite + expected.folder;
    expectText("domain", kSite);
    expectText("email", kContact);
    expectText("web", kSite + expected.startPage);
    expectText("help_online", kSite + expected.startPage);
    expectText("htmldir", folder);
    expectText("forum_online", expected.forum);
    expectText("{currency}", expected.currency);

    for (const QString page : {"downloads", "tournaments", "about_author", "about_games", "rules_backgammon",
                               "rules_belot2", "rules_belot3", "rules_belot4", "rules_bridge", "rules_monopoly",
                               "rules_nssc", "rules_okey", "rules_santase", "rules_svara", "rules_swamp"}) {
        expectText(page + "_online", folder + page + ".php");
    }
    expectText("online_game_help", folder + "online_game_help.php");
    // Here the page name differs from the key, so the rule of the loop does not fit.
    expectText("rules_domino_online", folder + "rules_dominoes.php");
    expectText("rules_poker_online", folder + "rules_poker_texas.php");
    expectText("rules_chess_online", expected.chessRules ? folder + "rules_chess.php" : "rules_chess_online");

    // These getters give the bare paths, unlike the htmldir and web texts, which start with the
    // site.
    EXPECT_EQ(table_->getHtmlDir().toStdString(), expected.folder);
    EXPECT_EQ(table_->getIndex().toStdString(), expected.startPage);
}

TEST_P(EveryTable, WritesTheAddressIntoItsVersionSentences) {
    for (const auto& [key, address] :
         {std::pair{QString("Title2"), GetParam().title}, std::pair{kVersionAdvice, GetParam().versionAdvice}}) {
        std::vector<std::string> expected;
        if (address == kDomain) expected = {kSite.toStdString()};
        if (address == kStartPage) expected = {kSite.toStdString() + GetParam().startPage};
        // The match runs to the next blank, so punctuation stuck to the address fails. With
        // kNoAddress the expected list is empty and any link fails; kStartPage for German asks for
        // the site followed by /indexde.php.
        EXPECT_EQ(matches(text(key), R"(http\S*)"), expected) << qUtf8Printable(key);
    }
}

TEST_P(EveryTable, ReturnsAnyOtherTextAsItIs) {
    // A lookup that stops at the null character would find Connect and return its translation.
    const QString cutShort = QString("Connect") + QChar::Null + " at once";
    for (const QString& key : QStringList{"", "Pause", "connect", "Connect ", "You have recieved Start Bonus",
                                          "rules_bj_online", "see {domain}{index}", "Здравей", cutShort}) {
        expectText(key, key);
    }
}

// Its readers read Cyrillic as it was written exactly where the table's own texts are Cyrillic.
TEST_P(EveryTable, ShowsOthersCyrillicAsWrittenOnlyWhereItIsWrittenInCyrillic) {
    const QStringList own = ownKeys();
    const auto inCyrillic = std::ranges::count_if(own, [&](const QString& key) {
        return std::ranges::any_of(text(key), [](QChar c) { return c.script() == QChar::Script_Cyrillic; });
    });
    // More than half must be Cyrillic: of Bulgarian's 510 keys at least 256. Doubling avoids the
    // rounding of a division.
    const bool cyrillic = 2 * inCyrillic > own.size();
    EXPECT_EQ(table_->writtenInCyrillic(), cyrillic);
    // For other readers Щука becomes Shtuka, while ы and ђ stay as they are.
    EXPECT_EQ(StringConvert::inReadersScript("Щука ы ђ", *table_).toStdString(), cyrillic ? "Щука ы ђ" : "Shtuka ы ђ");
}

INSTANTIATE_TEST_SUITE_P(Languages, EveryTable, testing::ValuesIn(kTables), testing::PrintToStringParamName());

TEST(LanguageTable, EveryLanguageIsChecked) {
    // Fails when a language is added without a row in kTables, which would leave it out of the
    // tests above.
    EXPECT_EQ(allLanguages().size(), std::size(kTables));
}

TEST(LanguageTable, LooksUpOnceEvenWhereATextIsAnotherKey) {
    const std::array<const char*, 3> cases[] = {
        {"English", "Connect", "Login"},
        {"English", "The game profit2", "Game won by"},
        {"Romanian", "Backgammon", "Table"},
        {"Romanian", "Table", "Masa"},
        {"Dutch", "overtrick", "overtricks"},
        {"Dutch", "Backgammon - Classic", "Backgammon"},
        {"German", "min.", "Min."},
        {"Italian", "Belotes", "Belote"},
        {"Polish", "Imps", "Imp"},
        {"Slovenian", "Four of a kind", "Poker"},
    };
    // Romanian Backgammon gives Table, and Table is itself a key that gives Masa; a second lookup
    // would turn the first result into Masa.
    for (const auto& [language, key, text] : cases) {
        EXPECT_EQ(load(language)->GetLanguageText(key).toStdString(), text) << language;
    }
}

TEST(LanguageTable, KeepsTheBlanksAroundTheScrollingTitle) {
    const std::string title = load("Bulgarian")->GetLanguageText("Title2").toStdString();
    // Five blanks in front and three behind have to survive loading.
    EXPECT_THAT(title, testing::StartsWith("     За"));
    EXPECT_THAT(title, testing::EndsWith(" https://site.test   "));
}

TEST(LanguageTable, PadsTheScrollingTitleWhereTheLanguageDoes) {
    // The \S next to a run of blanks fixes its exact length: Spanish has one blank before the
    // address and four after it, Turkish two and one.
    const std::pair<const char*, const char*> cases[] = {
        {"Spanish", R"(^ {5}\S.*\S https://site\.test/indexesp\.php {4}\S.*! {4}$)"},
        {"Turkish", R"(^ {5}\S.*\S {2}https://site\.test/indextur\.php \S+ \S+! {4}$)"},
    };
    for (const auto& [language, shape] : cases) {
        const QString title = load(language)->GetLanguageText("Title2");
        EXPECT_TRUE(QRegularExpression(shape).match(title).hasMatch())
            << language << ": [" << qUtf8Printable(title) << ']';
    }
}

// A two-line message keeps its two lines, unless the language says it as one sentence.
TEST(LanguageTable, BreaksAMessageWhereItsKeyDoes) {
    const QString show = "You displayed a SHOW \n Points of other players are reduced by 1";
    const QString parking = "You are parking here. \n You are missing one turn!";
    struct Case {
        const char* language;
        QStringList saidOnOneLine;
        bool allOnOneLine = false;
    };
    const Case cases[] = {
        {"Macedonian", {show}}, {"Romanian", {show}},         {"Serbian", {show}},
        {"Spanish", {show}},    {"Turkish", {show, parking}}, {"Polish", {}, true},
    };
    for (const Case& c : cases) {
        const Language table = load(c.language);
        for (const KeyGroup& group : keyGroups()) {
            if (!group.languages.contains(c.language)) continue;
            for (const QString& key : group.keys) {
                if (!key.contains('\n')) continue;
                const bool oneLine = c.allOnOneLine || c.saidOnOneLine.contains(key);
                // The number of breaks is compared, not their place. In Turkish the parking
                // sentence must have 0, while a language that keeps the two lines needs 1.
                EXPECT_EQ(table->GetLanguageText(key).count('\n'), oneLine ? 0 : key.count('\n'))
                    << c.language << ": " << qUtf8Printable(key);
            }
        }
    }
}

TEST(LanguageTable, NamesATypefaceOnlyWhereItsFileCarriesOne) {
    const Language greek = load("Greek");
    EXPECT_EQ(greek->languageFont().value_or("none").toStdString(), "Noto Sans");
    // The font is reached through languageFont; asked for as a text, its key counts as unknown and
    // comes back.
    EXPECT_EQ(greek->GetLanguageText("lngFont").toStdString(), "lngFont");
    EXPECT_FALSE(load("German")->languageFont());
}

TEST(LanguageTable, LoadsOnlyAnIntactFileOfAKnownLanguage) {
    // Some of these would reach the German file if the name were used as a path, so load must
    // accept exact names alone.
    for (const char* name : {"", "Japanese", "german", "German.qm", "../lngs/German"}) EXPECT_FALSE(load(name)) << name;

    const QTemporaryDir folder;
    // First the file is absent, then it is present but no table; both must fail even for a known
    // language.
    EXPECT_FALSE(LanguageTable::load("German", folder.path(), kSite));
    QFile damaged(folder.filePath("German.qm"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("This is not a compiled language table.");
    // Closing writes the buffered bytes out before load reads the file.
    damaged.close();
    EXPECT_FALSE(LanguageTable::load("German", folder.path(), kSite));
}

}  // namespace
}  // namespace velmora
