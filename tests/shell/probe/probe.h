/*
 * Stands in for a real game module and writes the shell's calls down as short texts that tests
 * compare. The shell loads it through the plugin, hands it its services, and `InitWindowPointer`
 * then sets up the table and reports the load as complete a little later. Server messages reach
 * `ReceiveGame`, which passes them to the handler registered in the constructor.
 */
#pragma once

#include <QStringList>

#include "games/api/game_module.h"
#include "protocol/message_handlers.h"
#include "ui/ui_context.h"

namespace velmora::test {

/// A game that only notes what the shell asks of it. Its one server message is "s", with a seat and a name.
class Probe final : public GameModule {
public:
    explicit Probe(const ModuleServices& services) : services(services) {
        messages_.on('s', protocol::seatField(4), protocol::nameField,
                     [this](Seat, const QString& name) { note("seated " + name); });
    }

    ModuleServices services;
    QStringList calls;  ///< All but the ticks.
    // Indexed by timer number, so `Timer4` counts in `ticks[4]`; the entries without a timer stay
    // 0.
    std::array<int, 8> ticks{};
    // Work for a test to run inside the tick. It may stay empty, and `Timer2` checks for that
    // because calling an empty function throws.
    std::function<void()> onTimer2;
    /// Whether its fast tick has nothing to do.
    bool idle = false;

    TableState& table() override { return table_; }
    QGraphicsItem& display() override { return felt_; }

    // Starts from a fresh table with just the start data in it. The host hears that loading is
    // complete after 100 ms of the shell's clock, so the game is not ready when this returns.
    void InitWindowPointer(const ModuleStart& start) override {
        table_ = {.type = start.variant, .OP = start.online, .Server = start.server};
        services.ui.clock.after(100ms, life, [this] { services.host.GameLoadComplete(); });
    }
    void InitSP() override { note("InitSP"); }
    void Init() override { note("Init"); }
    void InitOP(bool server) override { note(server ? "InitOP host" : "InitOP"); }
    void sendFirstDeal() override { services.server.SendGame("$deal"); }

    void Timer1() override {
        ++ticks[1];
        if (idle) services.timers.restFrames();
    }
    void Timer2() override {
        ++ticks[2];
        if (onTimer2) onTimer2();
    }
    void Timer3() override { ++ticks[3]; }
    void Timer4() override { ++ticks[4]; }
    void Timer7() override { ++ticks[7]; }

    void doubleOrSingleClick(QPointF point) override { note("press", point); }
    void OnRButtonDown(QPointF point) override { note("ctrl-press", point); }
    void OnLButtonUp(QPointF point) override { note("release", point); }
    void OnMouseMove(QPointF) override {}
    Cursor CheckCursor(QPointF point) override { return point.x() > 400 ? Cursor::Hand : Cursor::Arrow; }

    bool ReceiveGame(const QString& letter) override {
        // False means that more text is needed. Other results count as taken, even when the probe
        // has no handler for the message.
        return messages_.receive(letter, services.server.received()) != protocol::Received::Incomplete;
    }
    void pausedBy(const QString& name) override { note("paused " + name); }
    void DrawChatMessage(Seat, const QString& text) override { note("chat " + text); }
    void SetPlayerRating(const QString& name, int) override { note("rating " + name); }
    void SetPlayerParameters(const QString& name, const PlayerProfile&) override { note("profile " + name); }
    void DrawRating(Seat) override {}

    void infoScoring() override { note("scoring"); }
    void setLanguage(Language lng) override { note(lng->name()); }
    void showRating(bool show) override { note("ratings", show); }
    void showPictures(bool show) override { note("pictures", show); }
    void setOpenCards(bool open) override { note("open cards", open); }
    void setAutomaticRelease(bool on) override { note("automatic release", on); }

    void speedsChanged() override { note("speeds"); }
    void playersNamesChanged() override { note("names"); }
    void initsLoader() override { note("sounds"); }

private:
    void note(const QString& call) { calls << call; }
    void note(const QString& call, bool on) { note(call + (on ? " on" : " off")); }
    // Rounds to whole pixels, so a press at 10.4, 70.6 is noted as "press 10,71".
    void note(const QString& call, QPointF at) {
        note(call + QString(" %1,%2").arg(qRound(at.x())).arg(qRound(at.y())));
    }

    TableState table_;
    QGraphicsRectItem felt_{0, 0, 780, 506};
    protocol::MessageHandlers messages_{protocol::MessageHandlers::Family::Game};
};

}  // namespace velmora::test
