/*
 * Registers a scene that opens five account windows by id and pictures each one; the friends list
 * is stored first, so its window has three names to show.
 */
#include "gallery/scene.h"
#include "windows/api/window_ids.h"

namespace velmora::gallery {
namespace {

const Scene accounts("account", [](Studio& studio) {
    studio.app.playerLists.store(PlayerList::Friends, {"anna", "boris", "Cyril_77"});
    studio.shootWindow(window_id::kLogin, "login");
    studio.shootWindow(window_id::kRegister, "registration");
    studio.shootWindow(window_id::kChangePassword, "password");
    studio.shootWindow(window_id::kIgnoreList, "ignore-list");
    studio.shootWindow(window_id::kFriendsList, "friends-list");
});

}  // namespace
}  // namespace velmora::gallery
