#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <boost/asio/ssl/context.hpp>

#include "core/clock.h"
#include "server/wire/secure_threads.h"

namespace velmora::server {

/// The server's certificate and its key, from PEM files such as an ACME client writes and renews in place.
class Certificates {
public:
    using Context = boost::asio::ssl::context;

    /// Whose a certificate is, and when it may be used.
    struct Validity {
        std::string subject;  ///< As RFC 2253 writes it: "CN=play.example.org".
        std::chrono::system_clock::time_point notBefore;
        std::chrono::system_clock::time_point notAfter;
    };

    /// `chain` holds the certificate, then those of the authorities between it and a root. Throws std::runtime_error
    /// if either file cannot be read, if the key is not the certificate's, or if the operator's section of the
    /// OpenSSL configuration cannot be applied. That section is read from its file each time, so that a reload
    /// applies what it says now.
    Certificates(std::filesystem::path chain, std::filesystem::path key);

    /// Reads the files again: connections from now on get what they hold, and those that are open keep what they
    /// began with. If they cannot be read, the certificate in use stays, and the reason is returned; so does it if
    /// the OpenSSL configuration no longer names the section that the one in use was made with.
    std::optional<std::string> reload();

    /// For a new connection, which keeps it as long as it needs it.
    std::shared_ptr<Context> current() const {
        const std::scoped_lock lock(mutex_);
        return current_;
    }

    const std::filesystem::path& chain() const { return chain_; }

    /// Of the certificate in use.
    Validity validity() const;

private:
    /// What the files hold now. Throws std::runtime_error, and changes nothing, if they cannot be read.
    std::shared_ptr<Context> load();

    std::filesystem::path chain_;
    std::filesystem::path key_;
    mutable std::mutex mutex_;     ///< The TLS threads take the certificate while the server's loop may read it again.
    bool sectionApplied_ = false;  ///< The one in use has the operator's OpenSSL settings; on the server's loop alone.
    std::shared_ptr<Context> current_;
};

/// What a port does about encryption.
struct Tls {
    std::shared_ptr<Certificates> certificates;  ///< None: the port takes plain connections only.
    std::shared_ptr<SecureThreads> threads;      ///< Where the encrypted sessions run; none: threads of the port's own.
    bool only = false;                           ///< A connection that does not begin a TLS handshake is turned away.

    /// From connecting to the end of the handshake. It takes a few round trips; a client that cannot finish one in
    /// this time would only hold a place.
    Millis timeToShakeHands = 10s;

    bool on() const { return certificates != nullptr; }
};

}  // namespace velmora::server
