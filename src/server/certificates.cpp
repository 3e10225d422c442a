#include "server/certificates.h"

#include <stdexcept>

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

namespace velmora::server {
namespace ssl = boost::asio::ssl;

Certificates::Certificates(std::filesystem::path chain, std::filesystem::path key)
    : chain_(std::move(chain)), key_(std::move(key)), current_(load()) {}

std::optional<std::string> Certificates::reload() {
    try {
        current_ = load();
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
    try {
        context->use_certificate_chain_file(chain_.string());
    } catch (const boost::system::system_error& error) {
        throw std::runtime_error("cannot read the certificate " + chain_.string() + ": " + error.code().message());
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
        throw std::runtime_error("cannot read the key " + key_.string() + ": " + error.code().message());
    }
    if (SSL_CTX_check_private_key(native) != 1) throw mismatch();
    return context;
}

}  // namespace velmora::server
