#include "protocol/message_handlers.h"

#include <gtest/gtest.h>

#include "protocol/letters.h"

namespace velmora::protocol {
namespace {

using Family = MessageHandlers::Family;

/// Parses as the client does, handing each game letter to `receiveGame`.
void parse(ReceiveBuffer& buffer, const std::function<Received(const QString&)>& receiveGame) {
    while (buffer.readyToParse()) {
        ASSERT_EQ(buffer.ReceiveString(1), "$");
        const auto letter = receiveSubLetter(Family::Game, buffer);
        if (!letter || receiveGame(*letter) == Received::Incomplete) return;
    }
}

class MessageHandlersTest : public testing::Test {
protected:
    MessageHandlersTest() {
        handlers.on('s', otherSeatField(4), nameField,
                    [this](Seat seat, const QString& name) { seen << name + "@" + QString::number(seat.number()); });
        handlers.on('l', flagField, [this](bool host) { seen << (host ? "host" : "guest"); });
        handlers.on('t', [this] { seen << "closed"; });
        handlers.on('d', numberField(2, 0, 8), [this](int bid) { seen << QString::number(bid); })
            .otherwise([this](const QStringList& sent) { seen << "bad " + sent[0]; });
        handlers.ignore("mn");
    }

    void arrive(const QString& text) {
        buffer.append(text);
        parse(buffer, [this](const QString& letter) { return handlers.receive(letter, buffer); });
    }

    MessageHandlers handlers{Family::Game};
    ReceiveBuffer buffer;
    QStringList seen;
};

TEST_F(MessageHandlersTest, AStreamCutAnywhereIsHandledAsIfWhole) {
    const QString stream = "$|s|3|ann|$|n|$|l|1|$|t|$|d|8|";
    for (int cut = 0; cut <= stream.size(); ++cut) {
        seen.clear();
        arrive(stream.first(cut));
        arrive(stream.sliced(cut));
        EXPECT_EQ(seen.join(',').toStdString(), "ann@3,host,closed,8") << cut;
    }
}

TEST_F(MessageHandlersTest, AMessageOutOfRangeIsConsumedWithoutItsHandler) {
    arrive("$|s|1|Ivan|$|s|5|Ivan|$|l|2|$|d|9|$|d|x|$|d|+1|$|t|");
    EXPECT_EQ(seen.join(',').toStdString(), "bad 9,bad x,bad +1,closed");
    EXPECT_EQ(handlers.receive("z", buffer), Received::Unknown);
    EXPECT_EQ(handlers.receive("", buffer), Received::Unknown);
}

TEST(SkipGameMessage, DropsEachMessageWholeByItsGamesTable) {
    ReceiveBuffer buffer;
    for (const char* piece : {"$|p|Ivan|", "2|$|j|$|v|", "I?long?state?|"}) {
        buffer.append(piece);
        parse(buffer, [&](const QString& letter) { return skipGameMessage(beloteLetters(), letter, buffer); });
    }
    EXPECT_TRUE(buffer.svAnswer().isEmpty());
}

}  // namespace
}  // namespace velmora::protocol
