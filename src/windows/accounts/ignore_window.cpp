#include "windows/accounts/ignore_window.h"

#include "core/text.h"
#include "ui/windows.h"

namespace velmora {
namespace {

constexpr int kLongestName = 50;

}  // namespace

IgnoreWindow::IgnoreWindow(const UiContext& ui, const Language& language, PlayerLists& lists, PlayerList which)
    : WindowBasic(ui, language,
                  {.title = language->GetLanguageText(which == PlayerList::Ignore ? "Ignore Players" : "Friends list"),
                   .size = {175, 340}}),
      lists_(lists),
      which_(which),
      names_(lists.names(which)) {
    // A long title widens the window.
    const int width = size().width() - 20;
    const int half = (width - 5) / 2;

    list_ = addList(content(), {10, 30, width, 205}, names_, [this](int row) { rowPressed(row); });
    name_ = addTextInput(content(), {10, 241, width, 25},
                         {.maxChars = kLongestName,
                          .onEdited = [this](const QString& name) { add_->setEnabled(!name.isEmpty()); },
                          .onEnter = [this] { addBtnDown(); }});

    add_ = addButton(content(), {10, 272, half, 27}, text("Add"), [this] { addBtnDown(); });
    delete_ = addButton(content(), {15 + half, 272, half, 27}, text("Delete"), [this] { deleteBtnDown(); });
    save_ = addButton(content(), {10, 304, half, 27}, text("Save"), [this] { saveBtnDown(); });
    addButton(content(), {15 + half, 304, half, 27}, text("Exit"), [this] { killWindow(); });
    for (PushButton* button : {add_, delete_, save_}) button->setEnabled(false);
}

void IgnoreWindow::rowPressed(int row) {
    const bool sameRow = std::exchange(pressedRow_, row) == row;
    delete_->setEnabled(true);
    if (presses_.isDouble(ui().clock.now()) && sameRow) deleteBtnDown();
}

void IgnoreWindow::addBtnDown() {
    const QString name = name_->text();
    if (name.isEmpty()) return;
    if (!text::CheckUsernameAndPassword(name))
        return ui().windows.MessageBox("Unacceptable characters in the username");

    if (!names_.contains(name, Qt::CaseInsensitive)) {
        names_ << name;
        list_->addItem(name);
        save_->setEnabled(true);
    }
    name_->clear();
    add_->setEnabled(false);
}

void IgnoreWindow::deleteBtnDown() {
    if (list_->selectedItems().isEmpty()) return;
    const int row = list_->currentRow();
    names_.removeAt(row);
    delete list_->takeItem(row);
    list_->clearSelection();
    pressedRow_.reset();
    save_->setEnabled(true);
    delete_->setEnabled(false);
}

void IgnoreWindow::saveBtnDown() {
    lists_.store(which_, names_);
    killWindow();
}

}  // namespace velmora
