#include "games/table/chat_bubble.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>

#include "core/text.h"
#include "games/table/boxed_label.h"
#include "ui/emoticons.h"
#include "ui/picture_item.h"
#include "ui/text_format.h"

namespace velmora {
namespace {

constexpr int kRowLength = 25;
constexpr int kMostRows = 4;

constexpr QPointF kTextCorner{5, 3};
constexpr qreal kRowHeight = 16;
constexpr qreal kLeastWidth = 25;
constexpr qreal kTailLength = 10;
constexpr qreal kGapBelowTail = 6;
/// The longest row that ends at no blank.
constexpr int kLongestRow = 2 * kRowLength;

// A row ends before its first blank from the 26th character on, or at the end of a shorter text. A row without a blank
// there, as Thai, Chinese or a long word writes, would run off the table, and so would one that is wider than fifty of
// the font's average letters, as fifty ideographs are: such a row ends where a line may break from there on, else a
// row without a blank at the first place there between two characters.
qsizetype rowEnd(const QString& text, const QFontMetricsF& metrics) {
    const auto narrow = [&](qsizetype end) {
        return metrics.horizontalAdvance(text.first(end)) <= kLongestRow * metrics.averageCharWidth();
    };
    const qsizetype blank = text.indexOf(u' ', kRowLength);
    if (blank >= 0 && blank <= kLongestRow && narrow(blank)) return blank;
    if (text.size() <= kLongestRow && narrow(text.size())) return -1;
    QTextBoundaryFinder lines(QTextBoundaryFinder::Line, text);
    lines.setPosition(kRowLength);
    const qsizetype lineBreak = lines.isAtBoundary() ? kRowLength : lines.toNextBoundary();
    if (lineBreak > 0 && lineBreak <= kLongestRow && lineBreak < text.size()) return lineBreak;
    // A row that is only wide, as a word of wide letters is, with no place near where a line may break, ends as a
    // narrow one would.
    if (blank >= 0 && blank <= kLongestRow) return blank;
    if (text.size() <= kLongestRow) return -1;
    const QList<qsizetype> ends = text::characterEnds(text);
    const qsizetype end = *std::lower_bound(ends.begin(), ends.end(), kRowLength);
    return end < text.size() ? end : -1;
}

QFont bubbleFont() {
    return textFormat(kMainTextSize, Typeface::Arial);
}

}  // namespace

QStringList bubbleRows(QString text) {
    const QFontMetricsF metrics(bubbleFont());
    QStringList rows;
    while (rows.size() + 1 < kMostRows) {
        const qsizetype end = rowEnd(text, metrics);
        if (end < 0) break;
        rows << text.first(end);
        text.remove(0, end);
    }
    return rows << text;
}

ChatBubble::ChatBubble(Assets& assets, const QString& text, QPointF anchor, QGraphicsItem* parent)
    : QGraphicsItem(parent), text_(text) {
    setAcceptedMouseButtons(Qt::NoButton);
    layOut(assets);
    setPos(anchor - QPointF(0, box_.height() + kTailLength + kGapBelowTail));
    // Its rows are measured again: the bubble stands where it stood, its tail on the same spot.
    typefacesChanged_ = QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, [this, &assets] {
        const qreal tail = y() + box_.height();
        prepareGeometryChange();
        layOut(assets);
        setY(tail - box_.height());
        update();
    });
}

ChatBubble::~ChatBubble() {
    QObject::disconnect(typefacesChanged_);
}

void ChatBubble::layOut(Assets& assets) {
    const EmoticonText shown = formatEmoticons(bubbleRows(text_).join(QChar::LineSeparator), EmoticonScan::Bubble);
    layout_.setText(shown.text);
    QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setWrapMode(QTextOption::NoWrap);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    option.setTextDirection(Qt::LeftToRight);
    layout_.setTextOption(option);
    layout_.setFont(bubbleFont());

    // A row is as tall as its line, and no less than a row of the bubble's own font: the typeface of a script such as
    // Tibetan or Myanmar, which stands far above and below it, makes the bubble taller rather than draw over its edge.
    qreal width = 0, height = 0;
    layout_.beginLayout();
    for (QTextLine row = layout_.createLine(); row.isValid(); row = layout_.createLine()) {
        row.setLineWidth(0);
        const qreal rowHeight = std::max(kRowHeight, std::ceil(row.height()));
        row.setPosition({0, height + (rowHeight - row.height()) / 2});
        height += rowHeight;
        width = std::max(width, row.naturalTextWidth());
    }
    layout_.endLayout();
    box_ = QSizeF(std::max(std::ceil(width) + 2 * kTextCorner.x(), kLeastWidth), height + 2 * kTextCorner.y());

    // A picture is as tall as a row of the bubble's own font, and stands in the middle of its row.
    qDeleteAll(childItems());
    for (const PlacedEmoticon& emoticon : shown.pictures) {
        const QTextLine row = layout_.lineForTextPosition(emoticon.index);
        auto* picture = new PictureItem(assets, emoticonPicture(emoticon.token), this);
        picture->setPos(kTextCorner +
                        QPointF(row.cursorToX(emoticon.index), row.y() + (row.height() - kRowHeight) / 2));
    }
}

QRectF ChatBubble::boundingRect() const {
    return QRectF({}, box_).adjusted(-1, -1, 2, kTailLength + 3);
}

void ChatBubble::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    const qreal bottom = box_.height() - 0.5;
    QPainterPath box;
    box.addRoundedRect(QRectF(0.5, 0.5, box_.width() - 1, bottom - 0.5), 5, 5);
    QPainterPath tail;
    tail.addPolygon(QPolygonF({{10, bottom - 1}, {9, bottom + kTailLength}, {20, bottom - 1}}));
    paintPlate(*painter, box.united(tail));

    painter->setPen(Qt::black);
    layout_.draw(painter, kTextCorner);
}

}  // namespace velmora
