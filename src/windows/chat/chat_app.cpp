#include "windows/chat/chat_app.h"

#include <QGuiApplication>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/text.h"
#include "protocol/message.h"
#include "ui/emoticons.h"
#include "ui/text_format.h"
#include "ui/windows.h"

namespace velmora {
namespace {

constexpr int kDesignWidth = 1015;
constexpr int kLongestLine = 100;
constexpr int kLineWidth = 515;
constexpr int kMostPieces = 3;

constexpr QRect kPalette(551, 5, 132, 74);
constexpr int kPaletteColumns = 8;
constexpr int kPaletteRows = 4;
constexpr QPoint kWatchers(kPalette.right() + 7, 5);
/// From the bar's left edge to the right of its last icon, with the margin that the history has at the left.
constexpr int kControlsWidth = kWatchers.x() + WatcherList::kWidth + 5;

class Background final : public QWidget {
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), colors::kBody);
        painter.fillRect(0, 0, width(), 2, colors::kAccent);

        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(colors::kOutline);
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(QRectF(kPalette).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    }

    // No press falls through to the table.
    void mousePressEvent(QMouseEvent*) override {}
};

}  // namespace

ChatApp::ChatApp(const UiContext& ui, const ChatServices& services) : ui_(ui), services_(services) {}

// An icon under the pointer must hear that it is left while its owner is still whole.
ChatApp::~ChatApp() {
    if (parts_) parts_->proxy->hide();
}

ChatApp::Parts& ChatApp::built() {
    if (!parts_) build();
    return *parts_;
}

void ChatApp::build() {
    QStringList emoticonPictures;
    for (int token = 0; token < emoticons().size(); ++token) emoticonPictures << emoticonPicture(token);
    ui_.assets.preload(emoticonPictures);
    auto proxy = ui_.stage.embed(std::make_unique<Background>(), Layer::Chat);
    QWidget* bar = proxy->widget();
    auto* history = new EmoticonTextField(ui_.assets, bar);
    parts_.reset(new Parts{
        .proxy = std::move(proxy),
        .history = history,
        .watchers = WatcherList(bar, kWatchers, ui_, services_, [this](const QString& line) { OnStaticSend(line); })});
    parts_->proxy->hide();
    history->setGeometry(5, 5, 540, 50);
    history->setSelectable(true);
    history->show();  // Qt does not show a widget that has joined the bar on the stage.
    addInput();
    addPalette();

    refreshInput();
    refreshDimensions();
    ui_.stage.onResized(life_, [this] { refreshDimensions(); });
    QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, history, [this] { cutAgain(); });
}

void ChatApp::changeLanguage(const Language& language) {
    if (parts_) parts_->watchers.changeLanguage(language);
}

void ChatApp::ClearWatchers() {
    if (parts_) parts_->watchers.ClearWatchers();
}

void ChatApp::addInput() {
    const auto sendIfFull = [this](const QString& typed) {
        if (typed.size() >= kLongestLine) sendTyped();
    };
    parts_->input =
        addTextInput(&bar(), {5, 59, 500, 20},
                     {.maxChars = kLongestLine, .onEdited = sendIfFull, .onEnter = [this] { sendTyped(); }});
    parts_->inputsButtons.push_back(addButtonPicture({509, 59, 36, 20}, "files/RES/send.jpg", [this] { sendTyped(); }));
}

void ChatApp::addPalette() {
    for (int token = 0; token < kPaletteRows * kPaletteColumns; ++token) {
        const QPoint cell(2 + 16 * (token % kPaletteColumns), 3 + 17 * (token / kPaletteColumns));
        QWidget* button =
            addButtonPicture({kPalette.topLeft() + cell, QSize(16, 16)}, emoticonPicture(token), [this, token] {
                const QString& emoticon = emoticons()[token];
                QLineEdit& input = *parts_->input;
                const auto room = kLongestLine - input.text().size() + input.selectionLength();
                if (!input.isEnabled() || emoticon.size() > room) return;
                // Only typing sends a line that has become full.
                const QSignalBlocker quiet(input);
                input.insert(emoticon);
            });
        parts_->inputsButtons.push_back(button);
    }
}

// The keyboard goes back to the input, so that the user can type on.
QWidget* ChatApp::addButtonPicture(const QRect& place, const QString& path, std::function<void()> action) {
    PictureWidget* picture = addPicture(&bar(), place, ui_.assets, path, [this, action = std::move(action)] {
        parts_->input->setFocus();
        action();
    });
    onHover(picture,
            [&cursor = services_.cursor, picture](bool inside) { cursor.showHand(inside && picture->isEnabled()); });
    return picture;
}

// The controls keep their design size. A phone's stage may be narrower than they are, and then the whole bar shrinks
// until its last icon is on the stage; its background never runs past the stage's edge. It stands on whole pixels, as
// the widget under it does.
void ChatApp::refreshDimensions() {
    const qreal stageWidth = ui_.stage.getStageWidth();
    const qreal scale = std::min(1.0, stageWidth / kControlsWidth);
    const int width =
        qRound(std::min(std::max<qreal>(kDesignWidth * ui_.stage.screencoef(), kControlsWidth), stageWidth / scale));
    bar().setFixedSize(width, kHeight);
    parts_->proxy->setScale(scale);
    parts_->proxy->setPos(0, std::floor(ui_.stage.getStageHeight() - kHeight * scale));
}

// On a phone the bar would cover the user's cards, so there it comes only when he asks for it.
void ChatApp::ShowChatBar(bool show) {
    if (!show && !parts_) return;
    if (!show || !ui_.stage.isAndroid()) built().proxy->setVisible(show);
    if (parts_) refreshInput();
}

// In the lobby the bar shows what was said at the tables before, and takes nothing.
void ChatApp::toggle() {
    built().proxy->setVisible(!enable());
    refreshInput();
}

void ChatApp::EnableChatForUser(bool allowed) {
    enable_chat_ = allowed;
    if (parts_) refreshInput();
}

// A line hidden with its bar takes nothing: the stage hands an input method's text on to the field that had the focus
// last, so a phone's keyboard would go on typing into it unseen. A line that opens, as its bar comes, takes the
// keyboard, so that the user types at once; on a phone its keyboard comes up with it.
void ChatApp::refreshInput() {
    QLineEdit& input = *parts_->input;
    const bool open = enable_chat_ && services_.atOnlineTable() && parts_->proxy->isVisible();
    const bool opens = open && !input.isEnabled();
    input.setEnabled(open);
    for (QWidget* button : parts_->inputsButtons) button->setEnabled(open);
    if (opens) ui_.windows.typeInto(input);
}

void ChatApp::AddMessage(const QString& line) {
    ShowChatBar(true);
    if (line.isEmpty()) return;

    Parts& parts = built();
    parts.lines << text::stamped(ui_.clock.localTime().time(), line);
    const QStringList pieces = cut(parts.lines.back());
    parts.pieces.push_back(static_cast<int>(pieces.size()));
    for (const QString& piece : pieces) parts.history->appendText(piece);
}

// At most three pieces, each the longest beginning of the rest that fits a line of the history; the rest is dropped.
QStringList ChatApp::cut(QString line) const {
    QStringList pieces;
    while (pieces.size() < kMostPieces && !line.isEmpty()) {
        pieces << getMessageByWidth(line);
        line.remove(0, pieces.back().size());
    }
    return pieces;
}

// A typeface that has come since, such as a web page's fallback for Chinese, draws a line wider or narrower than the
// one that it was cut for, and a line cut for the wrong width would run past the history's edge or end too soon: every
// line is cut again. The history keeps to its end if it showed it, else to the line that began its view.
void ChatApp::cutAgain() {
    EmoticonTextField& history = *parts_->history;
    const QScrollBar& scroll = history.scrollBar();
    const bool atEnd = scroll.value() >= scroll.maximum();
    qsizetype firstInView = 0;
    for (qsizetype line = 0, shown = 0; line < parts_->lines.size(); ++line) {
        shown += parts_->pieces[line];
        if (shown > scroll.value()) {
            firstInView = line;
            break;
        }
    }
    QStringList pieces;
    int firstPiece = 0;
    for (qsizetype line = 0; line < parts_->lines.size(); ++line) {
        if (line == firstInView) firstPiece = static_cast<int>(pieces.size());
        const QStringList cutLine = cut(parts_->lines[line]);
        parts_->pieces[line] = static_cast<int>(cutLine.size());
        pieces << cutLine;
    }
    history.setLines(pieces, atEnd ? std::optional<int>() : firstPiece);
}

// The longest beginning of the text that fits a line of the history. It ends between two characters as the reader sees
// them: a Thai vowel or a mark cut from its letter, or half a flag, would begin the next line as another character.
QString ChatApp::getMessageByWidth(const QString& text) const {
    const QList<qsizetype> ends = text::characterEnds(text);
    const QFont font = parts_->history->font();  // AddMessage has made it
    const auto fits = [&](qsizetype end) { return textWidth(font, text.first(end)) < kLineWidth; };
    const auto after = std::ranges::partition_point(ends, fits);
    return text.first(after == ends.begin() ? 0 : *std::prev(after));
}

void ChatApp::sendTyped() {
    if (built().input->isEnabled()) OnStaticSend(built().input->text());
}

// The server does not echo a line to its sender.
void ChatApp::OnStaticSend(const QString& line) {
    if (line.isEmpty() || !services_.atOnlineTable()) return;
    if (!text::CheckSymbols(line)) return ui_.windows.MessageBox("Unacceptable characters");

    const QString signedLine = services_.session.usersUsername() + kChatSeparator + line;
    AddMessage(signedLine);
    services_.server.SendGame(protocol::message("K", signedLine));
    built().input->clear();
}

}  // namespace velmora
