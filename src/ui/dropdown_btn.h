#pragma once

#include <QGraphicsItem>
#include <QGraphicsRectItem>
#include <functional>
#include <vector>

#include "core/language_table.h"
#include "ui/dropdown_element.h"

namespace velmora {

/// One menu of the bar, with the panel of items that slides out below it. The bar decides when it opens.
class DropdownBtn : public QGraphicsItem {
public:
    struct Callbacks {
        std::function<void(DropdownBtn&)> onOver;
        std::function<void(DropdownBtn&)> onPress;
        DropdownElement::Command onItemPress;
    };

    DropdownBtn(const MenuStyle& style, const MenuDefinition& definition, Callbacks callbacks, QGraphicsItem* parent);

    /// The English name.
    const QString& getTheId() const { return id_; }
    const QString& getLabel() const { return label_; }
    /// In spite of the name, its right edge within the bar.
    qreal getWidth() const { return x() + width_; }
    bool subMenuOpen() const { return open_; }

    const std::vector<DropdownElement*>& items() const { return items_; }
    int getSubBtnsNumber() const { return static_cast<int>(items_.size()); }
    /// Null for an item that the menu does not hold.
    DropdownElement* getSubItemById(const QString& name) const;
    DropdownElement* getItemByNumb(int number) const;

    QRectF boundingRect() const override { return {0, 0, width_, style_.height}; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

private:
    friend class DropdownMenu;

    void setActive(bool active);
    void changeLng(const Language& language);
    void addNewButton(int number, const MenuItemDefinition& definition);
    void deleteItem(DropdownElement& item);
    void openSubMenu();
    void closeSubMenu();

    void layOutPanel();
    QString translated(const QString& name) const;
    QPointF hiddenPlace() const;
    void fadeHighlight(qreal to);

    const MenuStyle& style_;
    Callbacks callbacks_;
    QString id_;
    QString label_;
    QFont font_;
    Language language_;
    qreal width_ = 0;
    bool active_ = true;
    bool open_ = false;
    qreal highlight_ = 0;
    /// The panel shows, and takes presses, only through this opening below the bar.
    QGraphicsRectItem* mask_;
    QGraphicsRectItem* panel_;
    std::vector<DropdownElement*> items_;
    Tween highlightFade_;
    Tween slide_;
};

}  // namespace velmora
