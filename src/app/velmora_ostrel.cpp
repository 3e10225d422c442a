#include "app/velmora_ostrel.h"

#include <QDir>
#include <QRandomGenerator>
#include <QStandardPaths>

namespace velmora {
namespace {

// Loading the sound libraries, opening the device and drawing the window's icon take a moment, which the first frame
// should not wait for.
constexpr Millis kAfterFirstFrame = 600ms;

Configuration onThisMachine(Configuration configuration) {
    configuration.assetRoot = VelmoraOstrel::assetRoot();
    configuration.deviceLanguage = QLocale::system().name().section(u'_', 0, 0);
    return configuration;
}

}  // namespace

QString VelmoraOstrel::profileFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/velmora";
}

QString VelmoraOstrel::assetRoot() {
    return QDir::cleanPath(QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("../lib/velmora"));
}

VelmoraOstrel::VelmoraOstrel(const Configuration& configuration)
    : random_(QRandomGenerator::system()->generate64()),
      profile_(profileFolder() + "/velmora-games.json"),
      audio_(assetRoot() + "/extensions/Sound.so"),
      network_(assetRoot() + "/extensions/Network.so"),
      page_(configuration.build.platform),
      main_(onThisMachine(configuration), {clock_, random_, profile_, keyStore_, audio_, network_, network_, page_}) {
    QWidget& window = main_.view;
    window.setWindowTitle("Velmora");
    page_.embed(window);
    // The room, its figures and the menu bar fade in from the first frame on, rather than from when they were made:
    // so the first frame, in which they do not show yet, need not wait for them to be drawn.
    main_.backdrop.fadeIn();
    main_.figures.fadeIn();
    main_.menus.fadeIn();

    clock_.after(kAfterFirstFrame, life_, [this, &window] {
        window.setWindowIcon(main_.assets.picture("files/builtin/VelmoraIco.svg", {64, 64}));
        main_.sounds.playSoundSilentlyEndlessly();
    });
}

}  // namespace velmora
