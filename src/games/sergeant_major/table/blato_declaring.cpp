#include "games/sergeant_major/computer/declaring.h"
#include "games/sergeant_major/table/blato.h"
#include "games/sergeant_major/view/naddavane_blato_window.h"

namespace velmora::sergeant_major {
namespace {

/// How long a computer's pass stays on show in a game without other clients to wait for.
constexpr int kTicksOfAPass = 3;

}  // namespace

void Blato::askDeclarer() {
    enterPhase(Phase::Declaring);
    if (!userDeclares()) return takeOthersDeclaration();

    countdown().restart();
    liftOffHand(dialogs().open<NaddavaneBlatoWindow>(
        NaddavaneBlatoWindow::kId, match_.Obiavi(kOwnSeat),
        dialogs().callback([this](Declaration declaration) { closeNaddavaneBlatoWindow(declaration); })));
}

/// The user's declaration, which he neither sees at his seat nor hears.
void Blato::closeNaddavaneBlatoWindow(Declaration declaration) {
    // The window may have outlived its deal.
    if (now_.Faza != Phase::Declaring || !userDeclares()) return;

    wire().Send("$m", declaration);
    applyDeclaration(declaration);
    if (declaration != Declaration::Pass) {
        deal().sortForTrumps();
    } else if (seats().deals() && seats().IsReadyPlayers()) {
        dealAgain(NewDeal::AfterPass);
    }
}

void Blato::takeOthersDeclaration() {
    if (userDeclares()) return;
    const Seat declarer = deal().KoiZapochva();
    const bool computer = seats().computerPlays(declarer);

    // A player who left may still have his declaration in the queue; the others have already heard it.
    if (const auto queued = amessage.ReadMessage()) {
        Obiaviavane(declarationFromCode(*queued).value());
        if (computer) logToServer("Obiaviavane ot izliazal Client PL2 LU:" + seats().last_Name[declarer]);
    } else if (computer) {
        const Declaration declaration =
            Anonsi1(deal().cardsOf(declarer), match_.Obiavi(declarer), deal().progress().LastResult[declarer]);
        wire().Send("$m", declaration);
        Obiaviavane(declaration);
    }
}

/// Another player's declaration: shown at his seat, and spoken.
void Blato::Obiaviavane(Declaration declaration) {
    applyDeclaration(declaration);
    countdown().restart();
    speak(deal().KoiZapochva(), voiceOf(declaration));
}

void Blato::applyDeclaration(Declaration declaration) {
    match_.declare(deal(), declaration);
    if (declaration == Declaration::Pass) {
        enterPhase(Phase::Passed);
        wire().reportReady();
    } else {
        enterPhase(Phase::Declared);
        showTitle();
    }
}

void Blato::dealAfterPass() {
    const bool seenByAll =
        seats().OP ? seats().Server && seats().IsReadyPlayers() : ++now_.ticksSincePass == kTicksOfAPass;
    if (seenByAll) dealAgain(NewDeal::AfterPass);
}

}  // namespace velmora::sergeant_major
