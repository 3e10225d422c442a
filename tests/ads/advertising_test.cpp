/*
 * Tests how advertising settings are read and which request a deal leads to. Fakes for both
 * networks and the web view write their calls into one shared list, so a test can compare what was
 * asked for, and in which order. The Ads fixture serves the settings from a fake web and moves a
 * fake clock, so hours pass without waiting. A test calls start first and then dealAfter, which
 * returns only the requests of that one deal.
 */
#include "ads/advertising.h"

#include <gmock/gmock.h>

#include "support/fakes/fake_platform.h"
#include "support/printers.h"
#include "support/trace_log.h"
#include "support/ui/ui_rig.h"

namespace velmora::ads {
namespace {

using testing::ElementsAre;

// Notes each request and keeps the handlers it is given, so that a test can fire the network's
// events itself.
struct Mediation : UnsupportedMediation {
    explicit Mediation(QStringList& asked) : asked(asked) {}
    bool isSupported() const override { return true; }
    void init(const QString& appKey) override { asked << "mediation " + appKey; }
    // A repeated name replaces its handler, so the size of the hash is the number of different
    // events.
    void listen(const QString& name, Handler handler) override { handlers[name] = handler; }
    void loadInterstitial() override { asked << "load"; }
    void show(MediationKind kind, const std::optional<QString>& placement) override {
        // The enumerator's number picks the word, so this list must follow the order of
        // MediationKind.
        asked << QStringList{"offerwall ", "interstitial ", "video "}[static_cast<int>(kind)] + placement.value_or("");
    }
    void onPause() override { asked << "pause"; }

    QStringList& asked;
    QHash<QString, Handler> handlers;
};

struct Second : UnsupportedSecondNetwork {
    explicit Second(QStringList& asked) : asked(asked) {}
    bool isSupported() const override { return true; }
    void init(const QString& appId) override { asked << "second " + appId; }
    // The comma operator notes the request and then yields the result: a video reports success, an
    // interstitial failure.
    bool showRewardedVideo(const QString& unit) override { return asked << "second video " + unit, true; }
    bool showInterstitial(const QString& unit) override { return asked << "second interstitial " + unit, false; }
    void showSmartBanner(Qt::Alignment) override { asked << "second banner"; }

    QStringList& asked;
};

struct View : WebView {
    explicit View(QStringList& asked) : asked(asked) {}
    void open(const QUrl& url) override { asked << url.toString(QUrl::FullyEncoded); }
    void close() override { asked << "close"; }
    bool canGoBack() const override { return false; }
    void goBack() override {}
    // Only the last ten characters are noted, enough to tell calls apart without repeating a long
    // text.
    void callPage(const QString& function, const QString& text) override { asked << function + text.right(10); }

    QStringList& asked;
};

struct Ads : testing::Test, test::UiRig {
    /// Starts with these settings, one line to each blank, and waits until the web view is made.
    void start(QString settings) {
        // Every blank turns into a line break, so no value given to start can contain one.
        web.site[deployment.advConfigURL] = settings.replace(u' ', "\r\n").toUtf8();
        const auto makeView = [this](const WebView::Options&, WebView::Events events) {
            // Keeping the events lets a test play the part of the page.
            page = std::move(events);
            return std::make_unique<View>(asked);
        };
        asked.clear();
        // emplace destroys the previous object first, so a test can start several times, each time
        // with fresh advertising state.
        ads.emplace(ui, build, deployment, web, Extensions{mediation, second, makeView});
        clock.advance(3s);
    }

    /// What a deal that starts after this time asks for.
    QString dealAfter(Millis time, bool online = false) {
        clock.advance(time);
        // Cleared after the clock has moved, so that requests made while time passed are not
        // counted as the deal's.
        asked.clear();
        ads->checkAdvSettings("Ludo", online);
        return asked.join(',');
    }

    BuildSwitches build;
    Deployment deployment{
        .advConfigURL = "https://ads.test/config", .advURL = "https://ads.test/page", .storeId = "id"};
    test::FakeWeb web{clock};
    // The order of the members matters: both networks refer to this list, and ads comes last so
    // that it is destroyed before the fakes it uses.
    QStringList asked;
    Mediation mediation{asked};
    Second second{asked};
    WebView::Events page;
    std::optional<Advertising> ads;
};

TEST(AdSettings, AreReadExactlyAndTheNetworksKeysStayOutOfTheLog) {
    // Must exist before the settings are read, or it would miss what reading them logs.
    const test::TraceLog log;
    AdSettings settings;
    settings.read(
        "adv.enable=True\r\nadv.frequency=12.9\r\nadv.url=http://a/?b=c\r\nadv.enable.op=true\nx=y\r\n"
        "adv.admob.banner=false\r\nadv.admob.banner=true\r\nadv.ironsrc.Ludo.id=KEY\r\n"
        "adv.ironsrc.Chess.id=no\r\nadv.user.agent=a\nCookie: b");
    // The comparison is exact, so "True" switches advertising off, although it is on when the line
    // is absent.
    EXPECT_FALSE(settings.advEnable);
    EXPECT_EQ(settings.advFrequency, 12);
    // The value ends at the second equals sign.
    EXPECT_EQ(settings.advURL, "http://a/?b");
    EXPECT_FALSE(settings.advEnableOP);
    // When a name is repeated, the last line wins.
    EXPECT_TRUE(settings.advAdmobBanner);
    // Chess adds nothing to the sum, so its key is empty although the text has a line for it.
    EXPECT_EQ(settings.mediationKey("Ludo") + settings.mediationKey("Chess"), "KEY");
    EXPECT_EQ(settings.AdvUserAgent, "aCookie: b");
    EXPECT_FALSE(log.lines.join("").contains("KEY"));
}

TEST_F(Ads, NothingIsFetchedWithoutASafeAddressAndAFailedFetchShowsNothing) {
    // Neither an empty address nor a plain http one may lead to a fetch.
    for (const char* address : {"", "http://ads.test/config"}) {
        deployment.advConfigURL = address;
        start("adv.ironsrc.offerwall=true");
    }
    EXPECT_THAT(web.fetched, ElementsAre());

    deployment.advConfigURL = "https://ads.test/config";
    // An answer this long counts as failed, so even the valid line at its start has no effect.
    start("adv.ironsrc.offerwall=true " + QString(70'000, u'x'));
    EXPECT_EQ(dealAfter(1h), "");
}

TEST_F(Ads, ADealGetsAnAdvertisementOnlyAfterTheIntervalOrOnceAtFirst) {
    start("adv.ironsrc.offerwall=true first.deal.adv.enable=true");
    // Online deals are off by default, and this refusal does not use up the first deal's
    // advertisement.
    EXPECT_EQ(dealAfter(0s, true), "");
    EXPECT_EQ(dealAfter(0s), "offerwall Startup");
    // The interval runs from the last advertisement: 60.9 seconds are too few, and 0.1 more makes
    // 61. The refused deal in between does not start it again.
    EXPECT_EQ(dealAfter(60'900ms), "");
    EXPECT_EQ(dealAfter(100ms), "offerwall Startup");

    start("adv.ironsrc.offerwall=true adv.enable.op=true");
    EXPECT_EQ(dealAfter(1h, true), "offerwall Startup");
    start("adv.ironsrc.offerwall=true adv.enable=false");
    EXPECT_EQ(dealAfter(1h), "");
}

TEST_F(Ads, TheFirstKindThatIsOnServesTheDeal) {
    // Ordered from the lowest rank to the highest. The lines pile up, so each round shows that the
    // new kind beats all those before it.
    const std::pair<QString, QString> lastToFirst[]{
        {"adv.admob.enable=true", ""},
        {"adv.admob.banner=true", "second banner"},
        {"adv.admob.interstitial=true", "second interstitial U"},
        {"adv.admob.rewarded.video=true", "second video U"},
        {"adv.by.url.enable=true", "https://ads.test/page"},
        {"adv.ironsrc.offerwall=true", "offerwall Startup"},
        {"adv.ironsrc.interstitial=true", "interstitial Startup"},
        {"adv.ironsrc.rewarded.video=true", "video Startup"},
    };
    QString settings = "adv.admob.Velmora.id=A adv.admob.Velmora.unit.id=U adv.ironsrc.Velmora.id=K";
    for (const auto& [line, request] : lastToFirst) {
        start(settings += ' ' + line);
        // Cuts off the page's query; the other requests have no question mark and stay whole.
        EXPECT_EQ(dealAfter(1h).section('?', 0, 0), request);
    }

    start(settings);
    ads->onDeactivate();
    // The fake has lived through every start, but repeated names replace each other, so the count
    // is still that of one object.
    EXPECT_EQ(mediation.handlers.size(), 21);
    for (const auto& handler : std::as_const(mediation.handlers)) handler(R"({"error_code": 5})");
    // A QHash has no fixed order, so the handlers may fire in any sequence and only the set of
    // requests is compared.
    EXPECT_THAT(asked, testing::UnorderedElementsAre("mediation K", "load", "second A", "pause", "offerwall Startup",
                                                     "interstitial Startup", "video Startup"));
}

TEST_F(Ads, ThePageGetsItsFifteenParametersAndReachesTwoOperations) {
    start("adv.by.url.enable=true");
    EXPECT_THAT(dealAfter(1h).toStdString(),
                testing::MatchesRegex(R"(https://ads.test/page\?APP_BUNDLE=Velmora&CB=[0-9]{3,5}&APP_NAME=Ludo&)"
                                      "APP_VER=5.24.7&APP_STORE_URL=&APP_STORE_ID=id&APP_STORE_ID=id&"
                                      "APP_CATEGORY=GAME_CARD&LOCATION_LONG=&LOCATION_LAT=&APP_LANGUAGE=English&"
                                      "APP_AID=&IMEI=&WIDTH=1024&HEIGHT=700"));

    asked.clear();
    // Just one "close" is expected from all five messages; the others must leave no trace in the
    // list.
    for (const char* text : {"", "unloadGame()", "x.closeWebView", "showOfferwall", " closeWebView('now')"}) {
        page.onReceivedMessage(text);
    }
    EXPECT_TRUE(page.onPageStarting(QUrl("http://elsewhere.test/")));
    // Refused without any request, whereas the tel address is refused and also passed to the page
    // with its digits masked.
    EXPECT_FALSE(page.onPageStarting(QUrl("file:///etc/passwd")));
    EXPECT_FALSE(page.onPageStarting(QUrl("tel:123")));
    // The ten characters kept by the fake are a blank and "tel:*****"; five stars stand for three
    // digits, so the length does not show either.
    EXPECT_THAT(asked, ElementsAre("close", "diplayAlert tel:*****"));

    const auto items = stage.scene().items().size();
    page.onScreenshot(QImage(300, 200, QImage::Format_RGB32));
    // The picture is still there after 5.5 seconds and gone after 6.5. Counting against the
    // earlier number leaves the stage's other items out.
    clock.advance(5500ms);
    EXPECT_EQ(stage.scene().items().size(), items + 1);
    clock.advance(1s);
    EXPECT_EQ(stage.scene().items().size(), items);

    start("adv.by.url.enable=true adv.embeded.browser=true");
    // With this setting the page is opened through web and not in the View, so the list stays
    // empty.
    EXPECT_EQ(dealAfter(1h), "");
    EXPECT_EQ(web.opened.size(), 1);
}

}  // namespace
}  // namespace velmora::ads
