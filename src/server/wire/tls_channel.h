#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include <openssl/ssl.h>

namespace velmora::server {

/// OpenSSL's side of one encrypted connection, with no buffer of its own between it and the socket: what came in is
/// lent to it while it reads, and what it writes gathers in a string only until the socket has taken it. So an idle
/// connection holds OpenSSL's state alone, and the connection is tied to no loop: it may move from thread to thread.
class TlsChannel {
public:
    /// A server's end of a new connection, with the context's certificate and policy. Throws std::runtime_error if
    /// OpenSSL has no memory for it.
    explicit TlsChannel(SSL_CTX* context);
    TlsChannel(const TlsChannel&) = delete;
    TlsChannel& operator=(const TlsChannel&) = delete;
    ~TlsChannel();

    SSL* ssl() const { return ssl_; }

    /// Lends OpenSSL bytes from the socket until the next call. It reads them as it needs them; `unread()` is what it
    /// has not yet taken.
    void lend(std::string_view input) { pipe_->input = input; }
    std::string_view unread() const { return pipe_->input; }

    /// Whether OpenSSL has written what the socket should carry.
    bool hasOutput() const { return !pipe_->output.empty(); }
    std::size_t outputSize() const { return pipe_->output.size(); }
    std::string takeOutput() { return std::exchange(pipe_->output, {}); }

    /// What a call of OpenSSL's that returned `result` means.
    enum class Outcome { Done, WantsInput, Closed, Failed };
    Outcome outcome(int result) const;

private:
    struct Pipe {
        std::string_view input;
        std::string output;
    };

    SSL* ssl_ = nullptr;
    std::unique_ptr<Pipe> pipe_ = std::make_unique<Pipe>();  ///< Where the BIO finds it, wherever the channel moves.
};

}  // namespace velmora::server
