#pragma once

#include "net/ping.h"
#include "shell/current_game.h"
#include "shell/marquee.h"
#include "shell/server_channel.h"

namespace velmora {

/// The seven timers that keep the program going.
class MainLoop final : public GameTimers {
public:
    MainLoop(Clock& clock, const ProfileStore& profile, CurrentGame& game, ServerChannel& server, Marquee& marquee,
             Ping& ping);

    void SetTimer(GameTimer timer, Millis period) override;
    void KillTimer(GameTimer timer) override { paced(timer).stop(); }
    void restFrames() override { restAsked_ = true; }
    void wakeFrames() override { pace(kFrame); }

    /// Starts the games' three timers anew, at the periods that the profile holds.
    void restartGameTimers();

private:
    Timer& paced(GameTimer timer) { return paced_.at(static_cast<int>(timer) - 2); }
    void tick(const char* name, void (GameModule::*handler)());
    void frame();
    /// Changes the period of the running frame timer; the next tick is a whole period away.
    void pace(Millis period);

    const ProfileStore& profile_;
    const CurrentGame& game_;
    Timer frame_;
    bool restAsked_ = false;
    std::array<Timer, 3> paced_;
    Timer marquee_;
    Timer ping_;
    Timer countdown_;
};

}  // namespace velmora
