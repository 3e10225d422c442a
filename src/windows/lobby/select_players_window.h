#pragma once

#include "core/seat.h"
#include "platform/sounds.h"
#include "ui/controls.h"
#include "ui/window_basic.h"

namespace velmora {

/// Where the host of a new table seats the users who ask to join. The computer plays the seats that are left.
class SelectPlayersWindow final : public WindowBasic {
public:
    struct Table {
        int Players;
        QString host;
        /// Gets the user chosen for each seat, and the empty text for the computer's.
        std::function<void(const PerSeat<QString>&)> start;
        std::function<void()> abandon;
    };

    SelectPlayersWindow(const UiContext& ui, const Language& language, Sounds& sounds, Table table);

    void ConnectPlayer(const QString& name);
    void DisconnectPlayer(const QString& name);

private:
    void onKill() override { table_.abandon(); }

    void addSeats();
    void OnSelchangePlayer(Seat seat, const QString& name);
    void unseat(const QString& name);
    void showSeats();
    void ignorePlayers();
    void startGame();

    Sounds& sounds_;
    Table table_;
    QStringList waiting_;  ///< Everyone who has asked, seated or not.
    PerSeat<QString> Name_;
    PerSeat<ComboBox*> dropd_;
};

}  // namespace velmora
