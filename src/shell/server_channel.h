#pragma once

#include "net/socket_connector.h"
#include "protocol/letters.h"
#include "shell/current_game.h"

namespace velmora {

/// Takes the server's stream apart and hands each message to its reader: a "$" message to the module, any other to
/// whoever declared its letter.
class ServerChannel final : public ServerLink {
public:
    ServerChannel(SocketConnector& connector, CurrentGame& game);

    protocol::MessageHandlers plain{protocol::MessageHandlers::Family::Plain};
    protocol::MessageHandlers star{protocol::MessageHandlers::Family::Star};

    void SendGame(const QString& message) override { connector_.sentDataToServ(message); }
    void SendErrorToLog(const QString& text) override;
    protocol::ReceiveBuffer& received() override { return buffer_; }

    bool connected() const { return connector_.connected(); }

    /// Handles every whole message that has arrived.
    void Receive();

private:
    // These answer false for a message that has not all arrived.
    bool receiveMessage();
    bool receiveGameMessage();
    bool ReceiveF(const QString& letter);

    SocketConnector& connector_;
    const CurrentGame& game_;
    protocol::ReceiveBuffer buffer_;
    const protocol::Letters* lastGameLetters_ = nullptr;
};

}  // namespace velmora
