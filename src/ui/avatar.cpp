#include "ui/avatar.h"

namespace velmora {

QString defaultAvatar(int sex) {
    return "files/no_img" + QString::number(sex == 1 || sex == 2 ? sex : 0) + ".gif";
}

void AvatarLoader::load(const QString& address, std::function<void(const QImage&)> loaded) {
    cancel();
    web_.fetchPicture(address, request_, [loaded = std::move(loaded)](const QImage& image) {
        if (!image.isNull()) loaded(image);
    });
}

}  // namespace velmora
