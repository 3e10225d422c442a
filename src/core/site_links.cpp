/*
 * Fills one table that leads from a text key to an address, out of the site's settings and one
 * language's pages. Most entries are the language's folder followed by a fixed file name. The
 * contact address and the currency sign share the table although they are no pages.
 */
#include "core/site_links.h"

namespace velmora {

QHash<QString, QString> siteLinks(const GlobalVars& site, const SitePages& pages) {
    // The parts are joined without a slash, and the domain ends without one, so the index and
    // folder paths have to bring their own. The folder must also end with a slash, since file
    // names follow it directly.
    const QString start = site.domain + pages.getIndex();
    const QString folder = site.domain + pages.getHtmlDir();
    // Keys do not always match file names: "rules_domino_online" leads to rules_dominoes.php. The
    // forum gets the domain in front only if it is on the site; otherwise its text is used as it
    // stands.
    QHash<QString, QString> links{
        {"domain", site.domain},
        {"email", site.email},
        {"web", start},
        {"help_online", start},
        {"htmldir", folder},
        {"forum_online", (pages.forumOnSite ? site.domain : QString()) + QString::fromUtf8(pages.forum)},
        {"{currency}", QString::fromUtf8(pages.currency)},
        {"online_game_help", folder + "online_game_help.php"},
        {"downloads_online", folder + "downloads.php"},
        {"tournaments_online", folder + "tournaments.php"},
        {"about_author_online", folder + "about_author.php"},
        {"about_games_online", folder + "about_games.php"},
        {"rules_backgammon_online", folder + "rules_backgammon.php"},
        {"rules_belot2_online", folder + "rules_belot2.php"},
        {"rules_belot3_online", folder + "rules_belot3.php"},
        {"rules_belot4_online", folder + "rules_belot4.php"},
        {"rules_bridge_online", folder + "rules_bridge.php"},
        {"rules_domino_online", folder + "rules_dominoes.php"},
        {"rules_monopoly_online", folder + "rules_monopoly.php"},
        {"rules_nssc_online", folder + "rules_nssc.php"},
        {"rules_okey_online", folder + "rules_okey.php"},
        {"rules_poker_online", folder + "rules_poker_texas.php"},
        {"rules_santase_online", folder + "rules_santase.php"},
        {"rules_svara_online", folder + "rules_svara.php"},
        {"rules_swamp_online", folder + "rules_swamp.php"},
    };
    // This key is missing altogether when the language has no chess rules, so a lookup must allow
    // for that.
    if (pages.hasChessRules) links.insert("rules_chess_online", folder + "rules_chess.php");
    return links;
}

}  // namespace velmora
