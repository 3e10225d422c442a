#pragma once

#include <QPlainTextEdit>
#include <memory>

#include "core/log.h"
#include "ui/ui_context.h"

namespace velmora {

/// The console of test builds, which shows every trace line from its creation on. It puts itself on the stage, in the
/// top right corner.
class DebugConsole {
public:
    explicit DebugConsole(const UiContext& ui, bool openAtStart = false, QSize size = {200, 300});

    /// In spite of the name, true while the console is shown. Lines are kept while it is hidden.
    bool close() const { return proxy_->isVisible(); }
    void setClose(bool shown);

    void traceOut(const QString& line);
    void clear();
    QString text() const { return area_->toPlainText(); }

private:
    void scrollToEnd();

    QPlainTextEdit* area_;
    std::unique_ptr<QGraphicsProxyWidget> proxy_;
    TraceListener listener_{[this](const QString& line, bool) { traceOut(line); }};
};

}  // namespace velmora
