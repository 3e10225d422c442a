/*
 * Keeps each list of names as one string in the profile, with a ";" after every name. Nothing is
 * cached here: a question reads and splits the string again, and a change rewrites the whole
 * string before the listeners of `changed` are told.
 */
#include "core/player_lists.h"

namespace velmora {
namespace {

// The misspelt key is what existing profiles hold.
QString keyOf(PlayerList list) {
    return list == PlayerList::Ignore ? "ingoreList" : "friendsList";
}

}  // namespace

QStringList PlayerLists::names(PlayerList list) const {
    QStringList names = profile_.GetProfileString(keyOf(list)).split(u';');
    // "Ann;Bob;" splits into "Ann", "Bob" and an empty last part, which goes. An absent list
    // splits into one empty part, so the result is an empty list.
    names.removeLast();  // Every name ends with a ";".
    return names;
}

void PlayerLists::store(PlayerList list, const QStringList& names) {
    QString stored;
    for (const QString& name : names) stored += name + u';';
    profile_.WriteProfileString(keyOf(list), stored);
    changed(list);
}

bool PlayerLists::ExistInIgnoreList(const QString& name) const {
    return names(PlayerList::Ignore).contains(name);
}

bool PlayerLists::ExistInFriendsList(const QString& name) const {
    return names(PlayerList::Friends).contains(name, Qt::CaseInsensitive);
}

void PlayerLists::AddToIgnoreList(const QString& name) {
    if (name.isEmpty() || name.contains(u';') || ExistInIgnoreList(name)) return;
    store(PlayerList::Ignore, names(PlayerList::Ignore) << name);
}

}  // namespace velmora
