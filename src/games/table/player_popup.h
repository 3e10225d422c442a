#pragma once

#include <QGraphicsItem>

#include "core/language_table.h"
#include "games/api/table_state.h"
#include "ui/avatar.h"
#include "ui/picture_item.h"

namespace velmora {

/// The eight lines that tell who a user is.
QStringList profileLines(const LanguageTable& lng, const PlayerProfile& profile, int rating);

/// A user's card, with his picture and his profile, for as long as the pointer rests on his name.
class PlayerPopup : public QGraphicsItem {
public:
    /// It opens from the name tag at `tag` towards the middle of the table.
    PlayerPopup(Assets& assets, Web& web, QStringList lines, Sex sex, QPointF tag, QGraphicsItem* parent);

    /// Shows the picture at this address instead of the stand-in, if it arrives while the popup is open.
    void loadAvatar(const QString& address);

    const QStringList& lines() const { return lines_; }
    const PictureItem& avatar() const { return avatar_; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    Assets& assets_;
    QStringList lines_;
    qreal linesWidth_;
    PictureItem avatar_;
    AvatarLoader loader_;
};

}  // namespace velmora
