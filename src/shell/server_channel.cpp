/*
 * Collects text from the connection and splits it into messages for the game module or the plain
 * and star handlers. Receive takes messages from the buffer until it has no more ready or one
 * proves incomplete; the rest waits for the next text. The bool results mean that the message was
 * whole, not that it was understood.
 */
#include "shell/server_channel.h"

#include "core/log.h"
#include "protocol/message.h"

namespace velmora {

using protocol::MessageHandlers;
using protocol::Received;

ServerChannel::ServerChannel(SocketConnector& connector, CurrentGame& game)
    : connector_(connector), game_(game), buffer_([this](const QString& text) { SendErrorToLog(text); }) {
    connector.on.received = [this](const QString& text) {
        buffer_.append(text);
        Receive();
    };
    game.started.connect([this] {
        // Kept after the game is gone, so that its late messages can still be read past.
        if (const GameTitle* title = game_.title()) lastGameLetters_ = protocol::gameLetters(title->title);
    });
}

// Errors go to the server as messages of their own; empty ones are dropped.
void ServerChannel::SendErrorToLog(const QString& text) {
    if (!text.isEmpty()) SendGame(protocol::message("Y|", text));
}

void ServerChannel::Receive() {
    for (bool whole = true; whole && buffer_.readyToParse();) {
        guarded("Receive", [&] { whole = receiveMessage(); });
    }
}

bool ServerChannel::receiveMessage() {
    const QString letter = buffer_.ReceiveString(1);
    return letter == u"$" ? receiveGameMessage() : ReceiveF(letter);
}

bool ServerChannel::receiveGameMessage() {
    const auto letter = receiveSubLetter(MessageHandlers::Family::Game, buffer_);
    if (!letter) return false;
    // With a module present, it alone reads the message and says whether it was whole.
    if (GameModule* module = game_.module()) return module->ReceiveGame(*letter);

    // Messages are still on their way when the user leaves a table.
    return !lastGameLetters_ || skipGameMessage(*lastGameLetters_, *letter, buffer_) != Received::Incomplete;
}

bool ServerChannel::ReceiveF(const QString& letter) {
    Received result = Received::Unknown;
    guarded("ReceiveF", [&] {
        if (letter != u"*") {
            result = plain.receive(letter, buffer_);
            return;
        }
        const auto subLetter = receiveSubLetter(MessageHandlers::Family::Star, buffer_);
        result = subLetter ? star.receive(*subLetter, buffer_) : Received::Incomplete;
    });
    // An unknown message is reported but counts as whole, so Receive goes on to the next one.
    if (result == Received::Unknown) SendErrorToLog("Izpusnato e saobshtenie!View : " + letter);
    return result != Received::Incomplete;
}

}  // namespace velmora
