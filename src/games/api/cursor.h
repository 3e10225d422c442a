#pragma once

namespace velmora {

/// What the pointer tells the user about the thing under it. A phone shows none of these.
enum class Cursor {
    Arrow,       ///< Nothing to do here: the system's own pointer.
    Hand,        ///< A press acts now.
    NotAllowed,  ///< It is the user's turn, but this may not be played.
    Wait,        ///< The user's own card, while another seat is on turn.
    Grab,        ///< A pawn or a tile is being dragged.
    Watcher,     ///< The user only watches.
    Null,        ///< The system's pointer for the time being; the cursor before it is remembered.
};

}  // namespace velmora
