#pragma once

#include <functional>
#include <map>
#include <memory>

#include "server/accounts/account_store.h"
#include "server/accounts/attempts.h"
#include "server/hall/client.h"
#include "server/hall/ratings.h"
#include "server/hall/settings.h"
#include "server/hall/table.h"

namespace velmora::server {

/// The rooms and their tables: leads users to and from the tables, and keeps every open lobby window up to date.
class Lobby {
public:
    /// The matches that wait to be rated are kept in `unrated`, a folder. `told` is called after the lobby has told
    /// its users something on its own, as when a match has been rated.
    Lobby(const Settings& settings, AccountStore& store, Clients& clients, Clock& clock, AccountStore::Log log,
          QString unrated, std::function<void()> told);

    /// Makes the client open a new lobby window.
    void welcome(Client& client);

    void listRooms(Client& client, const QString& title);
    void enterRoom(Client& client, const QString& title, const QString& room);
    void describeTable(Client& client, const QString& owner);

    void createTable(Client& client, const QString& title, const QString& password, bool watchersAllowed);
    void joinTable(Client& client, const QString& owner, const QString& password);
    void watchTable(Client& client, const QString& owner, const QString& password);

    /// These do nothing for a client who is at no table.
    void passToTable(Client& client, const Command& command);
    void leaveTable(Client& client);

    /// Called once a second. Counts change with every arrival, so they are sent now and not each time.
    void tick();

    /// The matches that ended at the tables, to be rated.
    RatingQueue& ratings() { return ratings_; }

private:
    using RoomKey = std::pair<QString, QString>;  ///< A game's title and a room's name.
    using Census = std::map<RoomKey, LobbyView::RoomCounts>;

    /// A table, and what the room has been told of it.
    struct Listing {
        std::unique_ptr<Table> table;
        QStringList record;
    };

    void chooseGame(Client& client, const QString& title);
    Census census();
    void sendCounts(Client& client, const Census& counts, bool newRooms);
    void sendRating(Client& client);
    bool isOpen(const QString& room) const;

    /// The owner's table, if this client may enter it with this password.
    Table* admit(Client& client, const QString& owner, const QString& password);

    /// Tells the table's room what has changed, and removes the table if it has closed.
    void publish(Table& table);
    void tellRoom(const Table& table, const QString& letter, const QStringList& fields);
    /// Rates a match that has ended, at once unless others wait.
    void rate(const QString& title, const std::vector<Standing>& standings);
    /// Tells the players of a match that has been rated their new ratings.
    void tellRatings(const QString& title, const AccountStore::Ratings& ratings);

    const Settings& settings_;
    AccountStore& store_;
    Clients& clients_;
    Clock& clock_;
    Attempts wrongPasswords_;
    std::map<QString, Listing> tables_;  ///< By the owner's name, as it was last published.
    std::map<const Table*, QString> listedAs_;
    bool countsMayHaveChanged_ = true;  ///< Someone has come, gone or moved since the counts were last sent.
    std::pair<int, int> countedAlso_;   ///< The users online and the accounts, when they were.
    std::function<void()> told_;

    RatingQueue ratings_;
};

}  // namespace velmora::server
