/*
 * Lays the menus side by side, keeps at most one panel open and maps item names to commands.
 * Presses and hovers arrive through the callbacks that initMenu() gives each menu, and openMenu_
 * records which panel is open. Commands are kept apart from the items, so they outlast a rebuild
 * and may be set before their item exists. Adding or deleting an item ends by laying out its menu
 * again and closing the open panel.
 */
#include "ui/dropdown_menu.h"

#include <QPainter>
#include <algorithm>

namespace velmora {

DropdownMenu::DropdownMenu(const UiContext& ui, ProfileStore& profile) : style_{ui.stage, ui.clock, profile} {
    setY(kTitleBarHeight);
    refreshDimensions();
    ui.stage.add(*this, Layer::MenuBar);
    ui.stage.onResized(lifetime_, [this] { refreshDimensions(); });
}

void DropdownMenu::initMenu(const std::vector<MenuDefinition>& definition, const Language& language) {
    destroyMenu();
    const DropdownBtn::Callbacks callbacks{.onOver = [this](DropdownBtn& menu) { menuEntered(menu); },
                                           .onPress = [this](DropdownBtn& menu) { menuPressed(menu); },
                                           .onItemPress = [this](DropdownElement& item) { itemPressed(item); }};
    for (const MenuDefinition& menu : definition) menus_.push_back(new DropdownBtn(style_, menu, callbacks, this));
    // New menus start active, so a deactivated bar has to pass its state on to them. setLang()
    // ends in refreshDimensions(), which puts the menus in place.
    setActive(activeMenu_);
    setLang(language);
}

void DropdownMenu::destroyMenu() {
    // openMenu_ and ticketItems_ point into the menus about to be deleted, so they are emptied
    // first.
    openMenu_ = nullptr;
    ticketItems_.clear();
    qDeleteAll(std::exchange(menus_, {}));
}

void DropdownMenu::setLang(const Language& language) {
    for (DropdownBtn* menu : menus_) menu->changeLng(language);
    refreshDimensions();
}

void DropdownMenu::refreshDimensions() {
    prepareGeometryChange();
    width_ = style_.stage.getStageWidth() + 10;
    qreal left = 0;
    for (DropdownBtn* menu : menus_) {
        // getWidth() includes x(), so setX() has to come before it is read. Menus 80 and 60 wide
        // land at 0 and 80, and the second ends at 140.
        menu->setX(left);
        menu->layOutPanel();
        left = menu->getWidth();
    }
}

DropdownBtn* DropdownMenu::getMenu(const QString& menu) const {
    const auto found = std::ranges::find(menus_, menu, &DropdownBtn::getTheId);
    return found == menus_.end() ? nullptr : *found;
}

DropdownElement* DropdownMenu::getItemById(const QString& menu, const QString& item) const {
    const DropdownBtn* holder = getMenu(menu);
    return holder ? holder->getSubItemById(item) : nullptr;
}

DropdownElement* DropdownMenu::getItemByNumb(int menu, int item) const {
    return menu >= 0 && menu < std::ssize(menus_) ? menus_[menu]->getItemByNumb(item) : nullptr;
}

void DropdownMenu::setCommand(const QString& item, DropdownElement::Command command) {
    commands_[item] = std::move(command);
}

void DropdownMenu::addItemAfter(const QString& menu, const QString& anchor, const MenuItemDefinition& item) {
    insertItem(menu, anchor, 1, item);
}

void DropdownMenu::addItemBefore(const QString& menu, const QString& anchor, const MenuItemDefinition& item) {
    insertItem(menu, anchor, 0, item);
}

void DropdownMenu::insertItem(const QString& menu, const QString& anchor, int offset, const MenuItemDefinition& item) {
    const DropdownElement* neighbour = getItemById(menu, anchor);
    // Finding the neighbour also proves that the menu exists, so getMenu() cannot give null below.
    // With the anchor at 3, the new item gets number 4 to follow it or 3 to precede it.
    if (!neighbour || getItemById(menu, item.name)) return;
    DropdownBtn& holder = *getMenu(menu);
    holder.addNewButton(neighbour->getNumb() + offset, item);
    holder.layOutPanel();
    menuFocusOut();
}

void DropdownMenu::deleteItem(const QString& menu, const QString& item) {
    DropdownElement* doomed = getItemById(menu, item);
    if (!doomed) return;
    // An item ticked several times has several entries; all must go before the item does, or the
    // list would keep dangling pointers.
    std::erase(ticketItems_, doomed);
    DropdownBtn& holder = *getMenu(menu);
    holder.deleteItem(*doomed);
    holder.layOutPanel();
    menuFocusOut();
}

void DropdownMenu::tickCheck(bool ticked, const QString& menu, const QString& item) {
    DropdownElement* chosen = getItemById(menu, item);
    if (ticked && menu == kLanguageMenu && getMenu(menu)) {
        // Also for a language that has no item: the old tick would be a lie.
        for (DropdownElement* other : getMenu(menu)->items()) {
            if (other != chosen && other->getIsTicket()) setTick(*other, false);
        }
    }
    if (chosen) setTick(*chosen, ticked);
}

void DropdownMenu::setTick(DropdownElement& item, bool ticked) {
    item.tickCheck(ticked);
    // Ticks from the definition or the profile are not in the list, so unticking may find no entry
    // to erase.
    if (ticked) {
        ticketItems_.push_back(&item);
    } else if (const auto entry = std::ranges::find(ticketItems_, &item); entry != ticketItems_.end()) {
        ticketItems_.erase(entry);
    }
}

void DropdownMenu::setActive(bool active) {
    activeMenu_ = active;
    for (DropdownBtn* menu : menus_) menu->setActive(active);
}

void DropdownMenu::menuFocusOut() {
    if (openMenu_) std::exchange(openMenu_, nullptr)->closeSubMenu();
}

void DropdownMenu::open(DropdownBtn& menu) {
    menuFocusOut();
    openMenu_ = &menu;
    menu.openSubMenu();
}

// A finger enters a menu by pressing it; opening it here would have that press close it again.
void DropdownMenu::menuEntered(DropdownBtn& menu) {
    // Hovering only moves an open panel along; the first one takes a press.
    if (openMenu_ && openMenu_ != &menu && !style_.stage.pointerDown()) open(menu);
}

void DropdownMenu::menuPressed(DropdownBtn& menu) {
    if (openMenu_ == &menu) {
        menuFocusOut();
    } else {
        open(menu);
    }
}

void DropdownMenu::itemPressed(DropdownElement& item) {
    // The copy keeps the function alive even if the command replaces itself through setCommand().
    // A name without a command gives an empty function, which is skipped.
    const DropdownElement::Command command = commands_.value(item.getIdName());
    if (command && item.getActive()) command(item);
}

void DropdownMenu::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    painter->fillRect(boundingRect(), MenuStyle::kFill);
    painter->fillRect(QRectF(0, height() - 1, width_, 1), MenuStyle::kBorder);
}

void DropdownMenu::mousePressEvent(QGraphicsSceneMouseEvent*) {
    menuFocusOut();
}

}  // namespace velmora
