#include "gallery/scene.h"
#include "windows/api/window_ids.h"

namespace velmora::gallery {
namespace {

const Scene start("start", [](Studio& studio) {
    studio.shootWindow(window_id::kGameMenu, "game-menu");
    studio.shootWindow("Belote", "belote");
    studio.shootWindow("Bridge", "bridge");
    studio.shootWindow("Sergeant Major (3-5-8)", "sergeant-major");
    studio.shootWindow("Backgammon", "backgammon");
});

const Scene menus("menu", [](Studio& studio) {
    studio.app.marquee.setMessage(studio.app.languages.current()->GetLanguageText("Title2"));
    studio.settleAndShoot("closed");
    for (const QString menu : {"Options", "Language", "Online Game"}) {
        studio.user().click(studio.app.menus.bar().getMenu(menu)->scenePos() + QPointF(5, 5));
        studio.settleAndShoot(menu.toLower().replace(u' ', u'-'));
        studio.app.menus.bar().menuFocusOut();
    }
});

const Scene boxes("box", [](Studio& studio) {
    const std::tuple<const char*, BoxKind, const char*> kinds[]{
        {"notice", BoxKind::Error, "Invalid username or password"},
        {"question", BoxKind::YesNoError, "No connection with server"},
        {"timed-notice", BoxKind::TimerError, "Please wait for the next deal"},
        {"timed-question", BoxKind::YesNoTimerError, "(username) invites you. Do you want to enter into this game?"},
    };
    for (const auto& [name, kind, key] : kinds) {
        studio.app.kit.windows.MessageBox(key, kind);
        studio.settleAndShoot(name);
        studio.app.kit.windows.removeAllWindows();
    }
});

const Scene partnerBuild(
    "partner", [](Studio& studio) { studio.settleAndShoot("room"); },
    [](test::Device&, Configuration& configuration) { configuration.launch.affiliate = "277"; });

const Scene testBuild(
    "test-build", [](Studio& studio) { studio.shootWindow("Belote", "console"); },
    [](test::Device&, Configuration& configuration) { configuration.build.test = true; });

}  // namespace
}  // namespace velmora::gallery
