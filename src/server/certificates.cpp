#include "server/certificates.h"

#include <optional>
#include <stdexcept>
#include <system_error>

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include "server/ticket_keys.h"

namespace velmora::server {
namespace ssl = boost::asio::ssl;
namespace {

/// Key exchanges with forward secrecy alone, each with an authenticated cipher: a key that is stolen later opens no
/// recorded game. In the order of today's recommendations for servers, which the server keeps whatever the client
/// prefers: AES-GCM, then ChaCha20-Poly1305; ECDSA before RSA for a certificate that has both.
constexpr const char* kTls12Ciphers =
    "ECDHE-ECDSA-AES128-GCM-SHA256:ECDHE-RSA-AES128-GCM-SHA256:ECDHE-ECDSA-AES256-GCM-SHA384:"
    "ECDHE-RSA-AES256-GCM-SHA384:ECDHE-ECDSA-CHACHA20-POLY1305:ECDHE-RSA-CHACHA20-POLY1305";
constexpr const char* kTls13Suites = "TLS_AES_128_GCM_SHA256:TLS_AES_256_GCM_SHA384:TLS_CHACHA20_POLY1305_SHA256";

/// The section of the system's OpenSSL configuration in which an operator may tighten all this.
constexpr const char* kOpenSslSection = "velmora_server";

/// Why OpenSSL could not apply the operator's section, from the errors that it left; none if there is no such
/// section, which is the usual case. A setting that it does not take leaves no error, only the failure.
std::optional<std::string> sectionFault() {
    bool absent = false;
    std::string reasons;
    const char* data = nullptr;
    int flags = 0;
    while (const unsigned long error = ERR_get_error_all(nullptr, nullptr, nullptr, &data, &flags)) {
        if (ERR_GET_LIB(error) == ERR_LIB_SSL && ERR_GET_REASON(error) == SSL_R_INVALID_CONFIGURATION_NAME) {
            absent = true;
            continue;
        }
        const char* reason = ERR_reason_error_string(error);
        reasons += std::string(reasons.empty() ? ": " : "; ") + (reason ? reason : "unknown error");
        if ((flags & ERR_TXT_STRING) != 0 && data && *data) reasons += std::string(" (") + data + ")";
    }
    if (absent) return std::nullopt;
    return "OpenSSL does not take one of its settings" + reasons;
}

/// Why OpenSSL could not use a file. A file that cannot be opened at all, the operator's usual fault, comes back as
/// the system's error, which OpenSSL names no reason for: the system's words say it ("No such file or directory").
std::string whyNot(const boost::system::system_error& error) {
    const auto code = static_cast<unsigned long>(static_cast<unsigned int>(error.code().value()));
    if (ERR_GET_LIB(code) == ERR_LIB_SYS) return std::generic_category().message(ERR_GET_REASON(code));
    return error.code().message();
}

}  // namespace

Certificates::Certificates(std::filesystem::path chain, std::filesystem::path key)
    : chain_(std::move(chain)), key_(std::move(key)), current_(load()) {}

std::optional<std::string> Certificates::reload() {
    try {
        auto loaded = load();
        const std::scoped_lock lock(mutex_);
        current_ = std::move(loaded);
        return std::nullopt;
    } catch (const std::runtime_error& error) {
        return error.what();
    }
}

std::shared_ptr<Certificates::Context> Certificates::load() const {
    auto context = std::make_shared<Context>(Context::tls_server);
    context->set_options(Context::default_workarounds | Context::no_sslv2 | Context::no_sslv3 | Context::no_tlsv1 |
                         Context::no_tlsv1_1 | Context::single_dh_use);
    SSL_CTX* native = context->native_handle();
    // A client may not ask for a new handshake on an open connection, each of which would cost the server as much as
    // a new connection does; nor have what it sends compressed, which gives secrets away.
    SSL_CTX_set_options(native, SSL_OP_NO_RENEGOTIATION | SSL_OP_NO_COMPRESSION | SSL_OP_CIPHER_SERVER_PREFERENCE);
    // An idle connection keeps no buffers.
    SSL_CTX_set_mode(native, SSL_MODE_RELEASE_BUFFERS);
    if (SSL_CTX_set_cipher_list(native, kTls12Ciphers) != 1 || SSL_CTX_set_ciphersuites(native, kTls13Suites) != 1) {
        throw std::runtime_error("this OpenSSL has none of the ciphers that the server takes");
    }
    // A returning client resumes with a ticket that it keeps, so the server holds nothing for it in between.
    SSL_CTX_set_session_cache_mode(native, SSL_SESS_CACHE_OFF);
    TicketKeys::use(native);
    // Without such a section the policy above stands as it is. One that cannot be applied stops the start, or keeps
    // the certificate in use on a reload: OpenSSL would apply what it could of it, and leave the port looser than
    // its operator believes.
    ERR_clear_error();
    if (SSL_CTX_config(native, kOpenSslSection) != 1) {
        if (const auto fault = sectionFault()) {
            throw std::runtime_error(std::string("the OpenSSL configuration's section ") + kOpenSslSection +
                                     " cannot be applied: " + *fault);
        }
    }
    try {
        context->use_certificate_chain_file(chain_.string());
    } catch (const boost::system::system_error& error) {
        throw std::runtime_error("cannot read the certificate " + chain_.string() + ": " + whyNot(error));
    }
    const auto mismatch = [this] {
        return std::runtime_error("the key " + key_.string() + " is not that of the certificate " + chain_.string());
    };
    try {
        context->use_private_key_file(key_.string(), Context::pem);
    } catch (const boost::system::system_error& error) {
        if (ERR_GET_REASON(static_cast<unsigned long>(error.code().value())) == X509_R_KEY_VALUES_MISMATCH) {
            throw mismatch();
        }
        throw std::runtime_error("cannot read the key " + key_.string() + ": " + whyNot(error));
    }
    if (SSL_CTX_check_private_key(native) != 1) throw mismatch();
    return context;
}

}  // namespace velmora::server
