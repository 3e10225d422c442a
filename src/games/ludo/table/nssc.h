#pragma once

#include "games/ludo/rules/snapshot.h"
#include "games/ludo/view/board_picture.h"
#include "games/table/main_games.h"

namespace velmora::ludo {

/// Ludo. The rules know what may happen and the view how it looks; this decides when, and who is asked.
///
/// Every client holds the whole board. Throws and moves travel, and take effect as they arrive; a throw that no pawn
/// can use is dropped by each client for itself. nssc_turns has the course of a game, nssc_input the pointer and
/// nssc_messages the server's side.
class NSSC final : public MainGames {
public:
    explicit NSSC(const ModuleServices& services);

    /// Ludo keeps no running score.
    void infoScoring() override {}
    void setAutomaticDice(bool on) override { automatic_td_ = on; }

    const Game& game() const { return game_; }
    /// The phase.
    Phase Faza() const { return Faza_; }
    /// The colour of seat 1.
    int color_index() const { return color_index_; }
    const BoardPicture& picture() const { return picture_; }

private:
    static constexpr int kDieSound = 1111;

    /// A finished game as it ended. The next may be under way by the time that the user has seen its boxes.
    struct Result {
        int place;
        QString players;
    };

    // The table and its picture
    QStringList pictures() override;
    void addSounds() override;
    void startTable() override;
    void InitGame(const Game& game, Phase phase);
    void InitNewGame(Seat starter);
    void draw() override;
    Awaited awaited() const override;
    DealStage stage() const override;

    // Turns
    void onTimer3() override;
    void playForUser();
    void playForComputers();
    void PlayRnd();
    void throwHere();
    bool ThrowDice(int value);
    bool ChangePlaces(Pawn pawn, Seat seat, std::optional<FinishSlot> slot = std::nullopt);
    bool ownTurn() const { return Faza_ == Phase::Playing && game_.KoiENaRed() == kOwnSeat; }
    bool userThrows() const { return ownTurn() && !game_.turn().zar; }
    bool userMoves() const { return ownTurn() && game_.turn().zar; }

    // From one game to the next
    void InitRezDlg(Seat winner);
    void InitRezDlg2(const Result& result);
    void playAgain();
    void onTimer1() override;

    // The pointer
    void OnLButtonDown(QPointF point) override;
    void OnLButtonDblClk(QPointF point) override;
    void onMove(QPointF point) override;
    void onRelease(QPointF point) override;
    Cursor cursorAt(QPointF point) const override;
    void pressPawn(QPointF point);
    void pressDie(QPointF point);
    void endDragOutsidePlayArea();
    void offerDie();
    qreal halfDie() const;

    // Other clients
    void declareMessages();
    void starterArrived(Seat starter);
    void colourArrived(const QString& colour);
    void throwArrived(int value);
    void moveArrived(Pawn pawn, FinishSlot slot, Seat seat);
    bool keptForTheNextGame(std::function<void()> arrived);
    void sendDeal() override;
    void SendResult(Seat seat) override;
    void becameHost() override;
    void writeJoinState(Seat seat, StateWriter& state) const override;
    bool readJoinState(StateReader& state) override;
    void writeWatchState(StateWriter& state) const override;
    bool readWatchState(StateReader& state) override;
    Snapshot snapshot() const { return {Faza_, game_, color_index_}; }

    Game game_{kOwnSeat};
    Phase Faza_ = Phase::NotStarted;
    int color_index_ = 1;
    /// The game on the board is over, and the user has yet to say whether he plays another.
    bool resultPending_ = false;
    /// Throws and moves that came before the starter of their game, in their order.
    std::vector<std::function<void()>> early_;

    /// The user's die is thrown for him.
    bool automatic_td_;
    std::optional<Drag> drag_;
    /// Where the pointer was last seen.
    QPointF pointer_;

    BoardPicture picture_;
};

}  // namespace velmora::ludo
