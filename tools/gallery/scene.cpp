#include "gallery/scene.h"

#include <stdexcept>

namespace velmora::gallery {

Studio::Studio(test::Device& device, Configuration configuration, QString filePrefix)
    : TestClient(device, std::move(configuration)), filePrefix_(std::move(filePrefix)) {
    app.kit.windows.removeAllWindows();
}

// A window cut at the stage's edge may hide the very button that the game waits for.
void Studio::shoot(const QString& name) {
    const QRectF stage = app.kit.stage.rect().adjusted(-0.5, -0.5, 0.5, 0.5);
    for (const WindowBasic* window : app.kit.windows.stack().elements()) {
        if (!window->hideState() || stage.contains(window->geometry())) continue;
        const QRectF place = window->geometry();
        traceError("Studio :: shoot " + name, QString("%1 at %2, %3, %4 x %5 is not whole on the stage of %6 x %7")
                                                  .arg(window->name())
                                                  .arg(place.x())
                                                  .arg(place.y())
                                                  .arg(place.width())
                                                  .arg(place.height())
                                                  .arg(stage.width() - 1)
                                                  .arg(stage.height() - 1));
    }
    constexpr int kQuickCompression = 80;
    const QString file = filePrefix_ + name + ".png";
    if (!user().windowShot().save(file, "png", kQuickCompression)) {
        throw std::runtime_error("cannot write " + file.toStdString());
    }
}

void Studio::settleAndShoot(const QString& name) {
    device.clock.advance(kFadeTime + kFrame);
    shoot(name);
}

void Studio::shootWindow(const QString& id, const QString& name) {
    if (!app.kit.windows.CreateWindow<WindowBasic>(id)) throw std::runtime_error("no window " + id.toStdString());
    settleAndShoot(name);
    app.kit.windows.RemoveWindow(id);
}

Scene::Scene(const QString& name, Script script, Preparation prepare)
    : script(std::move(script)), prepare(std::move(prepare)) {
    all()[name] = this;
}

std::map<QString, const Scene*>& Scene::all() {
    static std::map<QString, const Scene*> scenes;
    return scenes;
}

}  // namespace velmora::gallery
