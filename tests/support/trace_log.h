#pragma once

#include <QStringList>

#include "core/log.h"

namespace velmora::test {

/// Keeps what is traced while it lives.
struct TraceLog {
    QStringList lines;
    QStringList errors;
    TraceListener listener{[this](const QString& line, bool isError) {
        lines << line;
        if (isError) errors << line;
    }};
};

}  // namespace velmora::test
