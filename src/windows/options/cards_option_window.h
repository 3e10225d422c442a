#pragma once

#include "ui/controls.h"
#include "ui/window_basic.h"
#include "windows/options/card_shelf.h"
#include "windows/options/option_services.h"

namespace velmora {

/// The faces and the back that the card games are played with.
class CardsOptionWindow final : public WindowBasic {
public:
    CardsOptionWindow(const UiContext& ui, const Language& language, const OptionServices& services);

private:
    void loadCardsFaces(int set);
    void loadCardsBacks(int set);
    void backAppears(int back);
    void selectBack(int back);
    void updateSave();
    void saveCardsOption();

    OptionServices services_;
    std::optional<CardCatalogue> catalogue_;
    CardSetChoice choice_;
    CardShelf faces_;
    CardShelf backs_;
    PushButton* save_;
};

}  // namespace velmora
