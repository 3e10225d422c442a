#pragma once

#include "core/profile_store.h"
#include "ui/controls.h"

namespace velmora {

/// The line under the lobby's buttons: the table password, and whether a new table admits watchers.
class TableOptions {
public:
    TableOptions(QWidget* parent, QPoint topLeft, Assets& assets, ProfileStore& profile, const QString& password,
                 std::function<void()> onPasswordEdited);

    QString password() const { return pass_->text(); }
    void clearPassword() { pass_->clear(); }

    bool watchersAllowed() const { return watcherYes_->isChecked(); }
    /// The choice is remembered, whoever makes it.
    void changeWatcherState(bool allowed);

private:
    ProfileStore& profile_;
    QLineEdit* pass_;
    RadioButton* watcherNo_;
    RadioButton* watcherYes_;
};

}  // namespace velmora
