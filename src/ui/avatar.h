#pragma once

#include <QImage>
#include <functional>

#include "platform/web.h"

namespace velmora {

inline constexpr QSize kAvatarSize{100, 120};

/// The asset that stands in for a user's picture, by the sex in his profile: 1 a man, 2 a woman, else neither.
QString defaultAvatar(int sex);

/// Fetches the picture of one user at a time, so that a late one never lands on another user's card.
class AvatarLoader {
public:
    explicit AvatarLoader(Web& web) : web_(web) {}

    /// `loaded` runs later, and only if a picture comes while this is still the latest request.
    void load(const QString& address, std::function<void(const QImage&)> loaded);
    void cancel() { request_.renew(); }

private:
    Web& web_;
    Lifetime request_;
};

}  // namespace velmora
