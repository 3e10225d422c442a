#pragma once

#include <functional>

#include "ui/windows.h"

namespace velmora {

/// A window that a game may wait on.
class GameDialog : public WindowBasic {
public:
    /// What the game does when the window closes or is removed. It runs once; a window that is only being looked at
    /// has none.
    std::function<void()> func;

protected:
    GameDialog(const UiContext& ui, Language language, WindowOptions options);

    void onKill() override;
};

/// A module's texts, boxes and windows. They are tied to the module's life, and the table is drawn after each answer.
class TableDialogs {
public:
    using Action = std::function<void()>;

    /// `run` is how the module is entered.
    TableDialogs(const UiContext& ui, const Lifetime& owner, std::function<void(const Action&)> run)
        : ui_(ui), owner_(owner), run_(std::move(run)) {}

    /// The module's language.
    Language lng;
    QString text(const QString& key) const { return lng->GetLanguageText(key); }

    /// A notice that closes by itself after a while. `then` runs however it closes.
    void tell(const QString& message, Action then = {});
    /// A question that answers no by itself after a while.
    void ask(const QString& question, const std::function<void(bool yes)>& answered);

    /// Builds a window from the context, the language and these arguments, and opens it over the others, but under
    /// any message boxes on top: it waits there, disabled, until they are answered.
    template <class Window, class... Arguments>
    Window& open(const QString& id, Arguments&&... arguments) {
        return ui_.windows.open(std::make_unique<Window>(ui_, lng, std::forward<Arguments>(arguments)...), id,
                                Placement::dialogOf(owner_));
    }

    /// Null if no such window is open.
    template <class Window = WindowBasic>
    Window* find(const QString& id) const {
        return ui_.windows.getWindow<Window>(id);
    }

    /// Removes a window, as when the time is up. False if it is not open.
    bool remove(const QString& id);
    /// The same, but only if the game waits on it.
    bool removeAwaited(const QString& id);

    /// Makes `action` fit to be handed to a window as a callback.
    template <class Callback>
    auto callback(Callback action) const {
        return owner_.guard(
            [run = run_, action = std::move(action)](auto... values) { run([&] { action(values...); }); });
    }

private:
    UiContext ui_;
    const Lifetime& owner_;
    std::function<void(const Action&)> run_;
};

}  // namespace velmora
