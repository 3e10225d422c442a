/*
 * Decides which titles the lobby offers and which one it opens on, and translates game names
 * inside tournament titles. Menu entries pass through titlesOf, because one entry can stand for
 * several lobby titles. The start title comes from the request, then the profile, then a default,
 * and is written back to the profile.
 */
#include "windows/lobby/lobby_games.h"

#include "core/text.h"
#include "windows/api/game_starter.h"

namespace velmora {
namespace {

// clang-format off
constexpr const char* kTournamentGames[]{
    "Belote 4 Players", "Belote 3 Players", "Belote 2 Players", "Domino 4 Players", "Domino 3 Players",
    "Domino 2 Players", "Schnapsen (66)", "Backgammon - Tapa", "Backgammon - Gulbara", "Backgammon 3 in 1", "Bridge",
    "Bridge Rubber", "Duplicate Bridge", "OKEY", "Ludo", "Sergeant Major (3-5-8)", "Poker Texas Hold em", "Svara",
    "Chess", "Poker", "Monopoly", "Backgammon", "Tournaments"};
// clang-format on

/// The lobby's titles for an entry of the game menu.
QStringList titlesOf(const QString& game) {
    if (game == u"Belote") return {"Belote 4 Players"};
    if (game == u"Bridge") return {"Bridge Rubber", "Duplicate Bridge"};
    if (game == u"Backgammon") return {game, "Backgammon - Gulbara", "Backgammon - Tapa", "Backgammon 3 in 1"};
    return {game};
}

QString favouriteOf(const QString& language) {
    if (language == u"Bulgarian") return "Belote 4 Players";
    return language == u"Romanian" || language == u"Turkish" ? "OKEY" : "Bridge Rubber";
}

}  // namespace

QStringList offeredGames(const BuildSwitches& build, const Affiliate& affiliate) {
    // A single-game build offers its own titles whatever the platform or affiliate. titlesOf gives
    // at least one, so first() in chooseStartGame has something to take.
    if (!build.single_game.isEmpty()) return titlesOf(build.single_game);

    QStringList titles;
    for (const char* game : {"Belote", "Bridge", "Schnapsen (66)", "Sergeant Major (3-5-8)", "OKEY", "Ludo"}) {
        titles << titlesOf(game);
    }
    if (build.isAndroid()) return titles;

    titles << titlesOf("Backgammon");
    if (affiliate.ShowUnfinishedGames()) {
        titles << QStringList{"Belote 3 Players", "Belote 2 Players", kPokerTitle, "Monopoly", "Domino 2 Players"};
    }
    return titles;
}

QString chooseStartGame(const BuildSwitches& build, const Affiliate& affiliate, const QString& asked,
                        ProfileStore& profile, const QString& language) {
    const QStringList offered = offeredGames(build, affiliate);
    const bool allGames = build.single_game.isEmpty();

    // An entry with several titles stands for its first: "Bridge" becomes "Bridge Rubber".
    QString chosen = titlesOf(asked).first();
    if (!allGames || !isGameReady(chosen, build.test) || !offered.contains(chosen)) {
        chosen = profile.GetProfileString(kLastPlayedGame);
    }
    // The profile may hold nothing, or a title that this build does not offer.
    if (!offered.contains(chosen)) chosen = allGames ? favouriteOf(language) : offered.first();
    profile.WriteProfileString(kLastPlayedGame, chosen);
    return chosen;
}

QString translateTournamentTitle(QString title, const LanguageTable& lng) {
    for (const QString game : kTournamentGames) {
        // The closing bracket keeps "Backgammon" from matching inside "(Backgammon - Tapa)".
        title = text::replaceFirst(title, u'(' + game + u')', lng.GetLanguageText(game));
    }
    return title;
}

}  // namespace velmora
