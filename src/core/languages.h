#pragma once

#include <QString>
#include <QStringList>
#include <span>
#include <string_view>

namespace velmora {

/// Where a language's readers find their pages on the web site.
struct SitePages {
    /// The mark in the names of the page folder and the start page. The site's own language has none.
    std::string_view mark;
    bool hasChessRules = false;
    std::string_view forum = "/phpBB2EN/";
    /// Whether the forum link begins with the site's address, or is the bare path.
    bool forumOnSite = false;
    std::string_view currency = "$";

    /// The page folder, with a slash at both ends.
    QString getHtmlDir() const;
    /// The start page, beginning with a slash; empty for the site's front page.
    QString getIndex() const;
};

/// What the program knows of a language without loading its table.
struct LanguageInfo {
    /// The English name: the language's identity in the profile, on the wire and in file names.
    std::string_view name;
    /// The code of the devices that start in this language; empty if none does.
    std::string_view deviceCode;
    bool inMenu = false;
    SitePages site;
    /// Its texts are in Cyrillic letters, so that its readers read other people's Cyrillic as it was written.
    bool cyrillic = false;
};

/// The language of the keys, and the one to fall back to.
inline const QString kEnglish = QStringLiteral("English");

/// All 23 languages, by name.
std::span<const LanguageInfo> allLanguages();

/// The language of exactly this name, or null.
const LanguageInfo* findLanguage(const QString& name);

inline bool isLanguage(const QString& name) {
    return findLanguage(name) != nullptr;
}

/// The names that the Language menu offers, in its order.
QStringList menuLanguages();

/// The language for a device's two-letter code; English for a code that chooses none.
QString languageOfDevice(const QString& code);

}  // namespace velmora
