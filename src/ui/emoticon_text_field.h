#pragma once

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "ui/picture_item.h"

namespace velmora {

/// The chat history: it keeps every line and shows three at a time, fewer when a tall script leaves no room for the
/// newest of them, with pictures in place of emoticon tokens.
/// Lines do not wrap, so the owner cuts them to fit. The font is the widget's.
class EmoticonTextField : public QWidget {
public:
    static constexpr int kVisibleLines = 3;
    static constexpr int kScrollBarWidth = 15;

    explicit EmoticonTextField(Assets& assets, QWidget* parent = nullptr);

    /// Adds one line and scrolls to it.
    void appendText(const QString& line);
    /// Replaces all lines.
    void setText(const QString& text);
    /// Replaces all lines, and shows them from that one on, as far as there are lines to show; else their end.
    void setLines(const QStringList& lines, std::optional<int> firstInView = {});

    /// Every line, the oldest first, as it was given.
    const QStringList& bufferHistoryArr() const { return history_; }
    /// The lines in view, with blanks where the pictures are.
    QString text() const { return view_->toPlainText(); }
    const std::vector<PictureWidget*>& emoticonsOnScene() const { return pictures_; }
    QScrollBar& scrollBar() const { return *scrollBar_; }

    void setSelectable(bool selectable);
    /// Makes the field's height follow the lines in view.
    void setAutoSize(bool on);

    /// The room that the lines in view ask for, a margin included.
    qreal textWidth() const;
    qreal textHeight() const;

    /// The pictures' asset paths, in the order of emoticons(); by default the standard set.
    const QStringList& emoticonData() const { return emo_; }
    void setEmoticonData(QStringList pictures);

    /// The pointer has entered or left the field.
    std::function<void(bool inside)> onRoll;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void scrollToEnd();
    void scrollTo(int first);
    void showLinesInView();
    void placePicture(int token, int index);

    Assets& assets_;
    QStringList history_;
    QStringList emo_;
    bool autoSize_ = false;
    QPlainTextEdit* view_;
    QScrollBar* scrollBar_;
    std::vector<PictureWidget*> pictures_;
};

}  // namespace velmora
