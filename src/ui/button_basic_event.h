#pragma once

#include <QEvent>
#include <QString>

namespace velmora {

/// An event, known by its name, that a button can send to its owner.
class ButtonBasicEvent : public QEvent {
public:
    static inline const QString KILL_BUTTON = QStringLiteral("killWindow");
    static inline const auto kType = static_cast<Type>(registerEventType());

    explicit ButtonBasicEvent(QString name, bool bubbles = false, bool cancelable = false)
        : QEvent(kType), name(std::move(name)), bubbles(bubbles), cancelable(cancelable) {}

    ButtonBasicEvent* clone() const override { return new ButtonBasicEvent(name, bubbles, cancelable); }

    const QString name;
    const bool bubbles;
    const bool cancelable;
};

}  // namespace velmora
