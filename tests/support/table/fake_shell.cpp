/*
 * Runs a module from the clock and from text fed to it, and records what it asks for in return.
 * adopt() has to come first, since the timers and feed() reach the module through module_; the
 * timers start once the module reports that it has loaded. Leaving stops them, ends the module's
 * life and then tells onUnload, after which nothing more is sent or parsed.
 */
#include "support/table/fake_shell.h"

#include <gtest/gtest.h>

#include "protocol/message_handlers.h"

namespace velmora::test {
namespace {

constexpr Millis kWatchersPeriod = 200ms;

}  // namespace

FakeShell::FakeShell(Clock& clock, const ProfileStore& profile)
    : profile_(profile), frames_(clock, [this] { frame(); }), seconds_(clock, [this] { module_->Timer7(); }) {
    timers_.try_emplace(GameTimer::Timer2, clock, [this] { module_->Timer2(); });
    timers_.try_emplace(GameTimer::Timer3, clock, [this] { module_->Timer3(); });
    timers_.try_emplace(GameTimer::Timer4, clock, [this] { module_->Timer4(); });
}

void FakeShell::adopt(GameModule& module) {
    module_ = &module;
}

void FakeShell::frame() {
    restAsked_ = false;
    module_->Timer1();
    // resting_ holds what the previous tick asked for, restAsked_ what this one did. A tick that
    // rests and a next one that does not ask again therefore fail the test, unless wakeFrames()
    // came between them.
    if (resting_ && !restAsked_) ADD_FAILURE() << "The fast tick found something to do while its frames rested.";
    resting_ = restAsked_;
}

void FakeShell::GameLoadComplete() {
    loaded = true;
    frames_.start(kFrame);
    seconds_.start(1s);
    for (auto& [which, timer] : timers_) timer.start(Speeds(profile_).period(which));
}

void FakeShell::gameLoadFailed(const QString& reason) {
    loadFailure = reason;
    unload("gameLoadFailed");
}

void FakeShell::stop(const QString& why) {
    ended = why;
    frames_.stop();
    seconds_.stop();
    for (auto& [which, timer] : timers_) timer.stop();
}

void FakeShell::unload(const QString& why) {
    // Only the first departure counts, so a later one cannot overwrite its reason. A table that
    // was merely closed is still alive and can be unloaded afterwards.
    if (!module_->life.alive()) return;
    stop(why);
    module_->life.end();
    if (onUnload) onUnload();
}

bool FakeShell::DisconnectPlayer(const QString& name) {
    if (seatWindowOpen) droppedFromSeatWindow << name;
    return seatWindowOpen;
}

void FakeShell::SendGame(const QString& message) {
    if (!module_->life.alive()) return;
    onSend ? onSend(message) : sent.append(message);
}

void FakeShell::SetTimer(GameTimer which, Millis period) {
    Timer& timer = timers_.at(which);
    // A running timer keeps its period, and a watcher gets 200 ms whatever the module asks for.
    if (ended.isEmpty() && !timer.running()) timer.start(module_->table().watch ? kWatchersPeriod : period);
}

void FakeShell::feed(const QString& text) {
    received_.append(text);
    // Life is tested before each message, because the one before may have unloaded the module.
    while (module_->life.alive() && received_.readyToParse() && receiveOne()) {
    }
}

bool FakeShell::receiveOne() {
    using Family = protocol::MessageHandlers::Family;
    const QString first = received_.ReceiveString(1);
    if (first != u"$" && first != u"*") throw std::invalid_argument("not for a module: " + first.toStdString());

    const auto letter = receiveSubLetter(first == u"$" ? Family::Game : Family::Star, received_);
    if (!letter) return false;
    if (first == u"$") return module_->ReceiveGame(*letter);

    protocol::MessageHandlers notices(Family::Star);
    notices.on('C', protocol::nameField, [this](const QString& name) { module_->pausedBy(name); });
    // Any outcome but Incomplete lets feed() go on to the next message.
    return notices.receive(*letter, received_) != protocol::Received::Incomplete;
}

}  // namespace velmora::test
