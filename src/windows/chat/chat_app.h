#pragma once

#include "ui/emoticon_text_field.h"
#include "windows/api/chat_bar.h"
#include "windows/chat/watcher_list.h"

namespace velmora {

/// The bar at the lower edge of the stage through which the user talks with the table. It starts hidden, and keeps
/// its history for the whole run. Its controls are made when something first asks for them.
class ChatApp final : public ChatBar {
public:
    static constexpr int kHeight = 83;

    ChatApp(const UiContext& ui, const ChatServices& services);
    ~ChatApp() override;

    /// Adds a line under the time of day, and brings the bar up.
    void AddMessage(const QString& line) override;
    void ShowChatBar(bool show) override;
    qreal coveredHeight() const override { return geometry().height(); }
    bool watched() const override { return parts_ && !parts_->watchers.names().isEmpty(); }
    void toggle() override;

    /// Whether the bar is shown.
    bool enable() const { return parts_ && parts_->proxy->isVisible(); }
    /// Where it lies, in stage pixels; empty while it is hidden.
    QRectF geometry() const { return enable() ? parts_->proxy->sceneBoundingRect() : QRectF(); }

    /// The server lets the user write, or has muted him. Either way he writes only at an online table.
    void EnableChatForUser(bool allowed);

    void changeLanguage(const Language& language);

    WatcherList& watchers() { return built().watchers; }
    /// Without making the bar, which has no watchers before it is made.
    void ClearWatchers();
    const QStringList& history() { return built().history->bufferHistoryArr(); }
    QWidget& bar() { return *built().proxy->widget(); }

private:
    struct Parts {
        std::unique_ptr<QGraphicsProxyWidget> proxy;
        EmoticonTextField* history;
        /// Each line as it was added, under its time, and how many of the history's lines it was cut into.
        QStringList lines;
        std::vector<int> pieces;
        QLineEdit* input = nullptr;
        /// The send button and the palette, which serve the input alone.
        std::vector<QWidget*> inputsButtons;
        WatcherList watchers;
    };

    /// Makes the controls, which takes longer than showing the first frame, the first time that they are wanted.
    Parts& built();
    void build();

    void addInput();
    void addPalette();
    QWidget* addButtonPicture(const QRect& place, const QString& path, std::function<void()> action);
    void refreshDimensions();
    /// The input, and the buttons that write into it, take a line only where someone can hear it.
    void refreshInput();

    void sendTyped();
    void OnStaticSend(const QString& line);
    QStringList cut(QString line) const;
    void cutAgain();
    QString getMessageByWidth(const QString& text) const;

    UiContext ui_;
    ChatServices services_;
    std::unique_ptr<Parts> parts_;
    bool enable_chat_ = true;  ///< The server's word on whether the user may write.
    Lifetime life_;
};

}  // namespace velmora
