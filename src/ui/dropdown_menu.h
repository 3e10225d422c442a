#pragma once

#include <QGraphicsItem>
#include <QHash>
#include <vector>

#include "ui/dropdown_btn.h"
#include "ui/ui_context.h"

namespace velmora {

/// The menu bar. It puts itself on the stage, under the title bar, and follows the stage's width.
///
/// Menus and items are known by their English names. A name that the bar does not hold gives null or changes nothing.
class DropdownMenu : public QGraphicsItem {
public:
    DropdownMenu(const UiContext& ui, ProfileStore& profile);

    /// Builds the menus, in place of any that it has.
    void initMenu(const std::vector<MenuDefinition>& definition, const Language& language);
    void setLang(const Language& language);
    void refreshDimensions();

    qreal height() const { return style_.height; }

    const std::vector<DropdownBtn*>& menus() const { return menus_; }
    DropdownBtn* getMenu(const QString& menu) const;
    DropdownElement* getItemById(const QString& menu, const QString& item) const;
    DropdownElement* getItemByNumb(int menu, int item) const;

    /// What a press on the item of this name does while it is active, whenever the bar holds one. The panel stays
    /// open: closing it is the command's business.
    void setCommand(const QString& item, DropdownElement::Command command);

    /// These close an open panel. An item that the menu holds already is not added again.
    void addItemAfter(const QString& menu, const QString& anchor, const MenuItemDefinition& item);
    void addItemBefore(const QString& menu, const QString& anchor, const MenuItemDefinition& item);
    void deleteItem(const QString& menu, const QString& item);
    void addItem(const GameMenuItem& item) { addItemAfter(item.menu, item.after, item.item); }
    void deleteItem(const GameMenuItem& item) { deleteItem(item.menu, item.item.name); }

    /// Ticks or unticks an item and stores that. Ticking a language unticks the others.
    void tickCheck(bool ticked, const QString& menu, const QString& item);
    /// The items ticked through tickCheck(), in that order, once for each time.
    const std::vector<DropdownElement*>& getTicketItems() const { return ticketItems_; }

    /// Whether the bar answers the pointer. Deactivating it does not close an open panel.
    bool activeMenu() const { return activeMenu_; }
    void activateDropdown() { setActive(true); }
    void deactivateDropdown() { setActive(false); }

    bool subMenuOpen() const { return openMenu_ != nullptr; }
    /// Closes the open panel, if there is one.
    void menuFocusOut();

    QRectF boundingRect() const override { return {0, 0, width_, height()}; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void destroyMenu();
    void setActive(bool active);
    void insertItem(const QString& menu, const QString& anchor, int offset, const MenuItemDefinition& item);
    void setTick(DropdownElement& item, bool ticked);

    void open(DropdownBtn& menu);
    void menuEntered(DropdownBtn& menu);
    void menuPressed(DropdownBtn& menu);
    void itemPressed(DropdownElement& item);

    MenuStyle style_;
    qreal width_ = 0;
    std::vector<DropdownBtn*> menus_;
    DropdownBtn* openMenu_ = nullptr;
    bool activeMenu_ = true;
    QHash<QString, DropdownElement::Command> commands_;
    std::vector<DropdownElement*> ticketItems_;
    Lifetime lifetime_;
};

}  // namespace velmora
