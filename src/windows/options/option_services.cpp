/*
 * Ties each options window class, and the statistics, to its window id and gives them all the same
 * services, so that a window can be opened by its id alone.
 */
#include "windows/options/option_services.h"

#include "ui/windows.h"
#include "windows/api/window_ids.h"
#include "windows/options/cards_option_window.h"
#include "windows/options/players_names_window.h"
#include "windows/options/screen_window.h"
#include "windows/options/sound_window.h"
#include "windows/options/speed_window.h"
#include "windows/options/statistics.h"

namespace velmora {

// The windows keep references taken from services, so the target, the profile and the rest must
// outlive them.
void registerOptionWindows(const UiContext& ui, const OptionServices& services) {
    ui.windows.registerWindow<SpeedWindow>(window_id::kSpeed, services);
    ui.windows.registerWindow<PlayersNamesWindow>(window_id::kPlayersNames, services);
    ui.windows.registerWindow<SoundWindow>(window_id::kSound, services);
    ui.windows.registerWindow<Statistics>(window_id::kStatistics, services);
    ui.windows.registerWindow<ScreenWindow>(window_id::kScreen, services);
    ui.windows.registerWindow<CardsOptionWindow>(window_id::kCards, services);
}

}  // namespace velmora
