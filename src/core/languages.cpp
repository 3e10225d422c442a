/*
 * Holds one fixed table of languages and answers lookups in it by English name, by device code and
 * for the menu. The rows are compile-time constants that last for the whole run, so pointers and
 * spans into them stay valid; LanguageTable relies on this by keeping a reference to its row. The
 * paths of the site's pages are built from a row's mark.
 */
#include "core/languages.h"

#include <algorithm>
#include <array>

namespace velmora {
namespace {

constexpr bool kInMenu = true;
constexpr bool kNotInMenu = false;
constexpr bool kCyrillic = true;

// The order of the rows is the order of the menu. Marks may repeat: Croatian, Serbian and
// Slovenian share the page folder of "ser".
constexpr auto kLanguages = std::to_array<LanguageInfo>({
    {"Arabic", "", kNotInMenu, {.mark = "ar"}},
    {"Bulgarian", "bg", kInMenu, {.mark = "", .forum = "/phpBB2/", .forumOnSite = true, .currency = "лв."}, kCyrillic},
    {"Croatian", "", kInMenu, {.mark = "ser"}},
    {"Czech", "cs", kInMenu, {.mark = "en"}},
    {"Danish", "da", kInMenu, {.mark = "en"}},
    {"Dutch", "nl", kInMenu, {.mark = "en"}},
    {"English", "en", kInMenu, {.mark = "en", .hasChessRules = true, .forumOnSite = true}},
    {"French", "fr", kInMenu, {.mark = "fr"}},
    {"German", "de", kInMenu, {.mark = "de"}},
    {"Greek", "", kInMenu, {.mark = "gr"}},
    {"Hebrew", "", kNotInMenu, {.mark = "en"}},
    {"Hungarian", "", kNotInMenu, {.mark = "en"}},
    {"Italian", "it", kInMenu, {.mark = "it", .hasChessRules = true}},
    {"Macedonian", "", kInMenu, {.mark = "mk", .hasChessRules = true}, kCyrillic},
    {"Polish", "pl", kInMenu, {.mark = "pl", .hasChessRules = true}},
    {"Portuguese", "pt", kInMenu, {.mark = "en", .hasChessRules = true}},
    {"Romanian", "", kInMenu, {.mark = "ro", .hasChessRules = true}},
    {"Russian", "ru", kInMenu, {.mark = "ru", .hasChessRules = true}, kCyrillic},
    {"Serbian", "", kInMenu, {.mark = "ser", .hasChessRules = true}},
    {"Slovenian", "", kNotInMenu, {.mark = "ser", .hasChessRules = true}},
    {"Spanish", "es", kInMenu, {.mark = "esp", .hasChessRules = true}},
    {"Swedish", "sv", kNotInMenu, {.mark = "en", .hasChessRules = true}},
    {"Turkish", "tr", kInMenu, {.mark = "tur", .hasChessRules = true, .forum = "/phpBB2T/"}},
});

QString text(std::string_view utf8) {
    return QString::fromUtf8(utf8);
}

}  // namespace

QString SitePages::getHtmlDir() const {
    return "/html" + text(mark) + "/";
}

QString SitePages::getIndex() const {
    // The mark "fr" gives "/indexfr.php". Without the test, an empty mark would give "/index.php"
    // instead of an empty path.
    return mark.empty() ? QString() : "/index" + text(mark) + ".php";
}

std::span<const LanguageInfo> allLanguages() {
    return kLanguages;
}

const LanguageInfo* findLanguage(const QString& name) {
    // The comparison is exact and minds the case, so "english" finds nothing.
    const auto found = std::ranges::find(kLanguages, name.toStdString(), &LanguageInfo::name);
    return found == kLanguages.end() ? nullptr : &*found;
}

QStringList menuLanguages() {
    QStringList names;
    for (const LanguageInfo& language : kLanguages) {
        if (language.inMenu) names << text(language.name);
    }
    return names;
}

QString languageOfDevice(const QString& code) {
    const auto found = std::ranges::find(kLanguages, code.toStdString(), &LanguageInfo::deviceCode);
    // A language that no device starts in has an empty code, so an empty `code` would match the
    // first such row; the test sends it to English instead. "de" gives German, while "DE" or an
    // unlisted code gives English.
    return code.isEmpty() || found == kLanguages.end() ? kEnglish : text(found->name);
}

}  // namespace velmora
