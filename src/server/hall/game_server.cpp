#include "server/hall/game_server.h"

#include <algorithm>

#include "core/log.h"
#include "server/accounts/limits.h"
#include "server/hall/announcements.h"
#include "server/hall/printable.h"
#include "server/log/loggable.h"

namespace velmora::server {
namespace {

constexpr int kCheap = limits::kCostOfMove;
constexpr int kDear = limits::kCostOfBroadcast;

/// Stands for every "$" letter.
constexpr const char* kGameMessage = "$";

}  // namespace

GameServer::GameServer(Settings settings, AccountStore& store, PasswordHasher& hasher, Clock& clock, Log log,
                       QString unrated)
    : settings_(std::move(settings)),
      store_(store),
      clock_(clock),
      log_(std::move(log)),
      refusals_(clock, log_),
      ration_(clock, log_),
      frontDesk_(store, hasher, clock, refusals_,
                 {.resume = [this](ClientId id, const auto& rest) { resume(id, rest); },
                  .admitted = [this](Client& client, Account account) { admit(client, std::move(account)); },
                  .registered = [this](Client& client,
                                       const QString& name) { this->log(client, "registered as " + loggable(name)); }}),
      profiles_(
          store, clients_, [this](ClientId id, const auto& rest) { resume(id, rest); },
          [this](Client& asker, const QString& what) { frontDesk_.refuseWhileBusy(asker, what); }),
      lobby_(settings_, store, clients_, clock, log_, std::move(unrated), [this] { settle(); }),
      ticker_(clock, [this] { tick(); }),
      checker_(clock, [this] { lookAtThoseDue(); }) {
    declareAccountCommands();
    declareLobbyCommands();
    declareTableCommands();
    ticker_.start(1s);
}

// clang-format off
void GameServer::declareAccountCommands() {
    using enum Access;
    handlers_.insert({
        {"I", {Stranger, kDear,  [this](Client& c, auto& m) { frontDesk_.registerAccount(c, m.fields); }}},
        {"A", {Stranger, kDear,  [this](Client& c, auto& m) { frontDesk_.logIn(c, m.fields); }}},
        {"S", {User,     kDear,  [this](Client& c, auto& m) { frontDesk_.changePassword(c, m.fields); }}},
        {"Y", {Anyone,   kDear,  [this](Client& c, auto& m) { note(c, m.fields[0]); }}},
        {"J", {Anyone,   kCheap, [](Client& c, auto& m) { c.send("H", m.fields); }}},
        {"D", {Anyone,   kCheap, [](Client& c, auto&) { c.close(); }}},
    });
}

void GameServer::declareLobbyCommands() {
    using enum Access;
    const auto create = [this](Client& client, const Command& command) {
        lobby_.createTable(client, command.fields[0], command.fields[1], command.fields[2] == "1");
    };
    const auto sendRating = [this](Client& client, const Command& command) {
        profiles_.sendRating(client, command.fields[0], [name = command.fields[0]](Client& asker) {
            if (asker.table) asker.table->noteRatingRequest(asker, name);
        });
    };
    handlers_.insert({
        {"E",  {User, kDear,  [this](Client& c, auto& m) { lobby_.listRooms(c, printable(m.fields[0])); }}},
        {"V",  {User, kDear,  [this](Client& c, auto& m) { lobby_.enterRoom(c, printable(m.fields[0]), m.fields[1]); }}},
        {"U",  {User, kCheap, [this](Client& c, auto& m) { lobby_.describeTable(c, m.fields[0]); }}},
        {"W",  {User, kCheap, [this](Client& c, auto& m) { profiles_.sendToLobby(c, m.fields[0]); }}},
        {"*B", {User, kCheap, [this](Client& c, auto& m) { profiles_.sendToTable(c, m.fields[0]); }}},
        {"Z",  {User, kCheap, sendRating}},
        {"B",  {User, kDear,  create}},
        {"O",  {User, kDear,  [this](Client& c, auto& m) { lobby_.joinTable(c, m.fields[0], m.fields[1]); }}},
        {"P",  {User, kDear,  [this](Client& c, auto& m) { lobby_.watchTable(c, m.fields[0], m.fields[1]); }}},
    });
}
// clang-format on

void GameServer::declareTableCommands() {
    const auto toTable = [this](Client& client, const Command& command) { lobby_.passToTable(client, command); };
    for (const char* letter : {kGameMessage, "F", "C", "G", "L", "R", "X", "*A"}) {
        handlers_[letter] = {Access::User, kCheap, toTable};
    }
    for (const char* letter : {"K", "*G", "*E", "*I"}) handlers_[letter] = {Access::User, kDear, toTable};

    // A client makes a lobby only on "A", so it gets one even if it was at no table.
    const auto toLobby = [this](Client& client, const Command&) {
        lobby_.leaveTable(client);
        lobby_.welcome(client);
    };
    for (const char* letter : {"*F", "*H"}) handlers_[letter] = {Access::User, kDear, toLobby};
}

ClientId GameServer::connect(Link link) {
    const int strangers = clients_.strangersFrom(link.address);
    Client& client = clients_.add(std::move(link), clock_.now());
    const ClientId id = client.id();
    lookAt(id, client.connectedAt() + limits::kTimeToLogIn);
    if (strangers >= limits::kStrangersPerAddress) {
        refusals_.refuse(client.address(), Refusals::Kind::Crowd, "is one connection too many");
        client.send("I");
        client.close();
    }
    settle();
    return id;
}

void GameServer::receive(ClientId id, QByteArrayView bytes) {
    if (Client* client = clients_.find(id)) client->receive(bytes, clock_.now());
    settle();
}

void GameServer::disconnected(ClientId id) {
    if (Client* client = clients_.find(id)) client->close();
    settle();
}

void GameServer::turnAway(ClientId id, const QString& reason) {
    if (Client* client = clients_.find(id); client && !client->closing()) {
        refusals_.refuse(client->address(), Refusals::Kind::GameTls, loggable(reason, kLongestLoggedText));
        client->send("*L");
        client->close();
    }
    settle();
}

void GameServer::failedTls(ClientId id, const QString& why) {
    if (const Client* client = clients_.find(id)) {
        refusals_.refuse(client->address(), Refusals::Kind::GameTls,
                         "failed to open TLS on the game port: " + loggable(why, kLongestLoggedText));
    }
}

void GameServer::shutDown() {
    refusals_.sumUp();
    for (auto& [id, client] : clients_) {
        client.send("I");
        client.close();
    }
    settle();
}

void GameServer::settle() {
    if (std::exchange(settling_, true)) return;
    while (Client* client = clients_.nextAwake()) {
        if (!guarded("GameServer", [&] { serve(*client); })) expel(*client, "made the server fail");
        const bool ends = client->closing();
        if (ends) signOut(*client);
        client->flush();
        if (!ends) continue;
        client->hangUp();
        clients_.remove(client->id());
    }
    settling_ = false;
}

void GameServer::serve(Client& client) {
    while (const auto command = client.nextCommand()) obey(client, *command);
    if (client.sentNonsense()) expel(client, "sent an unknown or oversized message");
}

void GameServer::obey(Client& client, const Command& command) {
    const Handler& handler = handlers_.at(command.letter.startsWith(u'$') ? kGameMessage : command.letter);
    if (!client.pay(handler.cost, clock_.now())) return expel(client, "floods");
    if (handler.access == (client.account ? Access::Stranger : Access::User)) {
        return expel(client, "sent " + command.letter + " out of turn");
    }
    handler.obey(client, command);
}

void GameServer::admit(Client& client, Account account) {
    if (Client* earlier = clients_.named(account.name)) displace(*earlier);
    store_.loggedIn(account.name);
    client.login = ++logins_;
    clients_.logIn(client, std::move(account));
    log(client, "logged in");
    lobby_.welcome(client);
    announce(settings_, client);
}

void GameServer::signOut(Client& client) {
    if (!client.account) return;
    log(client, "left");
    lobby_.leaveTable(client);
    store_.loggedOut(client.name());
    clients_.logOut(client);
}

void GameServer::displace(Client& earlier) {
    earlier.send("T", "Your username is being used on another computer!");
    earlier.close();
    signOut(earlier);
}

void GameServer::expel(Client& client, const QString& reason) {
    if (client.closing()) return;
    // A user's line names him; strangers come in crowds, and are summed by their address.
    if (client.account) {
        log(client, reason);
    } else {
        refusals_.refuse(client.address(), Refusals::Kind::SentAway, reason);
    }
    client.send("I");
    client.close();
}

void GameServer::resume(ClientId id, const std::function<void(Client&)>& rest) {
    if (Client* client = clients_.find(id); client && !client->closing()) {
        client->setBusy(false);
        if (!guarded("GameServer", [&] { rest(*client); })) expel(*client, "made the server fail");
    }
    settle();
}

void GameServer::tick() {
    // The store learns of the logins and the refreshes in the order in which they are told, so a refresh can have
    // found taken only the logins told before it: one here since then is newer than the one taken elsewhere.
    store_.refresh(life_.guard([this, toldBefore = logins_](const QStringList& taken) {
        for (const QString& name : taken) {
            if (Client* earlier = clients_.named(name); earlier && earlier->login <= toldBefore) displace(*earlier);
        }
        settle();
    }));
    lobby_.tick();
    if (store_.answering()) lobby_.ratings().rateOldest();
    settle();
}

void GameServer::lookAt(ClientId id, Millis when) {
    checks_.emplace(when, id);
    if (checks_.begin()->first == when) checker_.startOnce(std::max(when - clock_.now(), Millis(0)));
}

void GameServer::lookAtThoseDue() {
    // Only those whose time may have run out are looked at, each when it may, rather than every client every second.
    // Those who came together are due together, and are sent away one at a time, with the moves that came meanwhile
    // in between: a crowd of strangers at once held up every table for a millisecond.
    const Millis now = clock_.now();
    while (!checks_.empty() && checks_.begin()->first <= now) {
        const ClientId id = checks_.begin()->second;
        checks_.erase(checks_.begin());
        Client* client = clients_.find(id);
        if (!client || client->closing()) continue;
        const auto next = check(*client, now);
        if (!next) break;
        checks_.emplace(*next, id);
    }
    if (!checks_.empty()) checker_.startOnce(std::max(checks_.begin()->first - now, Millis(0)));
    settle();
}

std::optional<Millis> GameServer::check(Client& client, Millis now) {
    if (!client.account) {
        const Millis due = client.connectedAt() + limits::kTimeToLogIn;
        if (now < due) return due;
        expel(client, "never logged in");
        return std::nullopt;
    }
    // No client ever gives up on another, so a dead one would hold up its table for good.
    const Millis due = client.heardAt() + limits::kSilenceAtTable;
    if (client.table && now >= due) {
        expel(client, "has fallen silent");
        return std::nullopt;
    }
    if (client.table) return due;
    // In the lobby he may be silent for ever. He sits down only by saying so, and from then on cannot have been
    // silent for longer than he will have been at the next look.
    return std::max(due, now + limits::kSilenceAtTable);
}

QString GameServer::source(const Client& client) {
    return (client.account ? loggable(client.name()) + "@" : QString()) + client.address();
}

void GameServer::log(const Client& client, const QString& text) const {
    if (log_) log_(source(client) + " " + text);
}

void GameServer::note(const Client& client, const QString& text) {
    const QString line = "says " + loggable(text, kLongestLoggedText);
    // Strangers come in crowds and are summed by their address, as their refusals are; a user's share is bounded.
    if (!client.account) return refusals_.refuse(client.address(), Refusals::Kind::Says, line);
    ration_.write(client.name(), source(client), line);
}

}  // namespace velmora::server
