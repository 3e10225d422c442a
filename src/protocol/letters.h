#pragma once

#include <QString>
#include <map>
#include <vector>

#include "protocol/message_handlers.h"
#include "protocol/receive_buffer.h"

/// Nothing on the wire says where a message ends: its letter does, by these tables.
/// A letter seldom means the same in both directions, and a "$" letter seldom the same in two games.
namespace velmora::protocol {

/// The most characters of each field of a message, in wire order.
using Widths = std::vector<int>;

/// Messages by their letter, written without delimiters and without the "$": "C", "*B"; "k", "*a".
using LetterTable = std::map<QString, Widths>;

struct Letters {
    LetterTable toServer;
    LetterTable toClient;
};

/// Accounts, lobby, tables and chat: everything that does not begin with "$".
const Letters& shellLetters();

const Letters& beloteLetters();
const Letters& santaseLetters();
const Letters& bridgeLetters();
const Letters& sergeantMajorLetters();
const Letters& okeyLetters();
const Letters& ludoLetters();

/// The "$" messages of the game that has this title in the lobby; null for a game that is not played here.
const Letters* gameLetters(const QString& title);

/// Drops the rest of the "$" message whose `letter` has just been read, for when no module is there to read it:
/// left in the buffer, its fields would be taken for commands.
Received skipGameMessage(const Letters& game, const QString& letter, ReceiveBuffer& buffer);

}  // namespace velmora::protocol
