/*
 * Lets the user pick a face set and a back on two shelves and save both. Choosing a set or a back
 * writes to choice_ at once, while the profile changes only in saveCardsOption(). Each shelf
 * reports its readiness through updateSave(), which allows saving only when both show a whole set.
 */
#include "windows/options/cards_option_window.h"

#include "core/log.h"

namespace velmora {
namespace {

constexpr Card kFacesToShow[]{
    {Suit::Clubs, Rank::Ace}, {Suit::Diamonds, Rank::King}, {Suit::Hearts, Rank::Queen}, {Suit::Spades, Rank::Jack}};

/// Offers a catalogue's sets on a shelf. The chosen one is the stored one, or the first if that is gone.
template <class Set>
int offer(CardShelf& shelf, const std::vector<Set>& sets, const QString& stored) {
    QStringList names;
    for (const Set& set : sets) names << set.name;
    // indexOf() gives -1 for a name that is gone, which becomes 0.
    const int chosen = std::max(0, static_cast<int>(names.indexOf(stored)));
    shelf.setNames(names, chosen);
    return chosen;
}

}  // namespace

CardsOptionWindow::CardsOptionWindow(const UiContext& ui, const Language& language, const OptionServices& services)
    : WindowBasic(ui, language,
                  {.title = language->GetLanguageText("Cards"), .size = {360, 480}, .scale = ui.stage.screencoef()}),
      services_(services),
      catalogue_(CardCatalogue::load(ui.assets)),
      faces_(ui, *addGroup(content(), {10, titleHeight() + 14, 340, 132}, text("Face")),
             {.setChosen = [this](int set) { loadCardsFaces(set); }, .readyChanged = [this] { updateSave(); }}),
      backs_(ui, *addGroup(content(), {10, titleHeight() + 162, 340, 250}, text("Back")),
             {.setChosen = [this](int set) { loadCardsBacks(set); },
              .readyChanged = [this] { updateSave(); },
              .cardAppears = [this](int back) { backAppears(back); },
              .cardPressed = [this](int back) { selectBack(back); }}),
      save_(addButton(content(), {220, titleHeight() + 420, 130, 30}, text("Save"), [this] { saveCardsOption(); })) {
    resize({size().width(), titleHeight() + 460});
    save_->setPrimary();
    updateSave();
    // Without a catalogue both shelves keep their spinners and Save stays disabled, so the code
    // that uses catalogue_ is not reached.
    if (!catalogue_) return;

    // Loading leads to updateSave(), so it has to wait until both shelves and save_ exist.
    loadCardsFaces(offer(faces_, catalogue_->faceSets(), services.profile.GetProfileString("face", "Velmora")));
    loadCardsBacks(offer(backs_, catalogue_->backSets(), services.profile.GetProfileString("back", "Velmora")));
}

void CardsOptionWindow::loadCardsFaces(int set) {
    // Recorded even if the set turns out incomplete; showNothing() then keeps Save disabled, so it
    // is not stored.
    choice_.cardsFNumb = set;
    const FaceSet& faces = catalogue_->faceSets().at(set);
    if (!faces.isComplete(ui().assets)) {
        traceError("CardsOptionWindow", "при зареждане на лицата на картите : " + faces.name);
        return faces_.showNothing();
    }

    std::vector<CardShelf::Exhibit> samples;
    // Faces get no name, so nothing is written below them.
    for (const Card card : kFacesToShow) samples.push_back({faces.picture(card)});
    faces_.show(samples);
}

void CardsOptionWindow::loadCardsBacks(int set) {
    choice_.cardsBNumb = set;
    std::vector<CardShelf::Exhibit> backs;
    for (const CardBack& back : catalogue_->backSets().at(set).backs) {
        if (!ui().assets.exists(back.picture)) {
            traceError("CardsOptionWindow", "при зареждане на гърбовете на картите : " + back.picture);
            // One missing picture rejects the whole set, even after others were collected.
            return backs_.showNothing();
        }
        backs.push_back({back.picture, back.name});
    }
    backs_.show(backs);
}

// The stored position is selected in whichever set is shown, as soon as its card appears.
void CardsOptionWindow::backAppears(int back) {
    // The stored position is weighed against the set on show, not the stored set, hence the copy
    // of choice_. If known() gives 2, cards 0 and 1 appear without effect and card 2 is selected.
    CardSetChoice stored = choice_;
    stored.cards_selectedB = CardSetChoice::stored(services_.profile).cards_selectedB;
    if (back == catalogue_->known(stored).cards_selectedB) selectBack(back);
}

void CardsOptionWindow::selectBack(int back) {
    // The choice and the frame change together here, whether the user pressed the card or it has
    // just appeared.
    choice_.cards_selectedB = back;
    backs_.select(back);
}

void CardsOptionWindow::updateSave() {
    save_->setEnabled(faces_.ready() && backs_.ready());
}

void CardsOptionWindow::saveCardsOption() {
    // The profile is written before the running game hears of the change. With no game running,
    // the choice is only stored.
    catalogue_->store(choice_, services_.profile);
    if (GameModule* game = services_.target.currentGame()) game->cardSetChanged();
    killWindow();
}

}  // namespace velmora
