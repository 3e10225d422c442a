#include "net/saved_login.h"

namespace velmora {

void SavedLogin::accepted(const QString& username, const QString& password) {
    if (!profile_.flag(kWanted, false)) {
        profile_.remove(kUsername);
        secrets_.write(Secret::LoginPassword, {});
    } else if (!frozen_) {
        profile_.WriteProfileString(kUsername, username);
        secrets_.write(Secret::LoginPassword, password);
    }
}

}  // namespace velmora
