#pragma once

#include <QPointF>
#include <QString>
#include <optional>

namespace velmora {

/// What the hosting page, or the command line, asked of this run. A text that was not given is empty.
struct LaunchParameters {
    std::optional<QString> window;  ///< The first window: "registration", "login", "games" or "lobby".
    QString pcgame;                 ///< A game to start against the computer: "Ludo", "Belote,4".
    QString onlinegame;             ///< The game title that the lobby selects.
    QString lang;                   ///< The language to load when none is stored.
    QString affiliate;              ///< The partner's code; see Affiliate.

    QString username;
    QString password;                ///< Never traced and never stored in the profile.
    QString old_username;            ///< For the login window, when nothing else gives a name.
    bool no_change_u_and_p = false;  ///< The saved login is neither offered nor changed.

    // Presets of the registration window.
    QString first_name;
    QString last_name;
    QString email;
    QString country;

    // Only the exact text "false" switches one of these off; for the banners that is the value of "hideBanners".
    bool ShowTitle = true;
    bool banners = true;
    bool unfinishedGames = true;
};

/// The partner's variant of the app, as the launch parameters select it.
class Affiliate {
public:
    explicit Affiliate(const LaunchParameters& launch);

    QString GetAffiliate() const { return code_; }

    bool ShowBanners() const { return banners_; }

    /// Whether the games that have no module are listed.
    bool ShowUnfinishedGames() const { return unfinishedGames_; }

    /// Whether the figures of all four sides show, around a table that is moved to make room for them.
    bool GetFullShowPlayers() const { return code_ == u"277"; }

    QString GetSkinFolder() const { return GetFullShowPlayers() ? "olvast/" : ""; }
    QString GetSoundFolder() const { return GetSkinFolder(); }

    /// How many men, and how many women, a skin has.
    static constexpr int GetSkinPersons() { return 5; }

    /// The offset of the table on the background.
    QPointF screenPos() const { return GetFullShowPlayers() ? QPointF(130, 172) : QPointF(); }

private:
    QString code_;
    bool banners_;
    bool unfinishedGames_;
};

}  // namespace velmora
