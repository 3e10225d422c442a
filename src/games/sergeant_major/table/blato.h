#pragma once

#include "games/cards/card_table.h"
#include "games/cards/match_table.h"
#include "games/sergeant_major/rules/match.h"
#include "games/sergeant_major/rules/wording.h"
#include "games/sergeant_major/table/deal_state.h"

namespace velmora::sergeant_major {

/// Sergeant Major. The rules know what may happen and the view how it looks; this decides when, and who is asked.
///
/// Every client holds the whole deal and judges it for itself, so only declarations, draw requests, swaps and cards
/// travel. Each stage of a deal has its file: blato_dealing, _declaring, _draw, _exchange, _play and _match;
/// blato_messages has the server's side.
class Blato final : public CardTable {
public:
    explicit Blato(const ModuleServices& services);

    void infoScoring() override;
    void setOpenCards(bool open) override;

    const DealState& state() const { return now_; }
    const Match& match() const { return match_; }
    /// The match, deal by deal.
    const MatchTable& m_orez() const { return m_orez_; }
    const StartButton& start_button() const { return start_button_; }

    Awaited awaited() const override;

private:
    // The table, its picture, the pointer and the countdown
    void startTable() override;
    void registerVoices() override;
    void DrawCards(CardLayer& cards) override;
    void showTitle();
    void liftOffHand(WindowBasic& window);
    void OnLButtonDown(QPointF point) override;
    void onRelease(QPointF point) override;
    void onMove(QPointF point) override;
    Cursor cursorAt(QPointF point) const override;
    std::optional<Card> ownCardAt(QPointF point) const;
    bool warnsOfTime() const override;
    bool countdownHeld() const override { return Move(); }
    void timeIsUp() override;
    DealStage stage() const override;

    // Dealing, and the steps up to the first trick
    enum class NewDeal { Counted, AfterPass };
    void InitGame(NewDeal kind);
    void clearTable();
    void dealAgain(NewDeal kind);
    void sendDeal() override;
    void onTimer1() override;
    void dealNextCard();
    void endDealing();
    void onTimer2() override;
    void enterPhase(Phase phase);

    // The declaration
    bool userDeclares() const { return !seats().watch && deal().KoiZapochva() == kOwnSeat; }
    void askDeclarer();
    void closeNaddavaneBlatoWindow(Declaration declaration);
    void takeOthersDeclaration();
    void Obiaviavane(Declaration declaration);
    void applyDeclaration(Declaration declaration);
    void dealAfterPass();

    // The card draw
    void beginDraw();
    void getCardsFunction();
    void closeBlatoGetCardsWindow(const DrawRequests& requests);
    void makeRequests(Seat taker, const DrawRequests& requests);
    void SendCHCards(Seat taker, const DrawRequests& requests);
    void drawWhenComplete();
    void StartChangeCards();

    // The talon exchange
    void beginExchange();
    bool talonSpread() const;
    void pressInExchange(QPointF point);
    void lookAtStartButton(QPointF point);
    void ClickStartButton();
    void takeOthersExchange();
    void sendSwaps(const std::vector<Swap>& swaps);
    void beginPlay();

    // Play
    void onTimer3() override;
    void playForUser();
    bool mayPlay(Card card) const;
    void PuskaneNaKartaOP(Card card);
    void PuskaneNaKartaN(int code);
    void reportRevoke(Card card);
    void sendCard(Card card);
    void PuskaneNaKarta(Card card);
    void judgeTrick();
    void onTimer4() override;

    // The match
    void InitRezDlg();
    void closeScoreBlatoWindow();
    void countDeal();
    void closeCommonScoreWindow();
    void goOnToNextDeal();
    void endMatch();
    void InitNewGame();
    void clearMatch();
    void catchUp();
    void reportMatchStart();
    Names names() const;

    // Other clients
    void declareMessages();
    void dealAnnounced(Seat declarer);
    void dealtCardArrived(Card card);
    void requestArrived(Seat taker, int suit, int victim, int count);
    void swapArrived(const QString& put, const QString& taken);
    void rowArrived(const MatchTable::Row& row);
    void becameHost() override;
    void seatPromised() override { clearMatch(); }
    void SendResult(Seat seat) override;
    bool settled() const override;
    void writeWatchState(StateWriter& state) const override;
    bool readWatchState(StateReader& state) override;
    void logToServer(const QString& line);

    /// Only for when the cards are known.
    Deal& deal() { return now_.deal.value(); }
    const Deal& deal() const { return now_.deal.value(); }
    int codeOf(Card card) const { return cardCode(card, deal().trumps()); }

    DealState now_;
    Match match_;
    MatchTable m_orez_{kPlayers};
    /// "Open Cards" shows the talon too, until the user's next exchange closes it.
    bool OtkritTalon_ = false;
    StartButton start_button_;
};

}  // namespace velmora::sergeant_major
