#pragma once

#include <QString>
#include <functional>

#include "core/clock.h"

namespace velmora {

/// A notice with "OK" or a question with "Yes" and "No", each with or without a countdown.
enum class BoxKind { Error, YesNoError, TimerError, YesNoTimerError };

enum class Answer { No, Yes };

/// What a message box does with its answer. "OK" counts as yes.
struct MessageBoxArgs {
    std::function<void()> yesFunc;
    Millis yesDelay{0};
    std::function<void()> noFunc;
    Millis noDelay{0};
    /// The length of the countdown; 0 means 15 seconds.
    int seconds_ = 0;
    /// The answer of a timed question that runs out, or is closed by its close button or Esc.
    Answer defaultAnswer = Answer::No;
    /// The window that opens when the box is closed by its close button or Esc; after a timed notice always, after a
    /// timed question never.
    QString openAfterClose_;
    /// Whose box it is. Once the owner is gone no answer runs, not even one that is waiting out its delay.
    Lifetime::Watch owner;
    /// Runs instead of an answer when the box is removed unanswered, if the owner still lives. It must open nothing.
    std::function<void()> onRemoved;
};

/// The id that a box of this kind has on the stack.
QString windowIdOf(BoxKind kind);

}  // namespace velmora
