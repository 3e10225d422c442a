#pragma once

#include "games/belote/computer/computer_players.h"
#include "games/belote/table/deal_state.h"
#include "games/cards/card_table.h"
#include "games/cards/match_table.h"

namespace velmora::belote {

/// Belote for four. The rules know what may happen and the view how it looks; this decides when, and who is asked.
///
/// Every client holds the whole deal and judges it for itself, so only bids, declarations and hand places travel.
/// Each stage of a deal has its file: belot4_dealing, _bidding, _play and _match; belot4_messages has the server's
/// side.
class Belot4 final : public CardTable {
public:
    explicit Belot4(const ModuleServices& services);

    void infoScoring() override;

    const DealState& state() const { return now_; }
    /// The match, deal by deal.
    const MatchTable& m_orez() const { return m_orez_; }
    /// The match points of drawn deals, which wait for the next decided one.
    int Visiashti() const { return Visiashti_; }
    /// How often a computer player has named a card that it may not play.
    int fallbacks() const { return fallbacks_; }

    Awaited awaited() const override;

private:
    // The table, its picture and the pointer
    void startTable() override;
    void registerVoices() override;
    void registerSmallTableScores();
    void DrawCards(CardLayer& cards) override;
    void showTitle();
    void OnLButtonDown(QPointF point) override;
    Cursor cursorAt(QPointF point) const override;
    void timeIsUp() override;
    DealStage stage() const override;

    // Dealing
    void InitGame4();
    void clearTable();
    void sendDeal() override;
    void onTimer1() override;
    void dealNextCard();
    void enterPhase(Phase phase);
    void beginBidding();
    void beginPlay();

    // Bidding
    void onTimer2() override;
    void throwIn();
    void askForBid();
    void closeNaddavaneBelotWindow(Bid bid);
    void bidForComputer();
    void takeQueuedBid();
    void reportIllegalBid(Bid bid);
    void Obiaviavane(Bid bid);
    void applyBid(Bid bid);

    // Play
    void onTimer3() override;
    void playForUser();
    void AutoPuskKard();
    bool mayPlay(int place) const;
    void PuskaneNaKarta(int place);
    void askAboutAnnouncements();
    void playHeldCard();
    void Intelect();
    void takeQueuedCard();
    void playCard(int place, Claims claims, PlayedBy player);
    void callBelote(Seat seat, PlayedBy player);
    void sendCard(const PlayedCard& played, int place);
    void judgeTrick();
    void onTimer4() override;

    // The match
    void InitRezDlg();
    void showDetails();
    void closeMRezDlg();
    void enterDeal();
    void closeCommonScoreWindow();
    void closeResultWindow();
    void goOnToNextDeal();
    void endMatch(bool won);
    void InitNewGame();
    void startMatchOver();
    void catchUp();
    void reportMatchStart();
    PerSide<int> totals() const;

    // Other clients
    void declareMessages();
    void dealAnnounced(Seat starter);
    void dealtCardArrived(int code);
    void rowArrived(int us, int them);
    void becameHost() override;
    void seatPromised() override;
    void SendResult(Seat seat) override;
    void writeWatchState(StateWriter& state) const override;
    bool readWatchState(StateReader& state) override;
    void logToServer(const QString& line);
    QString roleInLog() const { return seats().Server ? "Server" : "Client"; }

    /// Only for when the cards are known.
    Deal& deal() { return now_.deal.value(); }
    const Deal& deal() const { return now_.deal.value(); }

    DealState now_;
    /// The seat that starts this deal.
    Seat KoiZapochva_;
    MatchTable m_orez_{2};
    int Visiashti_ = 0;
    ComputerPlayers computers_;
    int fallbacks_ = 0;
};

}  // namespace velmora::belote
