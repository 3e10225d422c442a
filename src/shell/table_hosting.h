#pragma once

#include "net/secrets.h"
#include "shell/chat_messages.h"
#include "shell/game_host.h"

namespace velmora {

/// The two windows of a user who has created a table: the one that seats those who ask to join, and the one that
/// sets its password.
class TableHosting {
public:
    struct Parts {
        ServerChannel& server;
        const CurrentGame& game;
        GameHost& host;
        TableStart& tableStart;
        OptionBar& optionBar;
        ChatBar& chat;
        ChatMessages& chatMessages;
        const Session& session;
        Secrets& secrets;
        Sounds& sounds;
    };

    TableHosting(const UiContext& ui, const Parts& parts);

private:
    void openSeatWindow(int seats);
    void joinRequested(const QString& user);
    void start(const PerSeat<QString>& humans);
    void lockTable(const QString& password);

    UiContext ui_;
    Parts parts_;
};

}  // namespace velmora
