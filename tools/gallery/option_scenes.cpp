#include "gallery/scene.h"
#include "windows/api/window_ids.h"

namespace velmora::gallery {
namespace {

const Scene options("options", [](Studio& studio) {
    studio.shootWindow(window_id::kSpeed, "speed");
    studio.shootWindow(window_id::kPlayersNames, "names");
    studio.shootWindow(window_id::kSound, "sound");
    studio.shootWindow(window_id::kScreen, "screen");

    studio.device.profile.WriteProfileString("Belot4",
                                             "<3.2.2024 21:5> Player1, Computer3 - Computer2, Computer4 154 : 97w;"
                                             "<4.2.2024 9:41> Player1, Computer3 - Computer2, Computer4 88 : 163l;");
    studio.shootWindow(window_id::kStatistics, "statistics");

    studio.app.kit.windows.CreateWindow(window_id::kCards);
    studio.device.clock.advance(3s);
    studio.shoot("cards");
});

}  // namespace
}  // namespace velmora::gallery
