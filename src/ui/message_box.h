#pragma once

#include "ui/message_box_args.h"
#include "ui/window_basic.h"

class QLabel;

namespace velmora {

/// A message box of any of the four kinds. Windows::MessageBox opens one.
class MessageBoxWindow final : public WindowBasic {
public:
    MessageBoxWindow(const UiContext& ui, Language language, const QString& message, BoxKind kind,
                     MessageBoxArgs args = {});

    BoxKind kind() const { return kind_; }
    const QString& message() const { return message_; }
    int secondsLeft() const { return secondsLeft_; }

    /// What the buttons do: "OK" or "Yes", and "No".
    void killAndApprove() { answerAndClose(Answer::Yes); }
    void killAndDeny() { answerAndClose(Answer::No); }

private:
    void layOut();
    void addButtons(int top);
    void countDown();

    Answer answerOfSilence() const;
    void answerAndClose(Answer answer);
    void deliver(Answer answer);

    void onOpened() override;
    void onKill() override;
    void onGone() override;

    BoxKind kind_;
    MessageBoxArgs args_;
    QString message_;
    bool answered_ = false;
    int secondsLeft_;
    QLabel* number_ = nullptr;
    Timer countdown_;
};

}  // namespace velmora
