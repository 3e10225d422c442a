#include "server/log/refusals.h"

#include <gmock/gmock.h>

#include "support/manual_clock.h"

namespace velmora::test {
namespace {

using server::Refusals;
using testing::ElementsAre;
using testing::IsEmpty;
using Kind = Refusals::Kind;

class RefusalsTest : public testing::Test {
protected:
    /// What was logged since the last look.
    QStringList said() { return std::exchange(lines, {}); }

    ManualClock clock;
    QStringList lines;
    Refusals refusals{clock, [this](const QString& line) { lines << line; }};
};

TEST_F(RefusalsTest, TheFirstOfAKindIsLoggedAndItsRepeatsFromTheAddressAreCountedUntilTheyStop) {
    refusals.refuse("10.0.0.1", Kind::LogIn, "failed to log in as ann: wrong password");
    for (int i = 0; i < 56; ++i) refusals.refuse("10.0.0.1", Kind::LogIn, "failed to log in as bob: no such user");
    refusals.refuse("10.0.0.1", Kind::Registration, "failed to register as ann: the name is taken");
    refusals.refuse("10.0.0.2", Kind::LogIn, "failed to log in as ann: wrong password");
    EXPECT_THAT(said(), ElementsAre("10.0.0.1 failed to log in as ann: wrong password",
                                    "10.0.0.1 failed to register as ann: the name is taken",
                                    "10.0.0.2 failed to log in as ann: wrong password"))
        << "each address and kind apart";

    clock.advance(Refusals::kPeriod - 1ms);
    EXPECT_THAT(said(), IsEmpty());
    clock.advance(1ms);
    EXPECT_THAT(said(), ElementsAre("10.0.0.1 failed to log in 56 more times in 5 s"));

    refusals.refuse("10.0.0.1", Kind::LogIn, "failed to log in as ann: wrong password");
    clock.advance(Refusals::kPeriod);
    EXPECT_THAT(said(), ElementsAre("10.0.0.1 failed to log in 1 more time in 5 s")) << "still within a summed period";

    clock.advance(Refusals::kPeriod);
    EXPECT_THAT(said(), IsEmpty()) << "a quiet period ends the sum";
    refusals.refuse("10.0.0.1", Kind::LogIn, "failed to log in as ann: wrong password");
    EXPECT_THAT(said(), ElementsAre("10.0.0.1 failed to log in as ann: wrong password"));
}

TEST_F(RefusalsTest, AtTheStopTheCountsThatWaitAreLoggedForTheTimeTheyTook) {
    refusals.refuse("10.0.0.1", Kind::LogIn, "failed to log in as ann: wrong password");
    refusals.refuse("10.0.0.2", Kind::LogIn, "failed to log in as ann: wrong password");
    clock.advance(2s);
    refusals.refuse("10.0.0.1", Kind::LogIn, "failed to log in as ann: wrong password");
    said();
    refusals.sumUp();
    EXPECT_THAT(said(), ElementsAre("10.0.0.1 failed to log in 1 more time in 2 s"));
    clock.advance(Refusals::kPeriod);
    EXPECT_THAT(said(), IsEmpty());
    refusals.refuse("10.0.0.1", Kind::LogIn, "failed to log in as ann: wrong password");
    EXPECT_THAT(said(), ElementsAre("10.0.0.1 failed to log in as ann: wrong password"));
}

TEST_F(RefusalsTest, EachKindsSumSaysWhatItsRefusalsDid) {
    const std::pair<Kind, const char*> kinds[] = {
        {Kind::LogIn, "failed to log in"},
        {Kind::LogInTurnedAway, "was turned away at the login"},
        {Kind::Registration, "failed to register"},
        {Kind::Crowd, "was one connection too many"},
        {Kind::SentAway, "was sent away"},
        {Kind::GameTls, "failed to open TLS on the game port"},
        {Kind::WebTls, "failed to open TLS on the web port"},
        {Kind::WebRequest, "sent a malformed request to the web port"},
        {Kind::Proxy, "was refused as a proxy"},
        {Kind::Says, "said"},
    };
    for (const auto& [kind, deed] : kinds) {
        refusals.refuse("::1", kind, "first");
        refusals.refuse("::1", kind, "second");
        refusals.refuse("::1", kind, "third");
        clock.advance(Refusals::kPeriod);
        EXPECT_THAT(said(), ElementsAre("::1 first", QString("::1 %1 2 more times in 5 s").arg(deed)));
        clock.advance(Refusals::kPeriod);
    }
}

}  // namespace
}  // namespace velmora::test
