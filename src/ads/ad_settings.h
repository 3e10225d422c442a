#pragma once

#include <QHash>
#include <QString>

namespace velmora::ads {

/// The remote advertising settings. With these defaults, which hold until the file has come, nothing is ever shown.
struct AdSettings {
    /// Takes the file's "key=value" lines, which end with "\r\n". What it does not name stays as it is.
    void read(const QString& file);

    // The edition's ids at the two networks; empty where the file gave none.
    QString mediationKey(const QString& edition) const { return ids_.value("adv.ironsrc." + edition + ".id"); }
    QString getAdmobId(const QString& edition) const { return ids_.value("adv.admob." + edition + ".id"); }
    QString getAdmobUnitId(const QString& edition) const { return ids_.value("adv.admob." + edition + ".unit.id"); }

    bool advEnable = true;            ///< The master switch.
    int advFrequency = 60;            ///< More whole seconds than this lie between two advertisements.
    bool advFirstDealEnable = false;  ///< The next deal need not wait for that.
    bool advEnableOP = false;         ///< Online tables get advertisements too.

    // The kinds of the mediation network.
    bool advIronsrcRewardedVideo = false;
    bool advIronsrcInterstitial = false;
    bool advIronsrcOfferwall = false;

    // The web page.
    bool advByUrlEnable = false;
    QString advURL;
    bool advEmbededBrowser = false;  ///< It opens in the system's browser, not over the table.
    QString AdvUserAgent =
        "Mozilla/5.0 (Linux; Android 7.1.1; Nexus 6P Build/N4F26O) AppleWebKit/537.36 (KHTML, like Gecko) "
        "Chrome/63.0.3239.111 Mobile Safari/537.36";

    // The second network and its kinds.
    bool advAdmobEnable = false;
    bool advAdmobRewardedVideo = false;
    bool advAdmobInterstitial = false;
    bool advAdmobBanner = false;

private:
    bool take(const QString& key, const QString& value);

    QHash<QString, QString> ids_;
};

}  // namespace velmora::ads
