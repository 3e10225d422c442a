#include "net/device_id.h"

namespace velmora {
namespace {

// Kept as a text, since ten digits do not fit the profile's integers.
QString keptNumber(ProfileStore& profile, Random& random, const QString& key, int digits) {
    QString number = profile.GetProfileString(key);
    if (number.toULongLong() != 0) return number;

    number = QString::number(random.RandNumber(9));
    while (number.size() < digits) number += QString::number(random.RandNumber(10) - 1);
    profile.WriteProfileString(key, number);
    return number;
}

}  // namespace

QString GetGameNum(ProfileStore& profile, Random& random, const BuildSwitches& build) {
    QString id = !build.isAndroid() ? "web" : build.androidType == u"ostrel" ? "anostrel" : "anvelmora";
    id += keptNumber(profile, random, "id10", 10);
    return id + keptNumber(profile, random, "id6", 6);
}

}  // namespace velmora
