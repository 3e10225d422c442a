#pragma once

#include <QPointF>
#include <optional>

#include "core/profile_store.h"
#include "protocol/message_handlers.h"

namespace velmora::ads {

inline constexpr int kBannerSlots = 20;

/// A banner as the server described it.
struct BannerSlot {
    QString file;  ///< In the site's banner folder.
    QString url;
    QPointF position;  ///< On the table.
    QString language;  ///< A language's name, or "all".
};

/// What a slot of the profile holds; nothing if it is empty, or holds what no banner can be made of.
std::optional<BannerSlot> bannerSlot(const ProfileStore& profile, int slot);

/// Declares the server's message that fills the slots. Each message ends the list after itself; with `stopAdv` only
/// the one that empties slots counts.
void declareBannerMessage(protocol::MessageHandlers& messages, ProfileStore& profile, bool stopAdv);

}  // namespace velmora::ads
