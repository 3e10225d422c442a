#pragma once

#include "shell_fixture.h"
#include "support/ui/find_controls.h"
#include "windows/api/window_ids.h"

namespace velmora::test {

/// "ann" in the lobby of Belote, with the test as her server.
struct Online : Shell {
    Online() { device.profile.WriteProfileString(kLastPlayedGame, "Belote 4 Players"); }

    void logIn(Platform platform = Platform::Web) {
        start(platform);
        app().session.connectToServer("ann", "secret", "Server1");
        device.server.accept();
        sent();
        hear("A|X|48|ann|*|E|General Room|3|7|-|B|*|E|Tournaments|0|0|Cup & co|B|");
    }

    /// Creates a table, and starts it with "bob" on seat 2.
    void hostTable(Platform platform = Platform::Web) {
        logIn(platform);
        client->click("Create");
        client->awaitGame();
        hear("F|bob|");
        client->click("Start");
        sent();
        probe().calls.clear();
        device.audio.played.clear();
    }

    void hear(const QString& messages) { device.server.deliver(messages.toUtf8()); }
    QString sent() { return device.server.takeSent().join(""); }

    /// The top window's controls of a kind, in the order in which they were made.
    template <class Control>
    Control& control(int index = 0) {
        return *findControls<Control>(*client->top()->content()).at(index);
    }

    static QPointF rowPoint(const DataGrid& grid, int row) {
        return stagePoint(*grid.viewport(), {30, grid.rowViewportPosition(row) + 5});
    }

    /// A single press, well after the last one.
    void pressRow(const DataGrid& grid, int row) {
        clock.advance(1s);
        client->user().click(rowPoint(grid, row));
    }

    void type(QLineEdit& input, const QString& text) {
        client->user().click(input);
        client->user().type(text);
    }

    static void choose(QComboBox& box, const QString& entry) {
        box.setCurrentText(entry);
        Q_EMIT box.activated(box.findText(entry));
    }

    QString topLabels() { return labelsOf(*client->top()).join('\n'); }
};

}  // namespace velmora::test
