#pragma once

#include <array>

#include "ui/controls.h"
#include "windows/lobby/framed_avatar.h"
#include "windows/lobby/lobby_records.h"
#include "windows/lobby/lobby_services.h"

namespace velmora {

/// Shows the players of the selected table, one at a time, and asks the server for the profile of each.
class PlayerPanel {
public:
    PlayerPanel(QWidget* parent, const QRect& place, const UiContext& ui, Language language,
                const LobbyServices& services);

    /// Starts with the first of them.
    void showPlayers(QStringList players);
    void HidePlayerInfo();

    /// The profile of the player who is shown has arrived.
    void SetPlayerInfo(const LobbyProfile& profile);

private:
    void addAvatar();
    void ShowPlayerInfo(int index);
    void ShowGameInfo(const LobbyProfile& profile);
    void loadFlag(const QString& country);

    UiContext ui_;
    Language language_;
    LobbyServices services_;

    QStringList players_;
    int show_player_ = 0;
    std::optional<LobbyProfile> profile_;

    QWidget* body_;
    FramedAvatar* avatar_ = nullptr;
    PushButton* previous_;
    PushButton* next_;
    PictureWidget* flag_;
    CircleSlicePreloader* spinner_;
    std::array<Label*, 4> lines_{};
};

}  // namespace velmora
