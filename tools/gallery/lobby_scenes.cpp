/*
 * Plays the server's part from a script: raw messages delivered through a fake transport fill the
 * lobby with rooms and tables, and later seat two players and let others chat. Both scenes begin
 * with enterLobby; the second goes on to create a table, start the game and picture its chat. The
 * script delivers the answers itself, so each message has to come after the step that it follows
 * from.
 */
#include "gallery/scene.h"
#include "support/ui/find_controls.h"
#include "windows/api/window_ids.h"

namespace velmora::gallery {
namespace {

// Ends with a bar, as each piece of the login answer must, since they are joined with nothing
// between them.
const QByteArray kRooms =
    "*|E|General Room|14|37|-|Belote 4 Players|*|E|Tournaments|2|8|Winter Cup|Belote 4 Players|"
    "*|E|Bulgarian|5|16|-|Belote 4 Players|*|E|Greek|1|3|-|Belote 4 Players|*|E|German|0|0|-|Belote 4 Players|";

QByteArray tables() {
    const char* const records[]{
        "boris|B|3/4|Wait|52|1|0|-|( carla dimo )",
        "elena|B|4/4|Play|71|1|0|-|( farid gus hana )",
        "ivo_77|B|1/4|Wait|35|0|0|-|()",
        "jana|B|2/4|Play|44|1|1|-|( kiril )",
        "lucky_luk|B|4/4|Play|63|0|0|-|( mira niko olga )",
        "petar|B|1/4|Wait|28|0|1|-|()",
        "rosa|B|3/4|Play|58|1|0|-|( sami tea )",
        "umut|B|2/4|Wait|39|1|1|-|( vera )",
        "wanda|B|4/4|Wait|47|1|0|-|( xenia yann zoe )",
        "AceOfClubs|B|1/4|Play|90|0|0|-|()",
        "bella|B|2/4|Play|33|0|1|-|( costa )",
        "deniz|B|1/4|Wait|35|1|0|-|()",
        "emil|B|3/4|Wait|41|0|0|-|( filip greta )",
        "hristo|B|2/4|Play|66|1|0|-|( ines )",
    };
    QByteArray all;
    // The first record goes out as C|boris|B|3/4|Wait|52|1|0|-|( carla dimo )| and the next one
    // follows directly.
    for (const char* record : records) all += "C|" + QByteArray(record) + '|';
    return all;
}

void enterLobby(Studio& studio) {
    test::FakeTransport& server = studio.device.server;
    // Stored before the client connects, and the same game that the rooms and the lines below
    // name.
    studio.device.profile.WriteProfileString(kLastPlayedGame, "Belote 4 Players");
    studio.app.session.connectToServer("anna", "secret", "Server1");
    server.accept();
    server.deliver("A|X|48|anna|N|64|Y|12840|" + kRooms + tables());
    for (const char* line :
         {"boris <Create a game: Belote 4 Players>", "carla <Connect to boris>", "elena <Begin Game>"}) {
        server.deliver("R|" + QByteArray(line) + '|');
    }
}

const Scene lobby("lobby", [](Studio& studio) {
    enterLobby(studio);
    // The second grid found in the window; the click on it comes before the W message that tells
    // of boris.
    const auto* grid = test::findControls<DataGrid>(*studio.top()->content()).at(1);
    studio.user().click(test::stagePoint(*grid->viewport(), {100, 8}));
    studio.device.server.deliver(
        "W|->boris, carla, dimo, Computer /4|*|B|Boris Petrov|Varna|52|Bulgaria|Bulgarian|41|1|Plays for fun|-|boris|");
    studio.settleAndShoot("tables");
});

const Scene table("online-table", [](Studio& studio) {
    test::FakeTransport& server = studio.device.server;
    enterLobby(studio);
    studio.click("Create");
    studio.awaitGame();
    server.deliver("F|boris|F|carla|");
    studio.settleAndShoot("seats");

    studio.click("Start");
    server.deliver("X|52|boris|X|61|carla|S|dimo <Watch Table>|S|elena <Watch Table>|");
    // The script moves the clock itself, then removes the windows still open, so that they do not
    // cover the chat picture.
    studio.device.clock.advance(3s);
    studio.app.kit.windows.removeAllWindows();
    server.deliver("S|boris : Good luck, everybody :)|S|elena : (clap) (heart) Go on, Anna!|");
    if (!studio.app.chat.enable()) studio.app.chat.toggle();
    studio.user().click(
        test::stagePoint(*test::findControls<DataGrid>(studio.app.chat.bar()).at(0)->viewport(), {20, 8}));
    studio.settleAndShoot("chat");

    studio.shootWindow(window_id::kTablePassword, "password");
});

}  // namespace
}  // namespace velmora::gallery
