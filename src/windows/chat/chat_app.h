#pragma once

#include "ui/emoticon_text_field.h"
#include "windows/api/chat_bar.h"
#include "windows/chat/watcher_list.h"

namespace velmora {

/// The bar at the lower edge of the stage through which the user talks with the table. It starts hidden, and keeps
/// its history for the whole run.
class ChatApp final : public ChatBar {
public:
    static constexpr int kHeight = 83;

    ChatApp(const UiContext& ui, const ChatServices& services);
    ~ChatApp() override;

    /// Adds a line under the time of day, and brings the bar up.
    void AddMessage(const QString& line) override;
    void ShowChatBar(bool show) override;
    qreal coveredHeight() const override { return enable() ? kHeight : 0; }
    void toggle() override { proxy_->setVisible(!enable()); }

    /// Whether the bar is shown.
    bool enable() const { return proxy_->isVisible(); }

    /// The server lets the user write, or has muted him.
    void EnableChatForUser(bool allowed);

    void changeLanguage(const Language& language) { watchers_.changeLanguage(language); }

    WatcherList& watchers() { return watchers_; }
    const QStringList& history() const { return history_->bufferHistoryArr(); }
    QWidget& bar() const { return *proxy_->widget(); }

private:
    void addInput();
    void addPalette();
    void addButtonPicture(const QRect& place, const QString& path, std::function<void()> action);
    void refreshDimensions();

    void sendTyped();
    void OnStaticSend(const QString& line);
    QString getMessageByWidth(const QString& text) const;

    UiContext ui_;
    ChatServices services_;
    std::unique_ptr<QGraphicsProxyWidget> proxy_;
    EmoticonTextField* history_;
    QLineEdit* input_ = nullptr;
    WatcherList watchers_;
    Lifetime life_;
};

}  // namespace velmora
