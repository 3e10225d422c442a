#pragma once

#include "games/api/module_services.h"
#include "shell/current_game.h"
#include "shell/cursors.h"
#include "shell/marquee.h"

namespace velmora {

/// The title and the cursor as a module may set them. Both are put back when it is unloaded.
class TableScreen final : public Screen {
public:
    TableScreen(CurrentGame& game, Marquee& marquee, Cursors& cursors) : marquee_(marquee), cursors_(cursors) {
        game.unloaded.connect([this] {
            marquee_.resetTitle();
            cursors_.ChangeCursor();
        });
    }

    void SetTitle(const QString& title) override { marquee_.SetTitle(title); }
    void ChangeCursor(Cursor cursor) override { cursors_.ChangeCursor(cursor); }

private:
    Marquee& marquee_;
    Cursors& cursors_;
};

}  // namespace velmora
