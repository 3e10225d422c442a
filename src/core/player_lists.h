#pragma once

#include <QStringList>

#include "core/profile_store.h"
#include "core/signal.h"

namespace velmora {

enum class PlayerList { Ignore, Friends };

/// The users whom this user ignores, and his friends. Both lists live in the profile.
class PlayerLists {
public:
    explicit PlayerLists(ProfileStore& profile) : profile_(profile) {}

    QStringList names(PlayerList list) const;
    void store(PlayerList list, const QStringList& names);

    /// Letter case counts here, and does not among friends.
    bool ExistInIgnoreList(const QString& name) const;
    bool ExistInFriendsList(const QString& name) const;

    /// The name comes from another client, so one that would add no entry or several is refused.
    void AddToIgnoreList(const QString& name);

    /// A list has been stored.
    Signal<PlayerList> changed;

    /// The user whom the table host refused last. Refusing him again brings the offer to ignore him.
    QString last_refused_user;

private:
    ProfileStore& profile_;
};

}  // namespace velmora
