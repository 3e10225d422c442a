#include "shell/main_loop.h"

#include "core/log.h"

namespace velmora {
namespace {

// A watcher follows a table that others pace, and must not fall behind it.
constexpr Millis kWatchersPeriod = 200ms;
constexpr Millis kMarqueePeriod = 330ms;
// While the module has nothing for its fast tick to do. It would wake the frames whenever that changes; this is only
// for a module that forgets to.
constexpr Millis kRestingFrame = 250ms;

}  // namespace

MainLoop::MainLoop(Clock& clock, const ProfileStore& profile, CurrentGame& game, ServerChannel& server,
                   Marquee& marquee, Ping& ping)
    : profile_(profile),
      game_(game),
      frame_(clock,
             [this, &server] {
                 server.Receive();
                 frame();
             }),
      paced_{Timer(clock, [this] { tick("Timer2", &GameModule::Timer2); }),
             Timer(clock, [this] { tick("Timer3", &GameModule::Timer3); }),
             Timer(clock, [this] { tick("Timer4", &GameModule::Timer4); })},
      marquee_(clock, [&marquee] { marquee.ChangeTitle(); }),
      ping_(clock,
            [this, &ping] {
                if (game_.IsGameOnline()) ping.SendIndikatomer();
            }),
      countdown_(clock, [this] { tick("Timer7", &GameModule::Timer7); }) {
    restartGameTimers();
    marquee_.start(kMarqueePeriod);
    ping_.start(1min);
    countdown_.start(1s);

    // The frames are for a running module. Before it runs and once its table is closed they have nothing to do: the
    // server's messages are parsed as they arrive.
    game.loaded.connect([this] { restartGameTimers(); });
    game.started.connect([this] { frame_.start(kFrame); });
    game.closed.connect([this] { frame_.stop(); });
    game.unloaded.connect([this] {
        restartGameTimers();
        frame_.stop();
    });
}

void MainLoop::SetTimer(GameTimer timer, Millis period) {
    if (game_.isWatching()) period = kWatchersPeriod;
    if (!paced(timer).running() || paced(timer).period() != period) paced(timer).start(period);
}

void MainLoop::restartGameTimers() {
    const Speeds speeds(profile_);
    for (const GameTimer timer : kGameTimers) {
        KillTimer(timer);
        SetTimer(timer, speeds.period(timer));
    }
}

void MainLoop::frame() {
    const bool resting = frame_.period() == kRestingFrame;
    restAsked_ = false;
    tick("Timer1", &GameModule::Timer1);
    if (resting && !restAsked_ && game_.running())
        traceError("Timer1", "the game found something to do while its frames rested, without waking them");
    pace(restAsked_ ? kRestingFrame : kFrame);
}

void MainLoop::pace(Millis period) {
    if (frame_.running() && frame_.period() != period) frame_.start(period);
}

void MainLoop::tick(const char* name, void (GameModule::*handler)()) {
    if (GameModule* module = game_.running()) guarded(name, [&] { (module->*handler)(); });
}

}  // namespace velmora
