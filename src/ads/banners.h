#pragma once

#include <array>

#include "ads/banner_slots.h"
#include "platform/web.h"
#include "ui/picture_item.h"
#include "ui/ui_context.h"

namespace velmora::ads {

/// The server's banners, on the background while no game is loaded.
class Banners {
public:
    /// What the banners need of the screen around them.
    struct Surroundings {
        std::function<bool()> tableIsFree;
        std::function<void(QGraphicsItem& item, QPointF at)> placeOnTable;
        std::function<void(bool over)> hover;
    };

    /// Unless `wanted`, nothing is ever fetched or shown.
    Banners(const UiContext& ui, const ProfileStore& profile, Web& web, bool wanted, Surroundings surroundings);
    ~Banners();

    /// Fetches the pictures of the filled slots, and places them when the last has come or failed.
    void loadBanners();

    /// Shows the slots that are meant for the current language, with the pictures of the last loading.
    void setBanners();
    void unloadBanners();

private:
    class Item;

    UiContext ui_;
    const ProfileStore& profile_;
    Web& web_;
    bool wanted_;
    Surroundings surroundings_;
    std::array<QImage, kBannerSlots> pictures_;
    std::vector<std::unique_ptr<Item>> bannersStack_;
    Lifetime loading_;
};

}  // namespace velmora::ads
