#include "server_load/idle_crowd.h"

#include <stdexcept>

#include <boost/asio/write.hpp>

#include "server/accounts/limits.h"

namespace velmora::load {
namespace {

using Error = boost::system::error_code;

/// Until the server has answered his login, a user is one of his address's strangers, and the users all log in at
/// once: a server that answers them later than they come, as a busy machine does, turns away each beyond the limit.
constexpr int kUsersPerAddress = server::limits::kStrangersPerAddress;

}  // namespace

IdleCrowd::IdleCrowd(quint16 port, int count, int firstUser)
    : port_(port), pace_(loop_), strangers_(count / 2), users_(count - count / 2) {
    const int strangers = strangers_;
    const int strangerAddresses =
        (strangers + server::limits::kStrangersPerAddress - 1) / server::limits::kStrangersPerAddress;
    for (int i = 0; i < strangers; ++i) {
        members_.emplace_back(loop_, loopbackAddress(i / server::limits::kStrangersPerAddress));
    }
    for (int i = 0; i < count - strangers; ++i) {
        Member& user = members_.emplace_back(loop_, loopbackAddress(strangerAddresses + i / kUsersPerAddress));
        user.name = userName(firstUser + i);
    }
}

IdleCrowd::~IdleCrowd() {
    loop_.stop();
    if (thread_.joinable()) thread_.join();
}

void IdleCrowd::open() {
    thread_ = std::thread([this] {
        try {
            for (auto user = members_.begin() + strangers_; user != members_.end(); ++user) connect(*user);
            bringStrangers();
            loop_.run();
        } catch (const std::exception& error) {
            fail(error.what());
        }
    });
}

std::optional<std::string> IdleCrowd::failure() const {
    const std::scoped_lock lock(failureLock_);
    return failure_;
}

void IdleCrowd::fail(const std::string& reason) {
    const std::scoped_lock lock(failureLock_);
    failure_ = "the idle connections stopped: " + reason;
}

void IdleCrowd::bringStrangers() {
    constexpr auto kGap = std::chrono::milliseconds(100);
    const auto batches = std::chrono::duration_cast<std::chrono::milliseconds>(server::limits::kTimeToLogIn) / kGap;
    const int batch = static_cast<int>((strangers_ + batches - 1) / batches);
    for (int i = 0; i < batch && strangersCome_ < strangers_; ++i) connect(members_[strangersCome_++]);
    if (strangersCome_ == strangers_) return;
    pace_.expires_after(kGap);
    pace_.async_wait([this](const Error& error) {
        if (!error) bringStrangers();
    });
}

void IdleCrowd::connect(Member& member) {
    Error ignored;
    member.socket.close(ignored);
    member.socket = connectFrom(loop_, member.from, port_);
    member.in = false;
    if (!member.name.empty()) {
        asio::write(member.socket, asio::buffer("A|" + member.name + "|" + kPassword + "|456|English|web1|2|"));
    }
    member.socket.non_blocking(true);
    listen(member);
}

void IdleCrowd::listen(Member& member) {
    member.socket.async_wait(Tcp::socket::wait_read, [this, &member](const Error& error) {
        if (error) return;
        Error failure;
        const std::string_view bytes = readNow(member.socket, failure);
        if (failure == asio::error::would_block) return listen(member);
        if (failure) {
            // A stranger is sent away after a while, and comes again; a user is never sent away.
            if (!member.name.empty()) throw std::runtime_error(member.name + " was sent away");
            ++reconnections_;
            return connect(member);
        }
        if (!member.in && !member.name.empty() && bytes.starts_with("A|")) {
            member.in = true;
            ++loggedIn_;
        }
        listen(member);
    });
}

}  // namespace velmora::load
