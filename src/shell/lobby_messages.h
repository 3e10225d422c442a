#pragma once

#include "shell/server_channel.h"
#include "windows/lobby/lobby_window.h"

namespace velmora {

/// Hands the lobby what the server says of rooms, tables and players. Without a lobby it is dropped.
class LobbyMessages {
public:
    LobbyMessages(const UiContext& ui, ServerChannel& server, CustomImages& images);

private:
    void declareTables(protocol::MessageHandlers& plain);
    void declareRooms(protocol::MessageHandlers& star);
    void declareFigures(protocol::MessageHandlers& plain);
    void declareProfile(protocol::MessageHandlers& star);

    template <class Operation, class... Arguments>
    void tellLobby(Operation operation, const Arguments&... arguments) const;

    UiContext ui_;
    CustomImages& images_;
};

}  // namespace velmora
