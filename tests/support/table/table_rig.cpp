/*
 * Builds a client around one module: real stage and windows, with a fake shell that carries the
 * module's calls and its timers. load() hands the module over and runs the clock until it reports;
 * the start functions then fill in the table's names and only after that call InitOP(). Pointer
 * calls reach the module only while it plays and no window is open, and unloading it takes its
 * windows away.
 */
#include "support/table/table_rig.h"

#include <QPainter>

#include "ui/message_box.h"
#include "ui/picture_item.h"

namespace velmora::test {
namespace {

constexpr QSize kStageSize{780, 506};

Language loadLanguage(const QString& name) {
    Language language = LanguageTable::load(name, assetRoot() + "/lngs", TableRig::kSite);
    if (!language) throw std::runtime_error("no language table for " + name.toStdString());
    return language;
}

}  // namespace

// A world is made only if the options bring none. One that is passed in is held by reference and
// must outlive the rig.
TableRig::TableRig(RigOptions options)
    : options_(std::move(options)),
      ownWorld_(options_.world ? nullptr : std::make_unique<World>()),
      world(options_.world ? *options_.world : *ownWorld_),
      clock(world.clock),
      language(loadLanguage(options_.language)),
      sounds(audio, world.assets, profile),
      web(clock),
      seeded(options_.seed),
      ui(options_.build.platform, kStageSize, clock, world.assets, language),
      shell(clock, profile),
      services{.host = shell,
               .server = shell,
               .timers = shell,
               .chat = shell,
               .screen = shell,
               .ui = ui.context,
               .sounds = sounds,
               .web = web,
               .profile = profile,
               .playerLists = playerLists,
               .random = options_.random ? *options_.random : seeded,
               .build = options_.build,
               .affiliate = affiliate} {
    shell.onUnload = [this] {
        if (module_) ui.windows.removeWindowsOf(module_->life);
    };
    // As in the shell: a game's fast tick may look at the window stack.
    ui.windows.stack().setListener(
        {.onPushed = [this] { shell.wakeFrames(); }, .onEmptied = [this] { shell.wakeFrames(); }});
}

TableRig::~TableRig() {
    // Does nothing if the module has already left, since the shell unloads a living module only.
    if (module_) shell.unloadGame();
    // Windows that have ended wait on the clock to be deleted, and must go before their stage.
    clock.advance(0ms);
}

GameModule& TableRig::load(std::unique_ptr<GameModule> module, ModuleStart start) {
    if (module_) throw std::logic_error("a rig takes one module");
    module_ = std::move(module);
    // The shell must know the module before InitWindowPointer(), during which it may already
    // report back and have its timers started.
    shell.adopt(*module_);
    if (options_.onStage) ui.stage.add(module_->display(), Layer::Game);
    start.lng = language;
    module_->InitWindowPointer(start);
    // A failed load ends the wait too, because the shell then sets `ended`. The module is returned
    // either way, so shell.loaded tells whether it is ready.
    clock.advanceUntil([this] { return shell.loaded || !shell.ended.isEmpty(); });
    return *module_;
}

void TableRig::startAsHost(const QStringList& others) {
    TableState& table = module_->table();
    table.Name[kOwnSeat] = options_.user;
    for (const Seat seat : otherSeats(table.Players)) {
        // Seat 2 takes the first name. With {"bob", "", "eve"} at a table for four, bob has seat
        // 2, the computer seat 3 and eve seat 4. A list that is too short yields empty names, so
        // the remaining seats also go to the computer.
        const QString name = others.value(seat.number() - 2);
        table.POP[seat] = !name.isEmpty();
        table.Name[seat] = table.POP[seat] ? name : computerName(seat);
        table.last_Name[seat] = name;
    }
    module_->InitOP(true);
    module_->sendFirstDeal();
}

void TableRig::startAsPlayer(const QString& owner) {
    TableState& table = module_->table();
    table.Name[kOwnSeat] = options_.user;
    // A table for two sends no names.
    if (table.Players == 2) table.Name[Seat(2)] = table.last_Name[Seat(2)] = owner;
    module_->InitOP(false);
}

void TableRig::startAsWatcher(const QString& owner) {
    // A watcher sees the table from the owner's seat, so the owner's name stands there and the
    // user's own is not used.
    module_->table().Name[kOwnSeat] = owner;
    module_->table().watch = true;
    module_->InitOP(false);
}

bool TableRig::takesInput() const {
    return shell.ended.isEmpty() && ui.windows.stack().empty();
}

Cursor TableRig::hover(QPointF point) {
    if (!takesInput()) return Cursor::Arrow;
    shell.cursor = module_->CheckCursor(point);
    module_->OnMouseMove(point);
    // Returns the shell's cursor rather than the result of CheckCursor(), because OnMouseMove()
    // may have changed it since.
    return shell.cursor;
}

void TableRig::press(QPointF point) {
    if (takesInput()) module_->doubleOrSingleClick(point);
}

void TableRig::release(QPointF point) {
    if (takesInput()) module_->OnLButtonUp(point);
}

void TableRig::click(QPointF point) {
    hover(point);
    press(point);
    // Each step tests anew whether input is taken, so a press that opens a window keeps this
    // release from the module.
    release(point);
    advance(250ms);
}

void TableRig::ctrlPress(QPointF point) {
    if (takesInput()) module_->OnRButtonDown(point);
}

QString TableRig::topWindow() const {
    const WindowBasic* top = ui.windows.stack().activeElement();
    return top ? top->name() : QString();
}

QString TableRig::boxText() const {
    const auto* box = dynamic_cast<MessageBoxWindow*>(ui.windows.stack().activeElement());
    return box ? box->message() : QString();
}

void TableRig::answer(Answer answer) {
    auto* box = dynamic_cast<MessageBoxWindow*>(ui.windows.stack().activeElement());
    if (!box) throw std::logic_error("no message box is on top");
    answer == Answer::Yes ? box->killAndApprove() : box->killAndDeny();
}

QImage TableRig::screenshot(qreal scale) {
    PictureItem room(world.assets, "files/skins/interface_1.gif");
    ui.stage.add(room, Layer::Background);

    // A scale of 2 gives 1560 by 1012 pixels, onto which the whole stage is stretched.
    QImage image(kStageSize * scale, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, which would show wherever nothing is drawn.
    image.fill(Qt::black);
    QPainter painter(&image);
    ui.stage.scene().render(&painter, image.rect(), ui.stage.rect());
    return image;
}

}  // namespace velmora::test
