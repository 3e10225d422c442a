#pragma once

#include "support/fakes/asset_root.h"
#include "support/fakes/fake_platform.h"
#include "support/manual_clock.h"
#include "support/table/fake_shell.h"
#include "ui/ui_kit.h"

namespace velmora::test {

/// What the clients of one test have in common. Sharing it also spares them reading the pictures again.
struct World {
    ManualClock clock;
    Assets assets{assetRoot()};
};

struct RigOptions {
    BuildSwitches build{.platform = Platform::Web};
    QString language = "English";
    QString user = "ann";
    std::uint64_t seed = 1;
    Random* random = nullptr;  ///< In place of the seeded one.
    World* world = nullptr;    ///< In place of the rig's own.
    /// Off the stage a module draws nothing, which is how a soak runs.
    bool onStage = true;
};

/// One client with one game module: the real stage and windows around it, the rest faked, and time by hand.
///
///     TableRig rig;
///     auto& game = rig.host<Belot4>({"bob", "", "eve"});
///     rig.feed("$|h|");
///     rig.advance(1s);
///     EXPECT_THAT(rig.takeSent(), ElementsAre("$m0"));
class TableRig {
    const RigOptions options_;
    std::unique_ptr<World> ownWorld_;

public:
    static inline const QString kSite = "https://site.example";

    explicit TableRig(RigOptions options = {});
    ~TableRig();

    // A rig takes one module. These load it and start it as the shell would; set the profile before.

    template <class Module>
    Module& offline(std::optional<int> variant = {}) {
        Module& module = load<Module>({.variant = variant});
        module.InitSP();
        return module;
    }

    /// `others` names seats 2 and up; an empty name leaves the seat to the computer.
    template <class Module>
    Module& host(const QStringList& others, std::optional<int> variant = {}) {
        Module& module = load<Module>({.online = true, .server = true, .variant = variant});
        startAsHost(others);
        return module;
    }

    template <class Module>
    Module& join(const QString& owner = "bob", std::optional<int> variant = {}) {
        Module& module = load<Module>({.online = true, .variant = variant});
        startAsPlayer(owner);
        return module;
    }

    template <class Module>
    Module& watch(const QString& owner = "bob", std::optional<int> variant = {}) {
        Module& module = load<Module>({.online = true, .variant = variant});
        startAsWatcher(owner);
        return module;
    }

    /// Only loads, until the module has reported one way or the other.
    template <class Module>
    Module& load(ModuleStart start = {}) {
        return static_cast<Module&>(load(std::make_unique<Module>(services), std::move(start)));
    }
    GameModule& load(std::unique_ptr<GameModule> module, ModuleStart start);

    void startAsHost(const QStringList& others);
    void startAsPlayer(const QString& owner);
    void startAsWatcher(const QString& owner);

    // Time and the server

    void advance(Millis time) { clock.advance(time); }
    bool advanceUntil(const std::function<bool()>& done, Millis limit = 60s) { return clock.advanceUntil(done, limit); }
    void feed(const QString& text) { shell.feed(text); }
    /// What was sent since the last time of asking.
    QStringList takeSent() { return std::exchange(shell.sent, {}); }

    // The pointer, in table coordinates. As in the shell, it does not reach the module while a window is open.

    Cursor hover(QPointF point);
    void press(QPointF point);
    void release(QPointF point);
    /// Hovers, presses and releases, and waits until the next press can no longer count as a double one.
    void click(QPointF point);
    void ctrlPress(QPointF point);

    // Windows

    /// The id of the top window; empty if none is open.
    QString topWindow() const;
    /// The text of the message box on top; empty if the top window is none.
    QString boxText() const;
    /// Answers the box on top. "OK" is yes.
    void answer(Answer answer = Answer::Yes);

    /// The playing field with its windows, as the user would see it.
    QImage screenshot(qreal scale = 1);

    World& world;
    ManualClock& clock;
    const Language language;
    ProfileStore profile;
    PlayerLists playerLists{profile};
    FakeAudio audio;
    Sounds sounds;
    FakeWeb web;
    Random seeded;
    const Affiliate affiliate{LaunchParameters{}};
    UiKit ui;
    FakeShell shell;
    const ModuleServices services;

private:
    bool takesInput() const;

    std::unique_ptr<GameModule> module_;
};

}  // namespace velmora::test
