/*
 * Lays a picture item over the button's rectangle and gives it the picture of the current look, or
 * none.
 */
#include "games/sergeant_major/view/start_button.h"

#include "games/sergeant_major/view/layout.h"

namespace velmora::sergeant_major {
namespace {

/// In the order of the looks.
constexpr std::array kPictures{"files/RES/UP.png", "files/RES/OVER.png", "files/RES/DOWN.png"};

}  // namespace

StartButton::StartButton(Assets& assets, QGraphicsItem& parent) : item_(assets, {}, &parent) {
    item_.setPos(kStartButton.topLeft());
    item_.setSize(kStartButton.size());
}

void StartButton::draw(std::optional<ButtonLook> look) {
    const QString wanted = look ? QString(kPictures.at(static_cast<std::size_t>(*look))) : QString();
    // A look that has not changed leaves the item alone, so draw() may be called as often as the
    // table is drawn.
    if (wanted != picture()) item_.setPicture(wanted);
}

}  // namespace velmora::sergeant_major
