#include "net/saved_login.h"

namespace velmora {

// However the login was asked for, by the login window or by the launch: the "Save" box starts ticked when nothing is
// stored, and so the name is kept then. The password is kept only once the user has chosen to: one that came in the
// page's address alone stays for the run.
void SavedLogin::accepted(const QString& username, const QString& password) {
    if (!profile_.flag(kWanted, true)) {
        profile_.remove(kUsername);
        secrets_.write(Secret::LoginPassword, {});
    } else if (!frozen_) {
        profile_.WriteProfileString(kUsername, username);
        if (profile_.contains(kWanted)) secrets_.write(Secret::LoginPassword, password);
    }
}

}  // namespace velmora
