#pragma once

#include "games/bridge/computer/bidding/bidders.h"
#include "games/bridge/rules/match.h"
#include "games/bridge/table/deal_state.h"
#include "games/bridge/view/layout.h"
#include "games/bridge/view/trick_piles.h"
#include "games/cards/card_table.h"

namespace velmora::bridge {

/// Rubber and duplicate Bridge. The rules know what may happen and the view how it looks; this decides when, and who
/// is asked.
///
/// Every client holds the whole deal and scores it for itself, so only calls and cards travel. Each stage of a deal
/// has its file: bridge_dealing, _auction, _play and _match; bridge_messages has the server's side.
class Bridge final : public CardTable {
public:
    explicit Bridge(const ModuleServices& services);

    void infoScoring() override;

    const DealState& state() const { return now_; }
    const Match& match() const { return match_; }
    const TrickPiles& piles() const { return piles_; }
    /// How often a computer player has failed to name a card that it may play.
    int fallbacks() const { return fallbacks_; }

    Awaited awaited() const override;

private:
    /// The time, in moves, that a call and the wait for a deal are given.
    static constexpr double kLongTurn = 1.5;

    enum class Source { ThisClient, Wire };

    // The table, its picture and the pointer
    void startTable() override;
    Variant variant() const;
    void registerVoices() override;
    void DrawCards(CardLayer& cards) override;
    QString nameSuffix(Seat seat) const override;
    void showGameTitle() override;
    void showTitle();
    std::optional<LaidCard> cardUnder(QPointF point) const;
    void OnLButtonDown(QPointF point) override;
    Cursor cursorAt(QPointF point) const override;
    bool mayPause() const override;
    bool warnsOfTime() const override;
    bool countdownHeld() const override { return Move(); }
    void timeIsUp() override;

    // Dealing
    void dealCards();
    void InitGame();
    void clearTable();
    void dealWhenAllAreReady();
    void onTimer1() override;
    void dealNextCard();
    void enterPhase(Phase phase);

    // The auction
    void beginAuction();
    void onTimer2() override;
    void closeAuction();
    void passOut();
    void askForCall();
    void closeNaddavaneBridgeWindow(Call call);
    void callForComputer();
    void takeQueuedCall();
    void ObiaviavaneC(Call call, Source source);
    AuctionEntry applyCall(Call call, Source source);

    // The play
    void onTimer3() override;
    bool awaitsCard() const;
    Seat playerDue() const { return deal().contract().playerOf(deal().KoiENaRed()); }
    bool ProverkaCursor(Card card) const;
    void playForUser();
    void playForComputer();
    bool playCode(int code);
    bool PuskaneNaKarta(Card card, Source source);
    void showTrick();
    void onTimer4() override;
    void PribiraneViziatka();
    void showDeal();

    // The match
    void InitRezDlg();
    void scoreDeal();
    void GameResultInfo();
    void closeResultWindow();
    void goOnToNextDeal();
    void endMatch(Side winner);
    void InitNewGame();
    void reportFirstMove();

    // Other clients
    struct DealStart;
    void declareMessages();
    void sendDeal() override;
    void dealAnnounced(const DealStart& start);
    void catchUp();
    void dealtCardArrived(int code);
    void rowArrived(int sheet, PerSide<int> points, const QString& code);
    void SendResult(Seat seat) override;
    DealStage stage() const override;
    bool presumesReadiness() const override;
    void becameHost() override;
    void seatPromised() override;
    void writeWatchState(StateWriter& state) const override;
    bool readWatchState(StateReader& state) override;

    /// Only for when the cards are known.
    Deal& deal() { return now_.deal.value(); }
    const Deal& deal() const { return now_.deal.value(); }

    DealState now_;
    /// The dealer, who calls first.
    Seat KoiZapochva_;
    Match match_;
    Bidders bidders_;
    TrickPiles piles_;
    int fallbacks_ = 0;
};

}  // namespace velmora::bridge
