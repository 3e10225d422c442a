#pragma once

#include <optional>
#include <vector>

#include "ui/window_basic.h"
#include "windows/start/start_services.h"

namespace velmora {

/// What the start windows share: "Local Game", "Online Game", a choice of variant where there is one, and "Exit",
/// which leads back to the game menu.
class StartWindow : public WindowBasic {
protected:
    struct Variant {
        QString label;  ///< A language key.
        std::optional<int> number;
        QString title;  ///< By which the lobby knows it.
        bool enabled = true;
    };

    /// `game` is the window's title and the code of its game; the buttons keep `margin` from either side.
    StartWindow(const UiContext& ui, const Language& language, const StartServices& services, const QString& game,
                QSize size, int margin);

    /// Adds a frame of `height` with the variants, one below the other or side by side, and "Exit" below it.
    void addVariants(const QString& caption, int height, Qt::Orientation orientation,
                     const std::vector<Variant>& variants, const QString& chosenTitle);
    void addExit(int top);

    /// Called before the game starts, to remember the choice for the next time.
    virtual void remember(const Variant& /*chosen*/, bool /*online*/) {}

    const StartServices& services() const { return services_; }

private:
    QRect buttonAt(int top) const;
    void initComputer();
    void openLoginScreen();

    StartServices services_;
    QString game_;
    Variant chosen_;
    int margin_;
};

}  // namespace velmora
