#include "server/wire/certificates.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <system_error>

#include <openssl/conf.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include "server/wire/ticket_keys.h"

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

/// The reasons that OpenSSL left in its queue of errors, each after "; ", or nothing.
std::string queuedReasons() {
    std::string reasons;
    const char* data = nullptr;
    int flags = 0;
    while (const unsigned long error = ERR_get_error_all(nullptr, nullptr, nullptr, &data, &flags)) {
        const char* reason = ERR_reason_error_string(error);
        reasons += std::string("; ") + (reason ? reason : "unknown error");
        if ((flags & ERR_TXT_STRING) != 0 && data && *data) reasons += std::string(" (") + data + ")";
    }
    return reasons;
}

struct ConfigurationFree {
    void operator()(CONF* configuration) const { NCONF_free(configuration); }
};
struct TextFree {
    void operator()(char* text) const { OPENSSL_free(text); }
};
struct CommandsFree {
    void operator()(SSL_CONF_CTX* commands) const { SSL_CONF_CTX_free(commands); }
};

/// Applies the operator's section of the system's OpenSSL configuration to `context`, as OpenSSL applies a section
/// that a program names, but from the file as it is now: OpenSSL reads its configuration once, when it starts, so a
/// section that was changed since would not be seen on a reload. Throws std::runtime_error, naming the setting, if
/// one cannot be applied. Without such a section nothing changes, which is the usual case; but where settings of one
/// were applied before (`had`), a file that now names none, or whose section holds none, as one that was emptied or
/// is being written does, is taken for one that cannot be read, and throws as well. Tells whether it applied any.
bool applySection(SSL_CTX* context, bool had) {
    const std::unique_ptr<char, TextFree> named(CONF_get1_default_config_file());
    if (!named) return false;
    const std::string file = named.get();
    const auto fault = [](const std::string& why) {
        return std::runtime_error(std::string("the OpenSSL configuration's section ") + kOpenSslSection +
                                  " cannot be applied: " + why);
    };
    const auto none = [&] {
        if (had) throw fault(file + " no longer has it");
        return false;
    };
    // A machine without the system's configuration file has no section either; but a file that the operator named
    // in OPENSSL_CONF may hold one, and one that is not there, or moved away, cannot be read like any other.
    std::error_code notThere;
    const char* chosen = std::getenv("OPENSSL_CONF");
    if (!chosen || !*chosen) {
        if (!std::filesystem::is_regular_file(file, notThere)) return none();
    } else if (std::filesystem::is_directory(file, notThere)) {
        throw fault("cannot read " + file + ": it is a folder");
    }

    ERR_clear_error();
    const std::unique_ptr<CONF, ConfigurationFree> configuration(NCONF_new(nullptr));
    long line = 0;
    if (!configuration || NCONF_load(configuration.get(), file.c_str(), &line) != 1) {
        // A file that cannot be opened is the system's error, for which OpenSSL has no words of its own.
        if (const unsigned long error = ERR_peek_error(); ERR_GET_LIB(error) == ERR_LIB_SYS) {
            ERR_clear_error();
            throw fault("cannot read " + file + ": " + std::generic_category().message(ERR_GET_REASON(error)));
        }
        throw fault("cannot read " + file + " (line " + std::to_string(line) + ")" + queuedReasons());
    }
    // The path from the file's start to the section: openssl_conf names the section of modules, whose ssl_conf names
    // the section of names, whose velmora_server names the section of settings. A name that is not there leaves an
    // error in the queue and no section.
    const auto value = [&](const char* section, const char* name) -> const char* {
        const char* found = NCONF_get_string(configuration.get(), section, name);
        ERR_clear_error();
        return found;
    };
    const char* modules = value(nullptr, "openssl_conf");
    const char* names = modules ? value(modules, "ssl_conf") : nullptr;
    const char* ours = names ? value(names, kOpenSslSection) : nullptr;
    if (!ours) return none();
    STACK_OF(CONF_VALUE)* settings = NCONF_get_section(configuration.get(), ours);
    if (!settings) throw fault("the section " + std::string(ours) + " is not in " + file);
    if (sk_CONF_VALUE_num(settings) == 0) {
        if (had) throw fault("the section " + std::string(ours) + " in " + file + " no longer has settings");
        return false;
    }

    const std::unique_ptr<SSL_CONF_CTX, CommandsFree> commands(SSL_CONF_CTX_new());
    if (!commands) throw std::bad_alloc();
    SSL_CONF_CTX_set_flags(commands.get(), SSL_CONF_FLAG_FILE | SSL_CONF_FLAG_SERVER | SSL_CONF_FLAG_CERTIFICATE |
                                               SSL_CONF_FLAG_REQUIRE_PRIVATE);
    SSL_CONF_CTX_set_ssl_ctx(commands.get(), context);
    for (int i = 0; i < sk_CONF_VALUE_num(settings); ++i) {
        const CONF_VALUE* setting = sk_CONF_VALUE_value(settings, i);
        // As OpenSSL reads them: what comes before a dot only tells apart two settings of the same name.
        const char* dot = std::strchr(setting->name, '.');
        const char* name = dot ? dot + 1 : setting->name;
        const int taken = SSL_CONF_cmd(commands.get(), name, setting->value);
        if (taken == -2) throw fault("OpenSSL has no setting " + std::string(name) + queuedReasons());
        if (taken <= 0) {
            throw fault("OpenSSL does not take the setting " + std::string(name) + " = " + setting->value +
                        queuedReasons());
        }
    }
    if (SSL_CONF_CTX_finish(commands.get()) != 1) throw fault("OpenSSL cannot finish its settings" + queuedReasons());
    return true;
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

Certificates::Validity Certificates::validity() const {
    const X509* certificate = SSL_CTX_get0_certificate(current()->native_handle());
    Validity validity;
    const std::unique_ptr<BIO, decltype(&BIO_free)> text(BIO_new(BIO_s_mem()), &BIO_free);
    if (text && X509_NAME_print_ex(text.get(), X509_get_subject_name(certificate), 0, XN_FLAG_RFC2253) >= 0) {
        char* data = nullptr;
        const long size = BIO_get_mem_data(text.get(), &data);
        validity.subject.assign(data, static_cast<std::size_t>(size));
    }
    const auto when = [](const ASN1_TIME* time) {
        std::tm parts{};
        if (!time || ASN1_TIME_to_tm(time, &parts) != 1) return std::chrono::system_clock::time_point{};
        return std::chrono::system_clock::from_time_t(timegm(&parts));
    };
    validity.notBefore = when(X509_get0_notBefore(certificate));
    validity.notAfter = when(X509_get0_notAfter(certificate));
    return validity;
}

std::shared_ptr<Certificates::Context> Certificates::load() {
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
    const bool applied = applySection(native, sectionApplied_);
    // OpenSSL would only find no PEM in it.
    const auto isFolder = [](const std::filesystem::path& path) {
        std::error_code notThere;
        return std::filesystem::is_directory(path, notThere);
    };
    if (isFolder(chain_))
        throw std::runtime_error("cannot read the certificate " + chain_.string() + ": it is a folder");
    if (isFolder(key_)) throw std::runtime_error("cannot read the key " + key_.string() + ": it is a folder");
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
    sectionApplied_ = applied;
    return context;
}

}  // namespace velmora::server
