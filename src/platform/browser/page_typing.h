#pragma once

#include <QString>
#include <QTimer>

#include <qpa/qplatforminputcontext.h>
#include <qpa/qplatforminputcontextplugin_p.h>

namespace velmora {

/// Typing into the program's fields in the page. A canvas brings up no phone's keyboard and hears no input method, so
/// while a field has the focus a text element of the page's own, under the canvas, holds the browser's focus instead.
/// What the browser types into that element, from a phone's keyboard, an input method or a paste, reaches the field as
/// an input method's text: a composition as it is being made, then once as committed text. The keys that the element
/// hears go on to the canvas, as they would have without it, and the element keeps none of the text.
class PageTyping final : public QPlatformInputContext {
public:
    /// The name by which Qt takes this input method in place of its own.
    static constexpr const char* kName = "velmora";

    PageTyping();
    ~PageTyping() override;

    bool isValid() const override { return true; }
    void setFocusObject(QObject* object) override;
    void update(Qt::InputMethodQueries queries) override;
    /// A press on a field: its keyboard comes up, also where the user had put it away.
    void showInputPanel() override;
    void hideInputPanel() override;
    bool isInputPanelVisible() const override { return shown_; }
    /// The field drops the composition.
    void reset() override;
    /// The field keeps the composition as it stands.
    void commit() override;

    /// What the element hears.
    void compose(const QString& text, int cursor);
    void commitText(const QString& text);

private:
    /// Follows the focus once the program has done with the event at hand: whether a field has it, which kind, where.
    void followSoon() { following_.start(); }
    void follow(bool raise = false);
    void send(QInputMethodEvent& event);

    QTimer following_;
    QString composition_;
    bool shown_ = false;
};

class PageTypingPlugin final : public QPlatformInputContextPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QPlatformInputContextFactoryInterface_iid FILE "page_typing.json")

public:
    QPlatformInputContext* create(const QString& key, const QStringList& parameters) override;
};

/// Has Qt take `PageTyping` as its input method. Before the application exists.
void usePageTyping();

}  // namespace velmora
