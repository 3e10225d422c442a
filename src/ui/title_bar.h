#pragma once

#include <QGraphicsItem>
#include <QHash>
#include <QStaticText>

#include "ui/ui_context.h"

namespace velmora {

/// The application's title bar: an icon, the title and a message. It puts itself on the stage and follows its width.
class TitleBar : public QGraphicsItem {
public:
    /// `icon` is an asset, or empty.
    explicit TitleBar(const UiContext& ui, const QString& icon = {});

    const QString& title() const { return title_; }
    void setTitle(const QString& title);

    /// The message does not move by itself: to scroll it, set it again and again.
    const QString& message() const { return message_; }
    void setMessage(const QString& message);

    /// Where the message shows: from the end of the title as shown to the edge of the stage.
    QRectF messageRoom() const;

    void refreshDimensions();

    QRectF boundingRect() const override { return {0, 0, width_, kTitleBarHeight}; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    /// What the message's text covers.
    QRectF messageArea() const;
    /// Whether the title as shown has changed.
    bool fitTitle();
    QStaticText layOut(const QString& message);

    Stage& stage_;
    QFont font_;
    QString title_;
    QString shownTitle_;
    QString message_;
    qreal titleStart_;
    qreal titleWidth_ = 0;
    QStaticText messageText_;
    QHash<QString, QStaticText> layouts_;
    qreal width_ = 0;
    Lifetime lifetime_;
};

}  // namespace velmora
