#pragma once

#include <QHash>
#include <QString>
#include <QTranslator>
#include <memory>
#include <optional>

#include "core/languages.h"
#include "core/site_links.h"

namespace velmora {

/// One language's texts, asked for by their English keys.
///
/// A table is never installed on the application: a window keeps the table that it was opened with, whatever
/// language the user picks meanwhile.
class LanguageTable {
public:
    /// Loads "<folder>/<name>.qm". Null if `name` is not one of our languages or its file does not load.
    /// `siteAddress` has no closing slash.
    static std::shared_ptr<const LanguageTable> load(const QString& name, const QString& folder,
                                                     const QString& siteAddress, const QString& contactAddress = {});

    /// The language's English name.
    QString name() const { return QString::fromUtf8(language_.name); }
    /// Whether the texts are in Cyrillic letters.
    bool writtenInCyrillic() const { return language_.cyrillic; }

    /// The text or site link for a key, which must match exactly. A key that the table lacks is its own text.
    QString GetLanguageText(const QString& key) const;

    /// The language's page folder on the site, with a slash at both ends.
    QString getHtmlDir() const { return language_.site.getHtmlDir(); }
    /// The language's start page on the site; empty for the site's front page.
    QString getIndex() const { return language_.site.getIndex(); }

    /// The typeface that the language's file names for its texts, if it names one. Nothing relies on it: every
    /// window chooses its own fonts, which cover all our scripts.
    std::optional<QString> languageFont() const;

private:
    LanguageTable(const LanguageInfo& language, const GlobalVars& site);

    const LanguageInfo& language_;
    QString domain_;
    QHash<QString, QString> links_;
    QTranslator texts_;
};

/// How a table is handed around: it lives as long as anything still shows its texts.
using Language = std::shared_ptr<const LanguageTable>;

}  // namespace velmora
