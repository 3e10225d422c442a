#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "ui/window_basic.h"

namespace velmora {

/// How the rest of the screen follows the window stack.
struct StackListener {
    /// A window was pushed, onto an empty stack or over another.
    std::function<void()> onPushed;
    /// A removal has left the stack empty.
    std::function<void()> onEmptied;
    /// The cover of a disabled window was pressed. Without a listener the top window blinks.
    std::function<void()> onCoverPressed;
};

/// The window stack: the open windows, the active one on top. Only Windows changes it.
class StageElementsManager {
public:
    void setListener(StackListener listener) { listener_ = std::move(listener); }

    /// The number of open windows, hidden ones included.
    int elementsNumb() const { return static_cast<int>(stack_.size()); }
    bool empty() const { return stack_.empty(); }

    /// The top window and the one under it, or null.
    WindowBasic* activeElement() const { return fromTop(0); }
    WindowBasic* prevActiveElement() const { return fromTop(1); }

    /// The lowest window with this id, or null.
    WindowBasic* getWindow(const QString& id) const;

    /// The open windows as they are now, the lowest first.
    std::vector<WindowBasic*> elements() const;

    void coverPressed() const;

private:
    friend class Windows;

    /// Puts a window this many places below the top; at 0 it becomes the top one.
    void addElement(std::unique_ptr<WindowBasic> window, int depth = 0);
    /// Takes a window off and enables the one that is then on top. Null if it is not on the stack.
    std::unique_ptr<WindowBasic> removeElement(const WindowBasic& window);
    void activateTop();

    WindowBasic* fromTop(int depth) const;

    std::vector<std::unique_ptr<WindowBasic>> stack_;
    StackListener listener_;
};

}  // namespace velmora
