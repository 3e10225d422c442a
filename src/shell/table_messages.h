#pragma once

#include "core/custom_images.h"
#include "shell/game_host.h"
#include "shell/server_channel.h"

namespace velmora {

/// What the server says about the user's table outside the game itself: who sits there, its flags, and that he is
/// turned away, sent off or invited.
class TableMessages {
public:
    struct Parts {
        ServerChannel& server;
        CurrentGame& game;
        GameHost& host;
        OptionBar& optionBar;
        CustomImages& images;
    };

    TableMessages(const UiContext& ui, const Parts& parts);

private:
    void declarePlayers();
    void declareComingsAndGoings();

    void ratingArrived(const QString& user, const QString& rating);
    void profileArrived(const QString& user, PlayerProfile profile);
    void flagChanged(const QString& flag);
    void refused();
    void turnAway(const QString& why, Millis delay);
    void invited(const QString& inviter, const QString& owner);
    void InviteYesNo(const QString& owner, bool yes);

    UiContext ui_;
    Parts parts_;
    bool invitationOpen_ = false;
    Lifetime life_;
};

}  // namespace velmora
