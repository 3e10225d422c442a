#pragma once

#include "shell/backdrop.h"
#include "shell/current_game.h"
#include "shell/cursors.h"
#include "shell/menus.h"
#include "shell/option_bar.h"
#include "shell/server_channel.h"
#include "ui/stage_view.h"
#include "windows/api/chat_bar.h"

namespace velmora {

/// Decides where the pointer's presses, releases and moves go when no window, menu or chat bar takes them.
class SceneInput {
public:
    struct Parts {
        const CurrentGame& game;
        const Backdrop& backdrop;
        const ServerChannel& server;
        Menus& menus;
        OptionBar& optionBar;
        Cursors& cursors;
        ChatBar& chat;
    };

    SceneInput(const UiContext& ui, const Parts& parts) : ui_(ui), parts_(parts) {}

    /// What a press beside everything does: it closes an open menu or shows which window is waiting, and on a phone
    /// it hides the chat bar and shows or hides the menu bar.
    void clickOnScene();

    void OnLButtonDown(const PointerEvent& press);
    void OnLButtonUp(const PointerEvent& release);
    void OnMouseMove(const PointerEvent& move);

    /// The program has lost the focus, and will not hear of the button or the Ctrl key going up.
    void windowNotActive();

    void setCtrlDown(bool down) { ctrlDown_ = down; }

private:
    /// The top window blinks, or an open menu closes.
    void outsidePress();
    /// On a phone, the chat bar goes away and the menu bar comes or goes, by the height of the press.
    void phonePress();
    bool onModulesPicture(const PointerEvent& press) const;
    /// The module, if the pointer may reach it now.
    GameModule* listeningModule() const;
    void releaseOnTable(QPointF position);
    void showPingTooltip(QPointF position);
    Cursor CheckCursor(QPointF position);

    UiContext ui_;
    Parts parts_;
    bool ctrlDown_ = false;
    bool menuButtonDown_ = false;
    bool pingTooltipShown_ = false;
};

}  // namespace velmora
