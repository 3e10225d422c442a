/*
 * Reads match histories from the profile, lists their records and counts wins and losses. The
 * constructor settles which histories are meant, one for a loaded game or else the whole table,
 * and both the list and Delete work on that same set. The window is filled once and never
 * refreshed, which is why deleting also closes it.
 */
#include "windows/options/statistics.h"

namespace velmora {
namespace {

// Each history's profile key and its title. Some are written by games whose modules are not ours.
constexpr std::pair<const char*, const char*> kHistories[]{
    {"Belot4", "Belote 4 Players"},
    {"Bridge Rubber", "Bridge Rubber"},
    {"Duplicate Bridge", "Duplicate Bridge"},
    {"Domino4", "Domino 4 Players"},
    {"Domino3", "Domino 3 Players"},
    {"Domino2", "Domino 2 Players"},
    {"Belot3", "Belote 3 Players"},
    {"Belot2", "Belote 2 Players"},
    {"Santase", "Schnapsen (66)"},
    {"Tabla", "Backgammon"},
    {"Backgammon - Tapa", "Backgammon - Tapa"},
    {"Backgammon - Gulbara", "Backgammon - Gulbara"},
    {"Backgammon 3 in 1", nullptr},
    {"Blato", "Sergeant Major (3-5-8)"},
    {"OKEY", "OKEY"},
    {"Ludo", "Ludo"},
    {"Monopoly", "Monopoly"},
};

constexpr QRect kList(10, 30, 470, 260);
constexpr QRect kFirstBeside(490, 30, 100, 30);
constexpr int kSmallText = 9;

}  // namespace

Statistics::Statistics(const UiContext& ui, const Language& language, const OptionServices& services)
    : WindowBasic(ui, language, {.title = language->GetLanguageText("Statistics"), .size = {600, 300}}),
      profile_(services.profile) {
    const GameTitle* game = services.target.currentTitle();
    // A single history has an empty rowPrefix, as its rows need no game name. This must be set
    // before setInfo runs, which reads histories_.
    histories_ = game ? std::vector<History>{{game->historyKey}} : allHistories();

    setInfo();
    addButton(content(), kFirstBeside, text("OK"), [this] { killWindow(); })->setPrimary();
    addButton(content(), kFirstBeside.translated(0, 38), text("Delete"), [this] { deleteBtn(); });
}

std::vector<Statistics::History> Statistics::allHistories() const {
    std::vector<History> histories;
    for (const auto& [key, title] : kHistories) {
        // The entry with a null title is put together from translated words, as "Backgammon 3 in
        // 1". The outer brackets make " : " follow either form.
        histories.push_back({key, (title ? text(title) : text("Backgammon") + " 3 " + text("in") + " 1") + " : "});
    }
    return histories;
}

// A record ends with "w;" or "l;".
void Statistics::setInfo() {
    QStringList rows;
    int wins = 0;
    int losses = 0;
    for (const History& history : histories_) {
        QStringList records = profile_.GetProfileString(history.key).split(u';');
        // Each record ends in a semicolon, so the split leaves an empty last piece: "aw;bl;" gives
        // "aw", "bl" and "". An empty history gives that one piece alone, so there is always
        // something to remove.
        records.removeLast();
        for (const QString& record : records) {
            wins += record.endsWith(u'w') ? 1 : 0;
            losses += record.endsWith(u'l') ? 1 : 0;
            // The closing letter is counted above and cut off here, so "aw" is shown as "a".
            rows << history.rowPrefix + record.left(record.size() - 1);
        }
    }

    // This adds new widgets at each call, so a second call would lay another list and more labels
    // over the first.
    QListWidget* list = addList(content(), kList, rows, {}, 16);
    QFont small = list->font();
    small.setPixelSize(kSmallText);
    list->setFont(small);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    addLabel(content(), kFirstBeside.translated(0, 80), text("Wins") + ": " + QString::number(wins));
    addLabel(content(), kFirstBeside.translated(0, 104), text("Losses") + ": " + QString::number(losses));
}

void Statistics::deleteBtn() {
    // Only the listed histories are emptied: with a game loaded, those of other games stay.
    for (const History& history : histories_) profile_.WriteProfileString(history.key, "");
    killWindow();
}

}  // namespace velmora
