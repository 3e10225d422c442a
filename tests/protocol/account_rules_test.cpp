#include "protocol/account_rules.h"

#include <gtest/gtest.h>

namespace velmora::protocol {
namespace {

TEST(AccountRules, EmailAddresses) {
    for (const char* good : {"ab@cd.org", "A.b-c@mail.co.uk"}) EXPECT_TRUE(CheckEmail(good)) << good;
    for (const char* bad : {"a@cd.org", "1b@cd.org", "ab@cd.info", "ab@c@d.org", "a..b@cd.org", "ab@.cd.org",
                            "ab.@cd.org", "ab@c.org", "ab@cd.org\n", "аб@cd.org"}) {
        EXPECT_FALSE(CheckEmail(bad)) << bad;
    }
}

TEST(AccountRules, AFormGivesItsFirstFault) {
    const struct {
        const char *email, *user, *password, *retyped, *fault;
    } cases[] = {
        {"", "", "", "", "Please enter a Email"},
        {"x", "", "", "", "Please enter a valid Email"},
        {"ab@cd.org", "", "", "", "Please enter a Username"},
        {"ab@cd.org", "a b", "", "", "Please enter a Password"},
        {"ab@cd.org", "a b", "x", "y", "The second password that you provided is different from the first one"},
        {"ab@cd.org", "a b", "p w", "p w", "Unacceptable characters in the username"},
        {"ab@cd.org", "ab", "p w", "p w", "Unacceptable characters in the password"},
        {"ab@cd.org", "ab", "p", "p", "The password must be greater than 2 chars"},
        {"ab@cd.org", "ab", "pw1", "pw1", "The username must be greater than 2 chars"},
        {"ab@cd.org", "myTAble", "pw1", "pw1", "This User name is not free"},
        {"ab@cd.org", "ann", "pw1", "pw1", ""},
    };
    for (const auto& [email, user, password, retyped, fault] : cases) {
        RegistrationForm form{"A|n*n", "*", email, user, password, retyped};
        EXPECT_EQ(CheckForm(form).toStdString(), fault);
        EXPECT_EQ(form.firstName + " " + form.lastName, "Ann -");
    }
}

}  // namespace
}  // namespace velmora::protocol
