#include "protocol/receive_buffer.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace velmora::protocol {
namespace {

TEST(ReceiveBuffer, ReadsFieldsByWidth) {
    const struct {
        const char* arrived;
        int width;
        const char* fields;
    } cases[] = {
        {"ab|c|", 2, "ab,c"},   //
        {"ab|c|", 1, "a,b,c"},  // the excess spills
        {"a||b|", 1, "a,,b"},   //
        {"a|||b|", 1, "a,,b"},  // two empty fields read as one
        {"|a|", 1, ",a"},       //
        {"|", 1, ""},           //
        {"abc", kAnyWidth, "abc"},
    };
    for (const auto& [arrived, width, expected] : cases) {
        ReceiveBuffer buffer;
        buffer.append(arrived);
        QStringList fields;
        while (!buffer.svAnswer().isEmpty()) {
            ASSERT_EQ(buffer.GetParameters(), buffer.svAnswer().count(u'|')) << arrived;
            fields << buffer.ReceiveString(width);
        }
        EXPECT_EQ(fields.join(',').toStdString(), expected) << arrived;
    }
}

TEST(ReceiveBuffer, PutsBackMoreThanIsLeftOfWhatWasRead) {
    ReceiveBuffer buffer;
    buffer.append("$|s|2|");
    buffer.ReceiveString(1);
    buffer.append("ann");
    buffer.ReceiveString(1);
    buffer.putBack("$|s|");
    EXPECT_EQ(buffer.svAnswer(), u"$|s|2|ann");
    EXPECT_EQ(buffer.GetParameters(), 3);
    EXPECT_FALSE(buffer.readyToParse());
}

TEST(ReceiveBuffer, ReportsAReadPastTheEnd) {
    QString logged;
    ReceiveBuffer buffer([&](const QString& text) { logged = text; });
    EXPECT_TRUE(buffer.ReceiveString(12).isEmpty());
    EXPECT_EQ(logged, "Empty Bufer, Len=12");
}

}  // namespace
}  // namespace velmora::protocol
