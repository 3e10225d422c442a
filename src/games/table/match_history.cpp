#include "games/table/match_history.h"

namespace velmora {

void appendToHistory(ProfileStore& profile, const QString& key, const QDateTime& ended, QString text, bool won) {
    // The records are split at every ";", and a local player's name may hold one.
    text.replace(u';', u',');
    const QString record = u'<' + ended.toString(u"d.M.yyyy H:m") + "> " + text + (won ? "w;" : "l;");
    profile.WriteProfileString(key, profile.GetProfileString(key) + record);
}

}  // namespace velmora
