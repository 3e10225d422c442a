#pragma once

#include <gmock/gmock.h>

#include "games/bridge/table/bridge.h"
#include "support/printers.h"
#include "support/table/game_rig.h"

namespace velmora::bridge {

/// Seats 1 and 3 hold all the spades, in which they take seven tricks however they play.
inline const Hands kHands{{{parseHand("AKQJT98.AK.AK.32"), parseHand(".T98.T987.AKQJT9"), parseHand("765432.QJ.QJ.654"),
                            parseHand(".765432.65432.87")}}};

/// One client at a Bridge table, whose first deal is kHands, dealt by the seat given.
class BridgeRig : public test::GameRig {
public:
    using GameRig::GameRig;

    void offline(int dealer, std::optional<int> type = 1);
    /// The user is ann. An empty name leaves a seat to the computer.
    void host(const QStringList& others, int dealer, int type = 1);
    /// With bob, cy and dee. `start` is the dealer and the two zones; the host may first tell of the match so far.
    void join(const QString& start, int type = 1, const QString& matchSoFar = {});
    void watch(int type = 1);

    Bridge* game = nullptr;

    const DealState& now() const { return game->state(); }
    const Deal& deal() const { return now().deal.value(); }
    const Match& match() const { return game->match(); }
    QString label(const QString& tag) const { return game->view().labels().text(tag); }

    /// The server's messages for a deal.
    static QString dealMessages(const QString& start);
    /// What follows the head in each message that has it.
    static QStringList fieldsOf(const QStringList& sent, const QString& head);

    /// Throws if it does not come to that.
    void awaitPhase(Phase phase);

    /// Throws if another is on top.
    template <class Window>
    Window& top() const {
        return dynamic_cast<Window&>(window());
    }

    // Moves

    /// Calls written as "1S P X", each made by the user or sent by the server, as the turn has it.
    void calls(std::string_view text);
    /// The same for cards, written as "AC 4C"; it waits until each has landed.
    void cards(std::string_view text);
    void pressCard(std::string_view card);
    /// Every seat that is not a computer's passes, or plays its first legal card, until `done` holds.
    void playUntil(const std::function<bool()>& done);
    void playDeal();
    /// Closes the deal's result and then the score window.
    void closeResults();

    /// The watch state with which this host answers a watcher.
    QString watchState();

private:
    void stackDeck(int dealer);
    void play(Card card);
    bool personPlays() const;
};

}  // namespace velmora::bridge
