#pragma once

#include "ui/controls.h"
#include "windows/chat/chat_services.h"

namespace velmora {

/// The table's watchers, and the four things that can be done about one: kick, invite, mute and look up.
class WatcherList {
public:
    /// From the list's left edge to the icons' right edge.
    static constexpr int kWidth = 133;

    /// `say` sends a line to the table as the user's own.
    WatcherList(QWidget* parent, QPoint topLeft, const UiContext& ui, ChatServices services,
                std::function<void(const QString&)> say);

    void changeLanguage(Language language);

    QStringList names() const;
    void logInWatchUser(const QString& user);
    void logOutWatchUser(const QString& user);
    /// Who is muted stays so.
    void ClearWatchers();

    /// Whether the user is not muted. This only decides what the mute icon does; the server does the muting.
    bool EnableChat(const QString& user) const { return !chat_off_.contains(user); }
    /// These answer whether the mute list has changed.
    bool mute(const QString& user);
    bool unmute(const QString& user);

private:
    struct Icon {
        PictureWidget* picture = nullptr;
        bool on = false;

        void show(const QString& id, bool isOn);
    };
    using Action = void (WatcherList::*)(const QString& user);

    void addIcon(Icon& icon, QWidget* parent, QPoint topLeft, const QString& tooltipKey, Action action);
    std::optional<QString> selected() const;
    void clearSelection();
    void OnSelectListItem();

    bool isSeated() const;
    bool HaveFreePositionsToTable() const;

    void kick(const QString& user);
    void invite(const QString& user);
    void toggleMute(const QString& user);
    void openProfile(const QString& user);

    UiContext ui_;
    ChatServices services_;
    std::function<void(const QString&)> say_;
    Language language_;
    QStringList chat_off_;

    Label* heading_;
    DataGrid* list_;
    Icon kick_, invite_, mute_, information_;
};

}  // namespace velmora
