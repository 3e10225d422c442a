#include "protocol/message.h"

#include <gtest/gtest.h>

namespace velmora::protocol {
namespace {

TEST(Message, NoValueCanAddAField) {
    EXPECT_EQ(message("$w", Seat(2), QString("a|nn")), "$w2|ann");
    EXPECT_EQ(message("B|", "Ludo", orNone(""), true), "B|Ludo|-|1");
    EXPECT_EQ(message("$t1|", QStringList{"a|", "b"}), "$t1|a|b");
    EXPECT_EQ(message("$y"), "$y");
}

TEST(Message, PasswordsAreLeftOutOfLogs) {
    const std::pair<const char*, const char*> cases[] = {
        {"A|ann|secret|456|English|web1|2", "A|ann||456|English|web1|2"},
        {"IAnn|-|an@ex.org|ann|secret|web1|456|English|Wales|1", "IAnn|-|an@ex.org|ann||web1|456|English|Wales|1"},
        {"S|old|new|new", "S|||"},
        {"B|Ludo|secret|1", "B|Ludo||1"},
        {"Oann|secret", "Oann|"},
        {"P|ann|secret", "P|ann|"},
        {"*|I|secret", "*|I|"},
        {"*|B|ann", "*|B|ann"},
        {"KAnn : hi", "KAnn : hi"},
    };
    for (const auto& [sent, logged] : cases) EXPECT_EQ(redacted(sent).toStdString(), logged);
}

}  // namespace
}  // namespace velmora::protocol
