#pragma once

#include "shell/configuration.h"
#include "ui/title_bar.h"

namespace velmora {

/// The texts of the title bar: the title, and the server's message that scrolls beside it.
class Marquee {
public:
    Marquee(const UiContext& ui, const Configuration& configuration, ProfileStore& profile);

    void SetTitle(const QString& title) { bar_.setTitle(title); }

    /// Shows the program's own title again.
    void resetTitle();

    /// The server has sent a new message, which is also kept for the next start.
    void setMessage(const QString& message);

    /// Scrolls the message by one character.
    void ChangeTitle();

    const TitleBar& bar() const { return bar_; }

private:
    void show(const QString& message);

    const Configuration& configuration_;
    ProfileStore& profile_;
    TitleBar bar_;
    QString message_;
};

}  // namespace velmora
