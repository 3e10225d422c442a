#pragma once

#include "games/cards/card_sets.h"
#include "ui/controls.h"
#include "ui/tween.h"
#include "ui/ui_context.h"
#include "windows/options/card_preview.h"

namespace velmora {

/// One half of the card set window: a list of sets, and cards of the chosen one, which fade in one after another.
class CardShelf {
public:
    struct Exhibit {
        QString picture;
        QString name;
    };

    struct Events {
        std::function<void(int set)> setChosen;
        std::function<void()> readyChanged;
        std::function<void(int card)> cardAppears;
        std::function<void(int card)> cardPressed;
    };

    /// It shows a spinner until it has something else to show.
    CardShelf(const UiContext& ui, ComponentsGroup& group, Events events);

    void setNames(const QStringList& names, int chosen);

    void show(const std::vector<Exhibit>& cards);

    /// For a set that lacks a picture: nothing is shown, and another set may be chosen.
    void showNothing();

    void select(int card);

    /// Whether a whole set is on show.
    bool ready() const { return ready_; }

private:
    void clear();
    void fadeIn(std::size_t card);
    void finish(bool ready);

    Assets& assets_;
    QWidget& room_;
    Events events_;
    ComboBox* sets_;
    CircleSlicePreloader* spinner_;
    std::vector<CardPreview*> previews_;
    Tween fade_;
    bool ready_ = false;
};

}  // namespace velmora
