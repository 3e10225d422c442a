/*
 * Stands in for a device's sound, web, key store and hosting page, and keeps what the client did
 * with them in public fields for the test to read. Answers to reads and downloads wait for the
 * clock, so none arrives until the test lets time pass.
 */
#pragma once

#include <QHash>
#include <QStringList>
#include <utility>
#include <vector>

#include "platform/audio.h"
#include "platform/hosting_page.h"
#include "platform/key_store.h"
#include "platform/web.h"

namespace velmora::test {

/// Notes what is played. Every clip lasts a second.
struct FakeAudio : Audio {
    struct Started {
        QString file;
        Playback playback;
        // Goes false when the channel is destroyed; the clip's duration does not end it.
        bool playing = true;
    };

    void play(const QString& file) override { played << file; }
    std::unique_ptr<Channel> start(const QString& file, Playback playback) override;
    Millis duration(const QString&) override { return 1s; }

    QStringList played;
    std::vector<std::shared_ptr<Started>> started;
};

/// Notes the pages opened, and serves downloads from a table, a frame later.
struct FakeWeb : Web {
    explicit FakeWeb(Clock& clock) : clock_(clock) {}

    // Keyed by the fully encoded address, so a space in a path has to be entered as %20.
    QHash<QString, QByteArray> site;
    QStringList opened;
    // Includes the downloads that found nothing, as the address is noted before the lookup.
    QStringList fetched;

private:
    void browse(const QUrl& url) override { opened << url.toString(QUrl::FullyEncoded); }
    void download(const QUrl& url, qint64 maxBytes, Received received) override;

    Clock& clock_;
};

/// Answers a frame later.
struct FakeKeyStore : KeyStore {
    explicit FakeKeyStore(Clock& clock) : clock_(clock) {}

    void read(const QString& name, std::function<void(const QString&)> answer) override {
        // The secret is taken now, so a write within the next frame does not change this answer.
        // An unknown name gives an empty string.
        clock_.after(kFrame, Lifetime::Watch(), [answer, secret = secrets.value(name)] { answer(secret); });
    }
    void write(const QString& name, const QString& secret) override { secrets[name] = secret; }
    void remove(const QString& name) override { secrets.remove(name); }

    QHash<QString, QString> secrets;

private:
    Clock& clock_;
};

struct FakeHostingPage : HostingPage {
    bool resizeWindow(ScreenMode mode) override {
        resizedTo = mode;
        return true;
    }
    void CloseWindow() override {
        closed = true;
        // The flag is set first, so the callback already finds the page closed.
        if (onClose) onClose();
    }
    void exitApp() override { exited = true; }

    std::optional<ScreenMode> resizedTo;
    std::function<void()> onClose;
    bool closed = false;
    bool exited = false;
};

}  // namespace velmora::test
