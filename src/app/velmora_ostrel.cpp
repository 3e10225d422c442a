#include "app/velmora_ostrel.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QStandardPaths>

#include "platform/typefaces.h"

namespace velmora {
namespace {

// Loading the sound libraries, opening the device and drawing the window's icon take a moment, which the first frame
// should not wait for.
constexpr Millis kAfterFirstFrame = 600ms;

Configuration onThisMachine(Configuration configuration) {
    configuration.assetRoot = VelmoraOstrel::assetRoot();
    configuration.deviceLanguage = QLocale::system().name().section(u'_', 0, 0);
    configuration.stageSize = PlatformPage::stageSize(configuration.build.platform, configuration.stageSize);
    return configuration;
}

QJsonObject placeOf(const QString& name, const QRectF& place, qreal scale = 1) {
    return {{"name", name},           {"x", place.x()},           {"y", place.y()},
            {"width", place.width()}, {"height", place.height()}, {"scale", scale}};
}

}  // namespace

QString VelmoraOstrel::profileFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/velmora";
}

QString VelmoraOstrel::profileFile() {
    return profileFolder() + "/velmora-games.json";
}

QString VelmoraOstrel::assetRoot() {
    return QDir::cleanPath(QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("../lib/velmora"));
}

VelmoraOstrel::VelmoraOstrel(const Configuration& configuration)
    : random_(QRandomGenerator::system()->generate64()),
      profile_(profileFile()),
      audio_(assetRoot() + "/extensions/Sound.so"),
      network_(assetRoot() + "/extensions/Network.so"),
      page_(configuration.build.platform),
      main_(onThisMachine(configuration), {clock_, random_, profile_, keyStore_, audio_, network_, network_, page_}) {
    QWidget& window = main_.view;
    window.setWindowTitle("Velmora");
    page_.embed(window, [this] { return stagePlaces(); });
    page_.whenLeft([this] { main_.end(); });
    main_.game.started.connect([this] {
        page_.setGameInPlay(true);
        tableWasUp_ = true;
        keepForOffline();
    });
    main_.languages.changed.connect([this](const Language&) {
        if (tableWasUp_) keepForOffline();
    });
    for (Signal<>* over : {&main_.game.closed, &main_.game.unloaded}) {
        over->connect([this] { page_.setGameInPlay(false); });
    }
    // The room, its figures and the menu bar fade in from the first frame on, rather than from when they were made:
    // so the first frame, in which they do not show yet, need not wait for them to be drawn.
    main_.backdrop.fadeIn();
    main_.figures.fadeIn();
    main_.menus.fadeIn();

    // Names that the user gave before, in whatever script, are shown from the start.
    if (QFile stored(profileFile()); stored.open(QIODevice::ReadOnly)) coverText(QString::fromUtf8(stored.readAll()));

    clock_.after(kAfterFirstFrame, life_, [this, &window] {
        window.setWindowIcon(main_.assets.picture("files/builtin/VelmoraIco.svg", {64, 64}));
        main_.sounds.playSoundSilentlyEndlessly();
    });
}

// Once a table is up, the page keeps what every game needs offline, with the calls of the language in use; a language
// chosen later has its calls kept as it is chosen.
void VelmoraOstrel::keepForOffline() {
    const QString language = main_.languages.current()->name();
    QStringList voiceFolders{voiceFolder(language)};
    if (const QString own = main_.affiliate.GetSoundFolder(); !own.isEmpty())
        voiceFolders << voiceFolder(language, own);
    page_.keepForOffline(voiceFolders);
}

// The parts that move with the stage's size, the lowest first: the chat bar at its lower edge, and the windows, most of
// them centred on it, each with its scale. The rest is laid out from its top left; the table, with its top left corner
// and its scale, is where a phone's stage and a web page's differ.
QByteArray VelmoraOstrel::stagePlaces() const {
    const StageView& view = main_.view;
    const QPoint origin = view.viewport()->mapToGlobal(view.mapFromScene(QPointF()));
    const QPoint screen = view.screen() ? view.screen()->geometry().topLeft() : QPoint();
    QJsonArray parts;
    if (const QRectF chat = main_.chat.geometry(); !chat.isEmpty()) parts.append(placeOf("chat", chat));
    for (const WindowBasic* window : main_.kit.windows.stack().elements()) {
        if (!window->isOpen() || !window->hideState()) continue;
        parts.append(placeOf(window->name(), window->geometry(), window->scaleOnStage()));
    }
    const QPointF table = main_.backdrop.fromTable({});
    const QJsonObject stage{
        {"x", origin.x() - screen.x()},
        {"y", origin.y() - screen.y()},
        {"scale", view.transform().m11()},
        {"width", main_.kit.stage.getStageWidth()},
        {"height", main_.kit.stage.getStageHeight()},
        {"parts", parts},
        {"table", QJsonObject{{"x", table.x()}, {"y", table.y()}, {"scale", main_.backdrop.tableScale()}}}};
    return QJsonDocument(stage).toJson(QJsonDocument::Compact);
}

}  // namespace velmora
