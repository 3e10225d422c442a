#pragma once

#include <QGraphicsItem>
#include <functional>

#include "ui/main_menu.h"
#include "ui/menu_style.h"
#include "ui/tween.h"

namespace velmora {

/// One item of a menu.
class DropdownElement : public QGraphicsItem {
public:
    using Command = std::function<void(DropdownElement& item)>;

    /// It starts ticked if its definition or the profile says so.
    DropdownElement(const MenuStyle& style, MenuItemDefinition definition, Command onPress, QGraphicsItem* parent);

    /// The English name.
    const QString& getIdName() const { return definition_.name; }
    /// Its place in the menu, from 0.
    int getNumb() const { return number_; }
    /// As it shows, "..." included.
    const QString& label() const { return label_; }
    void setLabel(const QString& label);

    /// An inactive item is grey, shows its tick faintly and does nothing.
    bool getActive() const { return definition_.active; }
    void setActive(bool active);

    /// Whether it is ticked.
    bool getIsTicket() const { return definition_.tick; }
    /// Whether its highlight shows, even in part.
    bool highlighted() const { return highlight_ > 0; }

    /// The width that its texts need.
    qreal originalWidth() const;

    QRectF boundingRect() const override { return {0, 0, width_, style_.height}; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

private:
    friend class DropdownBtn;
    friend class DropdownMenu;

    void tickCheck(bool ticked);
    void place(int number, QPointF position, qreal width);
    void fadeHighlight(qreal to);
    void clearHighlight();
    QString profileKey() const { return "dm_" + getIdName(); }
    qreal labelStart() const;

    const MenuStyle& style_;
    MenuItemDefinition definition_;
    Command onPress_;
    QFont font_;
    QString label_;
    int number_ = 0;
    qreal width_ = 0;
    qreal highlight_ = 0;
    Tween highlightFade_;
};

}  // namespace velmora
