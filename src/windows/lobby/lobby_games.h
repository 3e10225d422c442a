#pragma once

#include <QStringList>

#include "core/build_switches.h"
#include "core/language_table.h"
#include "core/launch_parameters.h"
#include "core/profile_store.h"

namespace velmora {

/// The one game whose tables have stakes in place of ratings.
inline const QString kPokerTitle = "Poker Texas Hold em";

/// The titles that the lobby offers in this build; never none.
QStringList offeredGames(const BuildSwitches& build, const Affiliate& affiliate);

/// The offered title that the lobby opens on: the one asked for, else the last one played, else the favourite of the
/// language's speakers. It is remembered as the last one played.
QString chooseStartGame(const BuildSwitches& build, const Affiliate& affiliate, const QString& asked,
                        ProfileStore& profile, const QString& language);

/// A tournament's title with the game that it names in parentheses translated.
QString translateTournamentTitle(QString title, const LanguageTable& lng);

}  // namespace velmora
