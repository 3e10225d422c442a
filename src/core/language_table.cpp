#include "core/language_table.h"

#include <QDir>

namespace velmora {
namespace {

// What a file carries besides its texts stands under this mark, where no key can reach it.
constexpr const char* kResource = "resource";

}  // namespace

LanguageTable::LanguageTable(const LanguageInfo& language, const GlobalVars& site)
    : language_(language), domain_(site.domain), links_(siteLinks(site, language.site)) {}

Language LanguageTable::load(const QString& name, const QString& folder, const QString& siteAddress,
                             const QString& contactAddress) {
    const LanguageInfo* language = findLanguage(name);
    if (!language) return nullptr;
    std::shared_ptr<LanguageTable> table(new LanguageTable(*language, {siteAddress, contactAddress}));
    return table->texts_.load(QDir(folder).filePath(name + ".qm")) ? table : nullptr;
}

QString LanguageTable::GetLanguageText(const QString& key) const {
    if (const auto link = links_.find(key); link != links_.end()) return *link;
    // Some keys come from the server, and the translator would read one only as far as its first zero.
    if (key.contains(QChar::Null)) return key;

    QString text = texts_.translate("", key.toUtf8().constData());
    if (text.isEmpty()) return key;
    return text.replace("{index}", language_.site.getIndex()).replace("{domain}", domain_);
}

std::optional<QString> LanguageTable::languageFont() const {
    QString family = texts_.translate("", "lngFont", kResource);
    if (family.isEmpty()) return std::nullopt;
    return family;
}

}  // namespace velmora
