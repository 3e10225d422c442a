#pragma once

#include "games/api/module_services.h"
#include "games/api/table_state.h"
#include "windows/api/hand_cursor.h"
#include "windows/api/session.h"

namespace velmora {

/// What the chat bar acts on.
struct ChatServices {
    ServerLink& server;
    const Session& session;
    Web& web;
    HandCursor& cursor;
    std::function<const TableState*()> table;  ///< Gives null while no game is loaded.
    /// Whether the user is at an online table that is still on, whose people hear what he says. Nobody else does: the
    /// server passes a line only to the speaker's table.
    std::function<bool()> atOnlineTable;
};

/// A player's chat line that begins with one of these, and goes on with a watcher's name, is also an order.
namespace chat_control {
inline const QString kKick = "(kick) ";
inline const QString kMute = "(chatoff) ";
inline const QString kUnmute = "(chaton) ";
}  // namespace chat_control

/// Stands between the sender and his words.
inline const QString kChatSeparator = " : ";

}  // namespace velmora
