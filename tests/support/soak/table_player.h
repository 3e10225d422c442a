#pragma once

#include <ranges>

#include "support/client/test_client.h"
#include "support/soak/referee.h"

namespace velmora::test {

/// What a test player is given to sit down with.
struct Chair {
    /// With the game running.
    TestClient& client;
    Referee& referee;
    /// For the player's own choices, which leave the client's draws alone.
    std::uint64_t seed = 1;
    /// Where this client's seat 1 is, in a numbering that all clients of the table share.
    Seat place;
};

/// Answers the message box on top with yes. False if there is none.
bool answerBox(TestClient& client);

/// A stand-in for the user of one client: he reads the module's state, but acts only with the pointer.
/// A game derives its own from PlayerOf, in tests/games/<game>/player; docs/soak.md says how.
class TablePlayer {
public:
    explicit TablePlayer(const Chair& chair) : chair_(chair), random_(chair.seed) {}
    virtual ~TablePlayer() = default;

    /// The time from one turn to the next: long enough for two presses not to make a double one.
    static constexpr Millis kTurn = 16 * kFrame;

    /// Checks the table if it has changed, and then does what it waits for. A message box is answered with yes.
    void takeTurn();

    /// Only checks.
    void lookOn();

    /// Lets time pass and takes turns until `done` holds, for a client that has the clock to itself.
    /// Throws if it does not come to that.
    void playUntil(const std::function<bool()>& done, Millis limit = 30min);

    /// The table as it was at the last turn, and since when it has been so.
    const QString& lastPosition() const { return position_; }
    Millis lastChange() const { return changed_; }

    /// The matches in the user's history of this game.
    int matchesRecorded() const;

    /// How often the module's computer players have had to fall back on any legal move.
    virtual int fallbacks() const = 0;

protected:
    /// The state in a few words, which differ after every move. It tells when to check, and where a table stalled.
    virtual QString position() const = 0;
    /// Tests the game's invariants with expect(), and tells witness() what all clients must agree on.
    virtual void check() = 0;
    /// Makes the user's move or answers the game's window, if one is due.
    virtual void act() = 0;

    // Checking

    void expect(bool holds, const char* invariant);
    void witness(const QString& fact, const QString& account) {
        chair_.referee.witness(fact, account, {&client(), client().device.clock.now()});
    }

    /// A state that every player has before him for a second or more, such as a whole trick. A watcher, who may not
    /// know enough to name a fact, must see no such state that the players did not.
    void sight(const QString& view);
    /// The seat that this client sees at a place of the shared numbering.
    Seat seatAt(Seat place) const;

    // Acting

    TestClient& client() const { return chair_.client; }
    /// The id of the window on top; empty if none is open.
    QString topWindow() const;
    /// Clicks the top window's button with the text of this language key.
    void click(const QString& key) { client().click(key); }
    /// In table coordinates.
    void press(QPointF point);
    void drag(QPointF from, QPointF to);

    // Choosing

    Random& random() { return random_; }
    bool oneIn(int n) { return random_.RandNumber(n) == 1; }
    template <std::ranges::random_access_range Choices>
    auto anyOf(const Choices& choices) {
        if (std::ranges::empty(choices)) throw std::logic_error("the user has nothing to choose from");
        return choices[random_.RandNumber(static_cast<int>(std::ranges::size(choices))) - 1];
    }

private:
    Chair chair_;
    Random random_;
    QString position_;
    Millis changed_{0};
};

/// The player of a game whose module is a `Module`.
template <class Module>
class PlayerOf : public TablePlayer {
public:
    using TablePlayer::TablePlayer;

    /// Throws once the module is gone.
    Module& game() const {
        auto* module = dynamic_cast<Module*>(client().app.game.module());
        if (!module) throw std::logic_error("the client is not at a table of this game");
        return *module;
    }
};

}  // namespace velmora::test
