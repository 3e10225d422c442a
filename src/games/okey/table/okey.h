#pragma once

#include "games/okey/rules/wording.h"
#include "games/okey/table/deal_state.h"
#include "games/okey/view/table_picture.h"
#include "games/table/main_games.h"

namespace velmora::okey {

/// Okey for four. The rules know what may happen and the view how it looks; this decides when, and who is asked.
///
/// Every client holds all the tiles and makes every move itself, so only slots and stacks travel. The turns are in
/// okey_turns, the pointer in okey_input, the results in okey_match and the other clients in okey_messages.
class OKEY final : public MainGames {
public:
    explicit OKEY(const ModuleServices& services);

    void infoScoring() override;

    const DealState& state() const { return now_; }
    const Match& match() const { return match_; }
    const TablePicture& picture() const { return picture_; }
    /// How often a computer player has chosen a move that it may not make.
    int fallbacks() const { return fallbacks_; }

    Awaited awaited() const override;

private:
    static constexpr int kShowSound = 1201;
    /// The time for a move, in the table's move times: a hand takes longest to sort in the first round.
    static constexpr int kFirstRoundTime = 4;
    static constexpr int kLaterTime = 3;

    // The table and its deals
    QStringList pictures() override;
    void addSounds() override;
    void startTable() override;
    void InitGame();
    void clearTable();
    void beginPlay(Deal dealt);
    void onTimer4() override;
    void draw() override;
    DealStage stage() const override;

    // Turns
    void onTimer3() override;
    void offerShow();
    void playForComputer();
    void playForUser();
    bool play(Seat seat, const Move& move);
    bool drawsTooLate(const Move& move) const;
    void followUp(Seat seat, Show show);
    void followUp(Seat seat, Draw draw);
    void followUp(Seat seat, RackMove move);
    void followUp(Seat seat, Discard discard);
    void followUp(Seat seat, Finish finish);
    bool announcesMovesOf(Seat seat) const;
    void tileMoved(int discardsBefore);

    // The pointer
    void OnLButtonDown(QPointF point) override;
    void OnLButtonDblClk(QPointF point) override;
    void onCtrlPress(QPointF point) override;
    void onMove(QPointF point) override;
    void onRelease(QPointF point) override;
    void onTimer1() override;
    Cursor cursorAt(QPointF point) const override;
    void drop(Slot from, QPointF point);
    void drop(DrawSource source, QPointF point);
    void playByHand(const Move& move);
    std::optional<Slot> ownTileAt(QPointF point) const;
    std::optional<Slot> emptySlotAt(QPointF point) const;
    std::optional<DrawSource> drawableAt(QPointF point) const;
    bool mayDiscard(Slot slot) const;

    // The match
    void endIfExhausted();
    void InitRezDlg();
    void finishGame(const Match& result, int dealNumber);
    void endMatch(const Match& result, int dealNumber);
    void WinnerMessage(int dealNumber);
    void InitNewGame(int dealNumber);
    void startOverIfMatchEnded();
    void goOnToNextDeal(int dealNumber);
    void reportMatchStart();
    void reportPoints(const Match& match);
    Doer doerAt(Seat seat) const;
    QString textAbout(Seat seat, std::string_view key) const;

    // Other clients
    void declareMessages();
    void sendDeal() override;
    void dealAnnounced(Seat starter);
    void dealtTileArrived(int code);
    void moveArrived(std::optional<Seat> mover, const Move& move);
    void becameHost() override;
    void SendResult(Seat seat) override;
    Snapshot snapshot() const;
    void writeJoinState(Seat seat, StateWriter& state) const override;
    bool readJoinState(StateReader& state) override;
    void writeWatchState(StateWriter& state) const override;
    bool readWatchState(StateReader& state) override;
    void takeOver(Snapshot snapshot);

    /// Only for when the tiles are dealt.
    Deal& deal() { return now_.deal.value(); }
    const Deal& deal() const { return now_.deal.value(); }

    DealState now_;
    Match match_;
    TablePicture picture_;
    int fallbacks_ = 0;
};

}  // namespace velmora::okey
