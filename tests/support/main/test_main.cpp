/*
 * Runs all the tests under one QApplication that needs no screen.
 */
#include <QApplication>

#include <gmock/gmock.h>

#include "support/pooled_threads.h"

int main(int argc, char** argv) {
    // Has to come before the application, which chooses its platform plugin as it is built.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleMock(&argc, argv);
    const velmora::test::PooledThreadsGuard pooledThreads;
    const QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
