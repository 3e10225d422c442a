/*
 * Runs a shelf through a cycle: show() empties it, creates the previews and fades them in one at a
 * time, and finish() then opens the list of sets again. In between the list is disabled and ready_
 * is false, so the user can't pick another set halfway.
 */
#include "windows/options/card_shelf.h"

namespace velmora {
namespace {

constexpr int kPerRow = 4;
constexpr QRect kList(170, 11, 160, 24);
constexpr QPoint kFirstCard(14, 38);
constexpr Millis kCardFade = 300ms;

}  // namespace

CardShelf::CardShelf(const UiContext& ui, ComponentsGroup& group, Events events)
    : assets_(ui.assets),
      room_(*group.inside()),
      events_(std::move(events)),
      sets_(addComboBox(&room_, kList, {}, events_.setChosen)),
      spinner_(addSpinner(&room_, {kList.left(), kFirstCard.y() + 45}, ui.clock)),
      fade_(ui.clock, QEasingCurve::InOutSine) {
    sets_->setEnabled(false);
}

void CardShelf::setNames(const QStringList& names, int chosen) {
    sets_->addItems(names);
    sets_->setCurrentIndex(chosen);
}

void CardShelf::show(const std::vector<Exhibit>& cards) {
    clear();

    // The rows of a very large set overlap rather than leave the frame.
    const int lastRow = std::max(1, (static_cast<int>(cards.size()) - 1) / kPerRow);
    // For 13 cards lastRow is (13 - 1) / 4 = 3. In a room 240 high, spare is 240 - 38 - 104 = 98
    // and the pitch 98 / 3 = 32, so the last row ends at 38 + 96 + 104 = 238. The minimum of 1 for
    // lastRow avoids dividing by zero when there is a single row.
    const int spare = room_.height() - kFirstCard.y() - CardPreview::kSize.height();
    const int pitch = std::min(CardPreview::kSize.height(), spare / lastRow);

    for (const Exhibit& card : cards) {
        const int index = static_cast<int>(previews_.size());
        auto* preview = previews_.emplace_back(new CardPreview(assets_, card.picture, card.name, &room_));
        preview->move(kFirstCard + QPoint(index % kPerRow * CardPreview::kSize.width(), index / kPerRow * pitch));
        if (events_.cardPressed) preview->onPress = [this, index] { events_.cardPressed(index); };
        preview->show();
    }
    fadeIn(0);
}

void CardShelf::showNothing() {
    clear();
    finish(false);
}

void CardShelf::select(int card) {
    for (int index = 0; CardPreview * preview : previews_) preview->setSelected(index++ == card);
}

void CardShelf::clear() {
    // The running fade holds a plain pointer to a preview, so it must stop before the previews are
    // deleted.
    fade_.stop();
    qDeleteAll(std::exchange(previews_, {}));
    spinner_->hide();
    sets_->setEnabled(false);
    ready_ = false;
    // Unlike cardAppears and cardPressed, this event is called unchecked and must be set.
    events_.readyChanged();
}

void CardShelf::fadeIn(std::size_t card) {
    // An empty set is ready at once.
    if (card == previews_.size()) return finish(true);
    if (events_.cardAppears) events_.cardAppears(static_cast<int>(card));
    fade_.run(
        0, 1, kCardFade, [preview = previews_[card]](qreal opacity) { preview->setOpacity(opacity); },
        [this, card] { fadeIn(card + 1); });
}

void CardShelf::finish(bool ready) {
    sets_->setEnabled(true);
    ready_ = ready;
    events_.readyChanged();
}

}  // namespace velmora
