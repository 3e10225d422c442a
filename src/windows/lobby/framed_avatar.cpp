#include "windows/lobby/framed_avatar.h"

#include "ui/controls.h"

namespace velmora {

FramedAvatar::FramedAvatar(QWidget* parent, QPoint topLeft, Assets& assets, Web& web)
    : PictureWidget(assets, {}, parent), loader_(web) {
    setGeometry({topLeft, QSize(50, 60)});
    face_ = addPicture(this, rect().adjusted(2, 2, -2, -2), assets, defaultAvatar(0));
    for (PictureWidget* layer : {face_, addPicture(this, rect(), assets, "files/frame.gif")}) {
        layer->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

void FramedAvatar::showUser(int sex, const QString& address) {
    face_->setPicture(defaultAvatar(sex));
    loader_.load(address, [this](const QImage& image) { face_->setImage(image); });
}

void FramedAvatar::showNobody() {
    loader_.cancel();
    face_->setPicture(defaultAvatar(0));
}

}  // namespace velmora
