#pragma once

#include <QHash>
#include <QString>

#include "core/languages.h"

namespace velmora {

/// The deployment's web site.
struct GlobalVars {
    /// The base address, without a closing slash.
    QString domain;
    /// The contact address.
    QString email;
};

/// The keys that a language answers with an address on the site (or its currency sign), and those answers.
QHash<QString, QString> siteLinks(const GlobalVars& site, const SitePages& pages);

}  // namespace velmora
