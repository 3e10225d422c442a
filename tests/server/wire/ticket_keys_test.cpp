/*
 * Calls the server's ticket-key callback directly, without a TLS connection, and moves time by
 * hand to see which key names it seals with and which it still opens.
 */
#include "server/wire/ticket_keys.h"

#include <array>
#include <chrono>

#include <gmock/gmock.h>
#include <openssl/evp.h>

#include "core/clock.h"

namespace velmora::test {
namespace {

// A ticket's key seals for an hour and opens for an hour more; then its tickets open no session.
TEST(TicketKeys, AKeySealsForAnHourOpensForTwoAndIsThenGone) {
    auto now = std::chrono::steady_clock::time_point();
    // Reads `now` by reference, so each step added to it below ages the keys without any waiting.
    server::TicketKeys keys([&] { return now; });
    EVP_MAC* hmac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
    // Sealing writes the key's name into `name`; opening looks up the name found there.
    const auto use = [&](std::array<unsigned char, 16>& name, int encrypting) {
        EVP_CIPHER_CTX* cipher = EVP_CIPHER_CTX_new();
        EVP_MAC_CTX* mac = EVP_MAC_CTX_new(hmac);
        std::array<unsigned char, EVP_MAX_IV_LENGTH> iv{};
        const int result = keys.seal(name.data(), iv.data(), cipher, mac, encrypting);
        EVP_MAC_CTX_free(mac);
        EVP_CIPHER_CTX_free(cipher);
        return result;
    };
    std::array<unsigned char, 16> first{}, second{}, unknown{};
    ASSERT_EQ(use(first, 1), 1);
    now += 59min;
    EXPECT_EQ(use(second, 1), 1);
    EXPECT_EQ(second, first) << "a new key within the hour";
    EXPECT_EQ(use(first, 0), 1);
    now += 2min;
    EXPECT_EQ(use(first, 0), 2) << "the key before opens, and the client is given a new ticket";
    EXPECT_EQ(use(second, 1), 1);
    EXPECT_NE(second, first);
    // Minute 121: the first key, made at 0, is past two hours, while the second, made at 61, is
    // exactly an hour old and opens with a renewal.
    now += 1h;
    EXPECT_EQ(use(first, 0), 0) << "a key over two hours old";
    EXPECT_EQ(use(second, 0), 2);
    EXPECT_EQ(use(unknown, 0), 0);
    EVP_MAC_free(hmac);
}

}  // namespace
}  // namespace velmora::test
