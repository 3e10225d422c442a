#pragma once

#include "shell/server_channel.h"
#include "windows/chat/chat_app.h"

namespace velmora {

/// Hands the chat bar what is said at the table and who comes to watch, and puts a player's words in a bubble.
class ChatMessages {
public:
    struct Parts {
        ServerChannel& server;
        const CurrentGame& game;
        ChatApp& chat;
        const PlayerLists& playerLists;
        Sounds& sounds;
    };

    ChatMessages(const UiContext& ui, const Parts& parts);

    /// If the user is on the ignore list, refuses him, says so in the chat and answers true.
    bool refuseIfIgnored(const QString& user);

private:
    void tableLine(const QString& line);
    void followMuting(const QString& line);
    void showBubble(QString line);
    std::optional<Seat> seatOfSender(const QString& line) const;

    UiContext ui_;
    Parts parts_;
};

}  // namespace velmora
