#pragma once

#include "games/cards/card_layer.h"
#include "games/cards/card_places.h"
#include "games/table/main_games.h"
#include "games/table/message_queue.h"

namespace velmora {

/// The base of the card games: MainGames with the card set, the flight, the two queues and the voices.
class CardTable : public MainGames {
public:
    void setOpenCards(bool open) override;
    void setAutomaticRelease(bool on) final { automatic_release_ = on; }
    void cardSetChanged() final;

    const CardLayer& cardLayer() const { return cardLayer_; }
    CardPlaces& places() { return places_; }
    const CardPlaces& places() const { return places_; }

protected:
    CardTable(const ModuleServices& services, TableSetup setup);

    /// Puts every card that is in sight, from the bottom up, and draws the labels and the arrow.
    virtual void DrawCards(CardLayer& cards) = 0;
    /// Registers the game's spoken clips, with addVoices().
    virtual void registerVoices() = 0;

    // Cards

    void BeginMove(QPointF from, QPointF to, int slot);
    /// One step of the flight, for the fast tick. True, with the sound of it, if the card has just landed.
    bool MoveCard();
    /// A card is flying.
    bool Move() const { return places_.Move(); }

    /// Which side of a seat's hand shows: the user's own and, with "Open Cards", all. A watcher at a tournament sees
    /// none.
    Facing handFacing(Seat seat) const;
    /// The option "Open Cards", which only an offline game has.
    bool OtkritiKarti() const { return OtkritiKarti_; }
    /// Switches that option off, for a game in which it lasts for one deal.
    void endOpenCards();
    /// The user wants his only legal card played for him.
    bool automatic_release() const { return automatic_release_; }

    /// The cursor over one of the user's cards.
    static Cursor ownCardCursor(bool playable, bool ownTurn);

    // Voices

    enum class VoiceFolder { OfAffiliate, Plain };
    /// Registers the clips `first` to `last` of the current language, in the man's and the woman's voice.
    void addVoices(int first, int last, VoiceFolder folder = VoiceFolder::OfAffiliate);
    void speak(Seat seat, int clip) { services().sounds.Play(clip, seats().pls[seat]); }

    // Moves from other clients

    MessageQueue message;   ///< Their cards.
    MessageQueue amessage;  ///< Their bids.

    /// Queues a card. Its arrival ends a pause.
    void queueCard(int code);
    void clearQueues();
    /// At the end of a deal, on a client that is not the host: empties the queues, and reports what was still in them.
    void dropLeftovers();

    /// A watcher is sent the table only when no move is waiting, for the state has no place for one.
    bool settled() const override { return !message.CheckMessage() && !amessage.CheckMessage(); }
    /// The last deal stays on screen.
    void closeTable() override;

private:
    QStringList pictures() final;
    void addSounds() final;
    void draw() final;

    CardLayer cardLayer_;
    CardPlaces places_;
    bool OtkritiKarti_ = false;
    bool automatic_release_;
};

}  // namespace velmora
