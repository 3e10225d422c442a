#pragma once

#include <QString>

/// The ids of the windows that are opened by name. A start window's id is its game's entry in the game menu.
namespace velmora::window_id {

inline const QString kGameMenu = "newGameWin";

inline const QString kLogin = "onlineGameWin";
inline const QString kRegister = "registerWindow";
inline const QString kChangePassword = "changePass";
inline const QString kIgnoreList = "ignoreWin";
inline const QString kFriendsList = "friendsWin";

inline const QString kLobby = "lobby";
inline const QString kSeats = "selectPlayerWin";
inline const QString kTablePassword = "NewTablePassWin";

inline const QString kStatistics = "statistics";
inline const QString kPlayersNames = "playersNamesWin";
inline const QString kSpeed = "speedWin";
inline const QString kCards = "cardsOptionWin";
inline const QString kSound = "soundWin";
inline const QString kScreen = "screenWin";

}  // namespace velmora::window_id
