/*
 * Joins the language's "domain" text, a fixed path and the query. The two names are
 * percent-encoded so that they cannot break up the query: "A&B" becomes "A%26B".
 */
#include "core/site_addresses.h"

#include <QUrl>

namespace velmora {
namespace {

QString encoded(const QString& value) {
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

}  // namespace

QString tournamentPage(const LanguageTable& lng, const QString& tournament, const QString& gameTitle) {
    return lng.GetLanguageText("domain") + "/server/public/tournament.php?tournament_name=" + encoded(tournament) +
           "&game=" + encoded(gameTitle) + "&lang=" + lng.name();
}

}  // namespace velmora
