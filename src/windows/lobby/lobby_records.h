#pragma once

#include <QStringList>
#include <optional>

#include "core/language_table.h"

namespace velmora {

/// A table as the server lists it.
struct LobbyTable {
    QString name_;  ///< Its owner, by whom it is known.
    QString game_;
    QString pi_;    ///< Seats taken and seats in all: "2/4".
    QString stat_;  ///< "Play" once it has started.
    QString rating_;
    QString watch_;       ///< "1" if watchers are allowed.
    QString close_game_;  ///< "1" if it has a password.
    QString type_;
    QString ousers_;  ///< The other players: "()" or "( bob cat )".

    bool isFull() const;
    bool allowsWatchers() const { return watch_ == u"1"; }
    bool hasPassword() const { return close_game_ == u"1"; }

    /// The asset that shows all of the above at a glance; nothing if a flag is out of range.
    std::optional<QString> status_icon() const;

    /// The owner and the other players, as the filters read them.
    QString people() const { return name_ + u',' + ousers_; }

    /// The other players as the list shows them: nothing where there are none, rather than the server's "()".
    QString otherPlayers() const;
};

/// A room of the chosen game. Its texts are language keys.
struct LobbyRoom {
    QString Room;
    QString Tables;
    QString Players;
    QString Description;  ///< In the tournament room, the tournament's name.
};

/// What the server tells the lobby of a player; "-" stands for what he has not given.
struct LobbyProfile {
    QString name;
    QString city;
    QString rating;
    QString country;
    QString language;
    QString age;
    QString sex;
    QString description;
    QString user;

    /// His name, city, age, sex and own words in one line.
    QString summary(const LanguageTable& lng) const;
};

/// The players that a table's description names: ann and bob in "->ann, bob, Computer /3".
QStringList playersOfDescription(QString description);

/// The first ten names in LobbyTable::people.
QStringList GetFiltredUsernames(QString people);

}  // namespace velmora
