#pragma once

#include "core/lifetime.h"
#include "server/accounts/account_store.h"
#include "server/hall/client.h"

namespace velmora::server {

/// Answers questions about users. Of a name that has no account it says nothing, nor while the accounts cannot be
/// asked.
class Profiles {
public:
    /// Turns away, with what it is to log, a question that the store is too full to be asked.
    using RefuseWhileBusy = std::function<void(Client& asker, const QString& what)>;

    /// One who asks about a user who is not logged in here waits, with his commands, for the database.
    Profiles(AccountStore& store, Clients& clients, Resume resume, RefuseWhileBusy refuseWhileBusy)
        : store_(store), clients_(clients), resume_(std::move(resume)), refuseWhileBusy_(std::move(refuseWhileBusy)) {}

    /// Ratings are those in the game that the asker has chosen. `then` follows the answer.
    void sendRating(Client& asker, const QString& name, std::function<void(Client&)> then = {});
    void sendToLobby(Client& asker, const QString& name);
    void sendToTable(Client& asker, const QString& name);

private:
    void find(Client& asker, const QString& name, std::function<void(Client&, const Account&)> found,
              std::function<void(Client&)> then = {});

    AccountStore& store_;
    Clients& clients_;
    Resume resume_;
    RefuseWhileBusy refuseWhileBusy_;
    Lifetime life_;
};

}  // namespace velmora::server
