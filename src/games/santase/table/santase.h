#pragma once

#include "games/cards/card_table.h"
#include "games/santase/table/deal_state.h"

namespace velmora::santase {

class ScoreSantaseWindow;

/// Schnapsen (66). The rules know what may happen and the view how it looks; this decides when, and who is asked.
///
/// Every client holds the whole deal and scores it for itself, so only hand places, exchanges and closings travel.
/// Each stage of a deal has its file: santase_dealing, _play and _match; santase_messages has the server's side.
class Santase final : public CardTable {
public:
    explicit Santase(const ModuleServices& services);

    void infoScoring() override;

    const DealState& state() const { return now_; }
    Score score() const;

    Awaited awaited() const override;

private:
    /// What the queue of received moves holds besides hand places, so that all keep their order.
    enum QueuedMove { kExchange = -1, kClosing = -2 };
    enum Clip { kSaysChange = 19, kSaysClose, kSaysTwenty, kSaysForty };
    /// Where a move was chosen. The other clients are told only of those from here.
    enum class Origin { Here, Remote };

    // The table, its picture and the pointer
    void startTable() override;
    void registerVoices() override;
    void DrawCards(CardLayer& cards) override;
    void OnLButtonDown(QPointF point) override;
    void onMove(QPointF point) override;
    void showHint(const QString& key);
    Cursor cursorAt(QPointF point) const override;
    bool mayPlay(int place) const;
    void timeIsUp() override;
    DealStage stage() const override;

    // Dealing, and the cards in the air
    void InitGame();
    void nextDeal();
    void dealCards(const Deck& deck);
    void sendDeal() override;
    void onTimer1() override;
    void dealWhenAllAreReady();
    void beginPlay();
    void fly(const Flight& flight);
    void launchFlight();

    // Play
    void onTimer3() override;
    void playForUser();
    void AutoPuskKard();
    void Intelect();
    bool takeQueuedMove();
    bool takeTalonMove();
    void takeRemoteCard(int place);
    void PuskaneNaKarta(int place, Origin origin);
    void exchangeNine(Origin origin);
    void closeTalon(Origin origin);
    void sendMove(const QString& move, Origin origin);
    void judgeTrick();
    void onTimer4() override;
    void InitVziatka();

    // The match
    void InitRezDlg();
    ScoreSantaseWindow& scoreWindow();
    void showDetails();
    void closeScoreWindow();
    void goOnToNextDeal();
    void endMatch();
    void playAgain();
    void InitNewGame();
    void reportMatchStart();
    std::vector<int> totals() const { return {m_orez_.begin(), m_orez_.end()}; }

    // Other clients
    void declareMessages();
    void dealAnnounced(std::optional<Seat> starter);
    void catchUp();
    void dealtCardArrived(int code);
    void becameHost() override;
    void joinerAccepted(Seat seat) override;
    void dropQueuedMoves(const QString& complaint);
    void SendResult(Seat seat) override;
    bool settled() const override;
    void writeWatchState(StateWriter& state) const override;
    bool readWatchState(StateReader& state) override;

    /// A deal is being played, and no card is in the air.
    bool atRest() const;

    /// A trace line of the deal, by the players' names, so that the traces of two clients at one table can be laid side
    /// by side: they differ only in the cards that one user alone sees, and in whose points come first.
    static void traceDeal(const QString& text);
    /// Cards as "QH KH 9S".
    static QString cardsText(std::span<const Card> cards);
    /// Points by the players' names: "ann 31, bob 12".
    QString pointsText(const PerPlayer<int>& points) const;
    QString nameOf(Seat seat) const { return seats().Name[seat]; }

    /// Only for when the cards are known.
    Deal& deal() { return now_.deal.value(); }
    const Position& position() const { return now_.deal.value().position(); }

    DealState now_;
    /// The seat that starts this deal.
    Seat KoiZapochva_;
    /// The game points.
    PerPlayer<int> m_orez_;
};

}  // namespace velmora::santase
