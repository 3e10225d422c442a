#include "games/sergeant_major/computer/exchanging.h"
#include "games/sergeant_major/table/blato.h"
#include "games/sergeant_major/view/layout.h"

namespace velmora::sergeant_major {
namespace {

/// The time for the exchange, in moves.
constexpr int kExchangeMoves = 2;

}  // namespace

void Blato::beginExchange() {
    if (!userDeclares()) return enterPhase(Phase::OthersExchange);
    enterPhase(Phase::OwnExchange);
    countdown().restart(kExchangeMoves);
}

/// A watcher sees the talon when the player whom he watches does.
bool Blato::talonSpread() const {
    if (now_.Faza == Phase::OwnExchange) return true;
    return now_.Faza == Phase::OthersExchange && deal().KoiZapochva() == kOwnSeat && !now_.heard.talon_ready;
}

// The user's exchange

/// One press picks a talon card, and the next gives a card of the hand for it.
void Blato::pressInExchange(QPointF point) {
    now_.input.mousedown = true;
    lookAtStartButton(point);

    std::optional<int>& picked = now_.input.SelectT;
    if (const auto index = talonIndexAt(point)) {
        picked = picked == index ? std::nullopt : index;
    } else if (const auto card = ownCardAt(point); card && picked) {
        deal().swapWithTalon({.put = *card, .taken = deal().talon().at(*picked)});
        picked.reset();
    }
}

void Blato::lookAtStartButton(QPointF point) {
    const ButtonLook touched = now_.input.mousedown ? ButtonLook::Pressed : ButtonLook::Hovered;
    const ButtonLook look = kStartButton.contains(point) ? touched : ButtonLook::Normal;
    if (std::exchange(now_.input.StartButtonView, look) != look) invalidate();
}

void Blato::ClickStartButton() {
    now_.input = {};
    OtkritTalon_ = false;
    sendSwaps(deal().smiana_talon());
    beginPlay();
}

// Another seat's

void Blato::takeOthersExchange() {
    const Seat declarer = deal().KoiZapochva();
    const HeardExchange& heard = now_.heard;
    if (!heard.talon_ready && !seats().computerPlays(declarer)) return;

    deal().sortForTrumps();
    for (const auto& [putCode, takenCode] : heard.smiana_talon) {
        const auto put = cardFromCode(putCode, deal().trumps());
        const auto taken = cardFromCode(takenCode, deal().trumps());
        if (put && taken) deal().swapWithTalon({*put, *taken});
    }
    if (!heard.talon_ready) {
        // The others hold the swaps of a player who left in the middle of his: the computer adds only the end mark.
        std::vector<Swap> swaps;
        if (heard.smiana_talon.empty())
            swaps = FindBestCards(deal().cardsOf(declarer), deal().talon(), deal().trumps());
        for (const Swap swap : swaps) deal().swapWithTalon(swap);
        sendSwaps(swaps);
    }
    beginPlay();
}

void Blato::sendSwaps(const std::vector<Swap>& swaps) {
    for (const auto& [put, taken] : swaps) wire().Send("$g", codeOf(put), codeOf(taken));
    wire().Send("$g", protocol::kNone, protocol::kNone);
}

void Blato::beginPlay() {
    enterPhase(Phase::Play);
    deal().startPlay();
    countdown().restart();
    restartTimer(GameTimer::Timer3);
}

}  // namespace velmora::sergeant_major
