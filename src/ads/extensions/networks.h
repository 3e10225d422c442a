#pragma once

#include <QString>
#include <functional>
#include <optional>

/// What the client needs of the two advertising networks' extensions, which show their advertisements themselves.
namespace velmora::ads {

enum class MediationKind { Offerwall, Interstitial, RewardedVideo };

class MediationNetwork {
public:
    /// `data` is empty, or a JSON object that may have an "error_code".
    using Handler = std::function<void(const QString& data)>;

    virtual ~MediationNetwork() = default;

    virtual bool isSupported() const = 0;
    virtual void useClientSideCallbacks(bool use) = 0;
    virtual void init(const QString& appKey) = 0;
    virtual void listen(const QString& notification, Handler handler) = 0;
    virtual void loadInterstitial() = 0;
    virtual void show(MediationKind kind, const std::optional<QString>& placement) = 0;
    virtual void onPause() = 0;
    virtual void onResume() = 0;
};

class SecondNetwork {
public:
    /// `details` is what the notification carries, in words: a reason, a size, a reward.
    using Handler = std::function<void(const QString& details)>;

    virtual ~SecondNetwork() = default;

    virtual bool isSupported() const = 0;
    virtual void init(const QString& appId) = 0;
    virtual QString version() const = 0;
    virtual void listen(const QString& notification, Handler handler) = 0;
    virtual bool isInterstitialReady() const = 0;

    /// These load an advertisement and show it when it has come. False if an earlier request has not finished.
    virtual bool showRewardedVideo(const QString& unitId) = 0;
    virtual bool showInterstitial(const QString& unitId) = 0;

    virtual void showSmartBanner(Qt::Alignment edges) = 0;
};

// Neither extension exists for the desktop.

struct UnsupportedMediation : MediationNetwork {
    bool isSupported() const override { return false; }
    void useClientSideCallbacks(bool) override {}
    void init(const QString&) override {}
    void listen(const QString&, Handler) override {}
    void loadInterstitial() override {}
    void show(MediationKind, const std::optional<QString>&) override {}
    void onPause() override {}
    void onResume() override {}
};

struct UnsupportedSecondNetwork : SecondNetwork {
    bool isSupported() const override { return false; }
    void init(const QString&) override {}
    QString version() const override { return {}; }
    void listen(const QString&, Handler) override {}
    bool isInterstitialReady() const override { return false; }
    bool showRewardedVideo(const QString&) override { return false; }
    bool showInterstitial(const QString&) override { return false; }
    void showSmartBanner(Qt::Alignment) override {}
};

}  // namespace velmora::ads
