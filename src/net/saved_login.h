#pragma once

#include "core/launch_parameters.h"
#include "net/secrets.h"

namespace velmora {

/// The user name and the password that the login window offers again.
class SavedLogin {
public:
    SavedLogin(ProfileStore& profile, Secrets& secrets, const LaunchParameters& launch)
        : profile_(profile), secrets_(secrets), frozen_(launch.no_change_u_and_p) {}

    /// The state of the "Save" box.
    bool wanted() const { return !frozen_ && profile_.flag(kWanted, true); }
    void setWanted(bool wanted) {
        if (!frozen_) profile_.writeFlag(kWanted, wanted);
    }

    QString username() const { return profile_.GetProfileString(kUsername); }
    void readPassword(const Lifetime& owner, std::function<void(const QString&)> answer) {
        secrets_.read(Secret::LoginPassword, owner, std::move(answer));
    }

    /// The server has accepted this login: saves it, or deletes the saved one, as the user last chose; with no choice
    /// made yet, saves the name alone.
    void accepted(const QString& username, const QString& password);

private:
    static constexpr auto kWanted = "loginCombo";
    static constexpr auto kUsername = "username";

    ProfileStore& profile_;
    Secrets& secrets_;
    bool frozen_;
};

}  // namespace velmora
