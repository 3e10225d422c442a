/*
 * Builds the text lines of a user's card and draws the card: a framed picture on the left, a panel
 * with the lines on the right. The constructor fixes the text width and the position once, and
 * boundingRect and paint derive the panel from that width. The avatar starts as a default picture
 * and is replaced when loadAvatar delivers one.
 */
#include "games/table/player_popup.h"

#include <QPainter>
#include <cmath>

#include "games/table/boxed_label.h"
#include "ui/text_format.h"

namespace velmora {
namespace {

constexpr QSizeF kFrameSize{110, 130};
constexpr qreal kEdgeWidth = 5;
constexpr qreal kTextMargin = 5;
constexpr qreal kLineHeight = 16;
// A user's description of himself can be wider than the table.
constexpr qreal kWidestLine = 420;
constexpr QPointF kTableMiddle{500, 300};

}  // namespace

// The rating must stay last, because SeatDecorations overwrites the last line at a Poker table.
// Country and language are looked up as keys, while city and description appear as given. An age
// of "0" shows as "-".
QStringList profileLines(const LanguageTable& lng, const PlayerProfile& profile, int rating) {
    const auto text = [&](const QString& key) { return lng.GetLanguageText(key); };
    const auto line = [&](const QString& key, const QString& value) { return text(key) + ": " + value; };
    const QString sex = profile.usex == Sex::Man ? text("Man") : profile.usex == Sex::Woman ? text("Woman") : "-";
    return {line("Name", profile.uname),
            line("Country", text(profile.ucountry)),
            line("City", profile.ucity),
            line("Language", text(profile.ulanguage)),
            line("Sex", sex),
            line("Age", profile.uage == u"0" ? "-" : profile.uage),
            line("Description", profile.udescription),
            line("Rating", QString::number(rating))};
}

// The width is measured from lines_, since the parameter has been moved from by then; lines_ must
// therefore stay declared before linesWidth_.
PlayerPopup::PlayerPopup(Assets& assets, Web& web, QStringList lines, Sex sex, QPointF tag, QGraphicsItem* parent)
    : QGraphicsItem(parent),
      assets_(assets),
      lines_(std::move(lines)),
      linesWidth_(std::min(std::ceil(textWidth(tableFont(), lines_.join(u'\n'))), kWidestLine)),
      avatar_(assets, defaultAvatar(static_cast<int>(sex)), this),
      loader_(web) {
    setAcceptedMouseButtons(Qt::NoButton);
    // The avatar is a child, so without this flag it would be painted over the frame instead of
    // under it.
    avatar_.setFlag(ItemStacksBehindParent);
    avatar_.setPos(5, 5);
    avatar_.setSize(kAvatarSize);
    setPos(tag.x() > kTableMiddle.x() ? tag.x() - linesWidth_ - 80 : tag.x(),
           tag.y() > kTableMiddle.y() ? tag.y() - kFrameSize.height() : tag.y());
}

void PlayerPopup::loadAvatar(const QString& address) {
    loader_.load(address, [this](const QImage& image) { avatar_.setImage(image); });
}

QRectF PlayerPopup::boundingRect() const {
    return {0, 0, kFrameSize.width() + linesWidth_ + 2 * (kEdgeWidth + kTextMargin), kFrameSize.height()};
}

void PlayerPopup::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    const QRectF panel = boundingRect().adjusted(kFrameSize.width(), 0, 0, 0);
    const QRectF edge(panel.topLeft(), QSizeF(kEdgeWidth, panel.height()));
    drawPicture(*painter, assets_, "files/frame.gif", QRectF({}, kFrameSize));
    // The middle reaches a little under the edges, so that no seam shows at any scale.
    drawPicture(*painter, assets_, "files/user_information_02.gif",
                panel.adjusted(kEdgeWidth - 1, 0, 1 - kEdgeWidth, 0));
    drawPicture(*painter, assets_, "files/user_information_01.gif", edge);
    drawPicture(*painter, assets_, "files/user_information_03.gif", edge.translated(panel.width() - kEdgeWidth, 0));

    painter->setFont(tableFont());
    painter->setPen(Qt::black);
    // Eight lines of 16 units from y 1 end at 129, just inside the height of 130; a ninth would
    // run out of the card.
    QRectF room(panel.left() + kEdgeWidth + 2, 1, linesWidth_ + kTextMargin, kLineHeight);
    for (const QString& line : std::as_const(lines_)) {
        drawFittedText(*painter, room, Qt::AlignLeft | Qt::AlignVCenter, line);
        room.translate(0, kLineHeight);
    }
}

}  // namespace velmora
