#include "support/soak/online_table.h"

#include "windows/api/window_ids.h"

namespace velmora::test {
namespace {

/// Longer than any message takes there and back.
constexpr Millis kRoundTrip = 10s;

const GameTitle& titleOf(const SoakGame& game) {
    return *findTitle(chooseModule(game.code, game.variant).value().file, game.variant);
}

bool inLobby(Main& app) {
    return app.kit.windows.getWindow(window_id::kLobby) && !app.host.isLoading();
}

}  // namespace

OnlineTable::OnlineTable(const SoakGame& game, std::uint64_t seed, bool faults)
    : title_(titleOf(game)),
      faults_(faults),
      watcherBackAtOnce_(game.watcherBackAtOnce),
      random_(~seed),
      simulation_(game, seed),
      server_(simulation_.clock(), faults ? PipedServer::Line::CutAndDelayed : PipedServer::Line::Prompt,
              random_.nextSeed(), [this](const QString& line) { serverLogged(line); }) {
    const QStringList names{"ann", "bob", "cyril", "dora", "emil"};
    for (const QString& name : names.first(findGame(title_.id)->seats + 1)) {
        server_.addAccount(name);
        guests_.push_back({name});
    }
}

// The clients say goodbye to the server, so they go first.
OnlineTable::~OnlineTable() {
    for (const Guest& guest : guests_) {
        if (guest.participant) simulation_.remove(*guest.participant);
    }
}

SoakReport OnlineTable::play(int matches) {
    if (!guarded("OnlineTable", [this] { open(); })) return simulation_.referee().report;
    simulation_.betweenTurns = [this] {
        for (Guest& guest : guests_) noticeLeaving(guest);
        for (Guest& guest : guests_) lookAfter(guest);
        if (faults_) makeTrouble();
    };
    return simulation_.play(matches);
}

// Coming and going

void OnlineTable::open() {
    for (Guest& guest : guests_) {
        guest.participant = &simulation_.addClient([this](Device& device, Configuration& configuration) {
            device.transport = &server_;
            configuration.launch.onlinegame = title_.title;
        });
        logIn(guest);
    }
    waitUntil("the lobby", [this] { return std::ranges::all_of(guests_, inLobby, &Guest::app); });
    simulation_.clock().advance(kRoundTrip);

    const int seats = static_cast<int>(guests_.size()) - 1;
    const int people = 1 + random_.RandNumber(seats - 1);
    for (int index = 0; index < people; ++index) {
        enter(guests_[index], index == 0 ? TableRole::Create : TableRole::Join);
        simulation_.clock().advance(kRoundTrip);
    }
    guests_.front().participant->client->click("Start");
    simulation_.sitDown(*guests_.front().participant);
    enter(guests_.back(), TableRole::Watch);
}

void OnlineTable::logIn(Guest& guest) {
    guest.app().kit.windows.removeAllWindows();
    guest.app().session.connectToServer(guest.name, PipedServer::kPassword, ServerList::GetDefaultServerName());
}

void OnlineTable::enter(Guest& guest, TableRole role) {
    guest.role = role;
    guest.mayBeSentAway = faults_ && role != TableRole::Create;
    guest.app().host.InitOnlineGame({.game = title_,
                                     .role = role,
                                     .owner = host() ? host()->name : QString(),
                                     .watchersAllowed = true,
                                     .room = server::kGeneralRoom,
                                     .ownName = guest.name});
}

// By the menu, or by losing the connection.
void OnlineTable::leave(Guest& guest) {
    guest.mayBeSentAway = true;
    // What his own last action made of the table was before him, though no turn has come since to look at it. The
    // watchers may well have seen it, and the host may have played it on before his own next look.
    if (guest.plays()) guest.participant->player->lookOn();
    if (random_.RandNumber(2) == 1) return guest.app().host.OnNewGame();
    // His new connection may overtake what he sent last, and the server then drops that with the old one.
    simulation_.referee().withdraw(&*guest.participant->client, simulation_.clock().now() - PipedServer::kLongestDelay);
    guest.app().connector.drop();
    guest.app().session.disconnectToServ();
    logIn(guest);
}

// For all guests first, since a watcher may hear of the host's leaving within the same round.
void OnlineTable::noticeLeaving(Guest& guest) {
    if (!guest.role || guest.app().game.running() || guest.app().host.isLoading()) return;
    if (!guest.mayBeSentAway) simulation_.referee().violation(guest.name + " was put off the table");
    if (guest.role == TableRole::Create) {
        hostLeft_ = simulation_.clock().now();
        formerHost_ = guest.name;
    }
    guest.role.reset();
    guest.mayStillBeShown = true;
    simulation_.standUp(*guest.participant);
}

void OnlineTable::lookAfter(Guest& guest) {
    Simulation::Participant& participant = *guest.participant;
    const GameModule* module = guest.app().game.running();
    if (guest.mayStillBeShown && !seatShownByHost(guest)) guest.mayStillBeShown = false;
    if (guest.app().game.IsGameOnlineServer()) guest.role = TableRole::Create;

    // A watcher's seats are numbered anew when the host changes. Where the game asks for it, he sits down again as soon
    // as he sees the table from the new host's seat, as a watcher who has just come does.
    const bool seesNewHost = watcherBackAtOnce_ && module && host() && host()->name != formerHost_ &&
                             guest.app().game.module()->table().Name[kOwnSeat] == host()->name;
    const bool seatedByNewHost = seesNewHost && (!participant.player || guest.seatedAt > hostLeft_);
    const bool renumbered =
        guest.role == TableRole::Watch && simulation_.clock().now() - hostLeft_ < 4 * kRoundTrip && !seatedByNewHost;
    if (renumbered) {
        simulation_.standUp(participant);
    } else if (const auto place = module && !participant.player ? placeOf(guest) : std::nullopt) {
        guest.place = *place;
        guest.seatedAt = simulation_.clock().now();
        guest.mayBeSentAway = false;
        simulation_.sitDown(participant, *place);
    }
    if (!participant.player) answerBox(*participant.client);
}

// A joiner has his place once the host shows him in a seat, but not while the host may still show him in the seat that
// he has left: he may come back before the host hears that he went, and be refused.
std::optional<Seat> OnlineTable::placeOf(const Guest& guest) const {
    if (guest.role == TableRole::Watch) {
        const bool seesTheTable = guest.app().game.module()->table().init_components;
        return seesTheTable && host() ? std::optional(host()->place) : std::nullopt;
    }
    return guest.mayStillBeShown ? std::nullopt : seatShownByHost(guest);
}

std::optional<Seat> OnlineTable::seatShownByHost(const Guest& guest) const {
    for (const Guest& other : guests_) {
        if (!other.plays() || !other.app().game.module() || !other.app().game.IsGameOnlineServer()) continue;
        const TableState& table = other.app().game.module()->table();
        const auto seat = table.seatOf(guest.name);
        if (seat && table.POP[*seat]) return other.place.next(table.Players, seat->number() - 1);
    }
    return std::nullopt;
}

// Trouble

void OnlineTable::makeTrouble() {
    const Millis now = simulation_.clock().now();
    if (now < nextTrouble_ || !isLively() || !host()) return;
    // Now and then one trouble comes right on the heels of another.
    nextTrouble_ = now + Millis(random_.RandNumber(random_.RandNumber(4) == 1 ? 3'000 : 120'000));

    const auto idle = [](const Guest& guest) { return !guest.role && inLobby(guest.app()); };
    const auto dispensable = [this](const Guest& guest) { return isDispensable(guest); };
    const auto watching = [](const Guest& guest) {
        return guest.role == TableRole::Watch && guest.app().game.running();
    };
    const auto waiting = [](const Guest& guest) { return guest.role == TableRole::Join && guest.app().game.running(); };

    switch (random_.RandNumber(9)) {
        case 1:
        case 2:
            if (Guest* guest = anyGuest(dispensable)) leave(*guest);
            break;
        case 3:
            if (Guest* guest = anyGuest(dispensable)) {
                guest->participant->awayUntil = now + Millis(random_.RandNumber(180'000));
                guest->mayBeSentAway = true;
            }
            break;
        case 4:
            if (Guest* guest = anyGuest(idle)) enter(*guest, TableRole::Watch);
            break;
        case 5:
            if (Guest* guest = anyGuest([&](const Guest& g) { return watching(g) || (waiting(g) && !g.plays()); })) {
                leave(*guest);
            }
            break;
        default:
            if (Guest* guest = anyGuest(idle)) enter(*guest, TableRole::Join);
    }
}

// A table that has stopped is left alone: the next trouble might set it going again, and hide the stall.
bool OnlineTable::isLively() const {
    const Millis now = simulation_.clock().now();
    const auto hasJustMoved = [&](const Guest& guest) {
        return guest.plays() && now - guest.participant->player->lastChange() < 1s;
    };
    return std::ranges::any_of(guests_, hasJustMoved);
}

OnlineTable::Guest* OnlineTable::anyGuest(const std::function<bool(const Guest&)>& fits) {
    std::vector<Guest*> fitting;
    for (Guest& guest : guests_) {
        if (fits(guest)) fitting.push_back(&guest);
    }
    return fitting.empty() ? nullptr : fitting[random_.RandNumber(static_cast<int>(fitting.size())) - 1];
}

// The table must outlast its troubles, so somebody else has to be there and awake.
bool OnlineTable::isDispensable(const Guest& guest) const {
    const auto staysOn = [&](const Guest& other) {
        // A joiner can inherit the table only once he has been dealt in, and then he sees it move.
        return &other != &guest && other.plays() && other.app().game.running() &&
               other.participant->player->lastChange() > other.seatedAt + kRoundTrip &&
               other.participant->awayUntil + kRoundTrip < simulation_.clock().now();
    };
    return guest.plays() && guest.app().game.running() && std::ranges::any_of(guests_, staysOn);
}

const OnlineTable::Guest* OnlineTable::host() const {
    const auto host =
        std::ranges::find_if(guests_, [](const Guest& guest) { return guest.app().game.IsGameOnlineServer(); });
    return host == guests_.end() ? nullptr : &*host;
}

void OnlineTable::waitUntil(const char* what, const std::function<bool()>& done) {
    if (!simulation_.clock().advanceUntil(done)) throw std::runtime_error(std::string("waited in vain for ") + what);
}

// A client writes to the server's log only of what should not happen, or of what a player who left has left behind.
void OnlineTable::serverLogged(const QString& line) {
    traceOut("server: " + line);
    if (!faults_ && line.contains(" says ")) simulation_.referee().violation(line);
}

SoakReport soakOnline(const SoakGame& game, int matches, std::uint64_t seed, bool faults) {
    return soakInParts(matches, kMatchesAtATable, seed, [&](int here, std::uint64_t tableSeed) {
        return OnlineTable(game, tableSeed, faults).play(here);
    });
}

}  // namespace velmora::test
