#pragma once

#include <QTimer>

#include <boost/asio/io_context.hpp>

namespace velmora::test {

/// Runs the server's loop from Qt's, for a test whose clients are Qt's own sockets.
class LoopPump {
public:
    explicit LoopPump(boost::asio::io_context& loop) {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.callOnTimeout([&loop] {
            loop.restart();
            loop.poll();
        });
        timer_.start(1);
    }

private:
    QTimer timer_;
};

}  // namespace velmora::test
