/*
 * Checks a first-in, first-out queue of message codes with a fixed capacity, where reading removes
 * a code, GetMessage just looks, and a look outside the stored codes gives nullopt.
 */
#include "games/table/message_queue.h"

#include <gtest/gtest.h>

#include "support/printers.h"

namespace velmora {
namespace {

TEST(MessageQueue, KeepsAHundredMovesInTheOrderOfArrivalAndDropsTheRest) {
    MessageQueue queue;
    EXPECT_EQ(queue.ReadMessage(), std::nullopt);
    // Writes 1 to 101: code 100 lands at index 99, and 101 finds the queue full and is dropped.
    for (int code = 1; code <= MessageQueue::kCapacity + 1; ++code) queue.WriteMessage(code);
    EXPECT_EQ(queue.size(), MessageQueue::kCapacity);
    EXPECT_EQ(queue.GetMessage(99), 100);
    EXPECT_EQ(queue.GetMessage(100), std::nullopt);
    EXPECT_EQ(queue.GetMessage(-1), std::nullopt);

    for (int code = 1; code <= MessageQueue::kCapacity; ++code) ASSERT_EQ(queue.ReadMessage(), code);
    EXPECT_FALSE(queue.CheckMessage());
    EXPECT_EQ(queue.ReadMessage(), std::nullopt);
}

TEST(MessageQueue, ALogLineRunsTheCodesTogether) {
    MessageQueue queue;
    EXPECT_EQ(queue.GetAllMessages(), "");
    queue.WriteMessage(3);
    queue.WriteMessage(7);
    // There is no separator, so 3 and 7 read as 37.
    EXPECT_EQ(queue.GetAllMessages(), "37");
    EXPECT_EQ(queue.GetMessage(), 3);  // Looking leaves it in place.
    queue.ClearMessages();
    EXPECT_FALSE(queue.CheckMessage());
    EXPECT_EQ(queue.GetAllMessages(), "");
}

}  // namespace
}  // namespace velmora
