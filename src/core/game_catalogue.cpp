/*
 * Turns the codes and titles that name a game into the module file that plays it. Two tables,
 * built on first use, hold the knowledge: one row per module and one row per title, joined by the
 * module's id, so that a module with variants has several titles. Lookups return pointers into
 * these tables, which stay valid because the tables never change. chooseModule() tries the titles
 * first, then the catalogue, and at last takes an unlisted plain name as it stands.
 */
#include "core/game_catalogue.h"

#include <algorithm>

namespace velmora {
namespace {

constexpr GameMenuItems kTrickGameMenu{.scoring = true, .openCards = true, .autoRelease = true};
constexpr GameMenuItems kBettingGameMenu{.openCards = true};
constexpr GameMenuItems kDominoMenu{.scoring = true, .openTiles = true};

// Seat 1 stands in none of these layouts. A side that is left out keeps 0, so kFaceToFace places a
// figure only at the top.
constexpr SideSeats kCounterClockwise{.right = 2, .top = 3, .left = 4};
constexpr SideSeats kClockwise{.right = 4, .top = 3, .left = 2};
constexpr SideSeats kThreeSeats{.right = 2, .top = 3};
constexpr SideSeats kFaceToFace{.top = 2};

template <class Row, class Test>
const Row* findRow(const std::vector<Row>& rows, Test test) {
    const auto row = std::ranges::find_if(rows, test);
    return row == rows.end() ? nullptr : &*row;
}

// The codes of titles are tried before the catalogue's own ids and codes. "CBr2" leads through the
// title Duplicate Bridge to Bridge, while "Br2" belongs to no title and is found among Bridge's
// codes. The title's variant is not passed on.
const GameInfo* gameOfCode(const QString& code) {
    const auto* title = findRow(gameTitles(), [&](const GameTitle& row) {
        return code == row.createCode || code == row.joinCode || code == row.watchCode;
    });
    if (title) return findGame(title->id);
    return findRow(gameCatalogue(), [&](const GameInfo& row) {
        return code == row.id || std::ranges::find(row.codes, code) != row.codes.end();
    });
}

// What counts is that a variant is present, not that it differs from 0: plain Backgammon has
// variant 0 and still counts.
bool takesVariant(const GameInfo& game) {
    return findRow(gameTitles(), [&](const GameTitle& row) { return row.id == game.id && row.variant; }) != nullptr;
}

// An unlisted code becomes a folder and a file name, so separators, dots and spaces are refused.
// The ASCII test is needed because isLetterOrNumber() also accepts letters of other scripts.
bool isPlainName(const QString& code) {
    return !code.isEmpty() &&
           std::ranges::all_of(code, [](QChar c) { return c.unicode() < 128 && c.isLetterOrNumber(); });
}

}  // namespace

const std::vector<GameInfo>& gameCatalogue() {
    // clang-format off
    static const std::vector<GameInfo> games{
        {"Belot4", "Belot", {}, 4, 30, "rules_belot4_online", kTrickGameMenu, kCounterClockwise, "Belote4"},
        {"Santase", "Santase", {"Schnapsen (66)"}, 2, 35, "rules_santase_online", kTrickGameMenu, kFaceToFace,
         "Schnapsen"},
        {"Blato", "Blato", {"Sergeant Major (3-5-8)", "358"}, 3, 35, "rules_swamp_online", kTrickGameMenu, kThreeSeats,
         "SergeantMajor"},
        {"Bridge", "Bridge", {"Br1", "Br2"}, 4, 40, "rules_bridge_online", kTrickGameMenu, kClockwise, "Bridge"},
        {"OKEY", "OKEY", {}, 4, 35, "rules_okey_online", {.scoring = true}, kCounterClockwise, "OKEY"},
        {"NSSC", "NSSC", {}, 4, 35, "rules_nssc_online", {.autoDice = true, .scoring = true}, kClockwise, "Ludo"},

        {"Belot3", "Belot", {}, 0, 25, "rules_belot3_online", kTrickGameMenu, kThreeSeats},
        {"Belot2", "Belot", {}, 0, 30, "rules_belot2_online", kTrickGameMenu, kFaceToFace},
        {"Tabla", "Tabla", {"Ba1", "Ba2", "Ba3", "Ba31"}, 2, 40, "rules_backgammon_online", {.autoDice = true},
         kFaceToFace},
        {"Chess", "Chess", {}, 0, 40, "rules_chess_online", {.scoring = true}, kFaceToFace},
        {"Domino2", "Domino2", {}, 0, 30, "rules_domino_online", kDominoMenu, kFaceToFace},
        {"Domino3", "Domino3", {}, 0, 30, "rules_domino_online", kDominoMenu, {}},
        {"Domino4", "Domino4", {}, 0, 30, "rules_domino_online", kDominoMenu, kCounterClockwise},
        {"Monopoly", "Monopoly", {}, 0, 35, "rules_monopoly_online", {.autoDice = true}, kCounterClockwise},
        {"BJ", "BJ", {}, 0, 40, "rules_bj_online", kBettingGameMenu, {}},
        {"Svara", "Svara", {}, 0, 40, "rules_svara_online", kBettingGameMenu, {}},
        {"Poker", "Poker", {}, 0, {}, "rules_poker_online", kBettingGameMenu, {}},
        {"PokerOmaha", "PokerOmaha", {}, 0, {}, "", kBettingGameMenu, {}},
        {"DrawPoker", "DrawPoker", {}, 0, {}, "", kBettingGameMenu, {}},
    };
    // clang-format on
    return games;
}

const std::vector<GameTitle>& gameTitles() {
    // Each id must equal a catalogue id exactly. Otherwise the title's codes find no game, and
    // chooseModule() treats them as unlisted names.
    static const std::vector<GameTitle> titles{
        {"Belote 4 Players", "Belot4", {}, "Belot4", "CB4", "WB4", "Belot4"},
        {"Belote 3 Players", "Belot3", {}, "Belot3", "CB3", "WB3", "Belot3", true},
        {"Belote 2 Players", "Belot2", {}, "Belot2", "CB2", "WB2", "Belot2", true},
        {"Schnapsen (66)", "Santase", {}, "Santase", "CS", "WS", "Santase"},
        {"Bridge Rubber", "Bridge", 1, "Bridge", "CBr1", "WBr1", "Bridge Rubber"},
        {"Duplicate Bridge", "Bridge", 2, "Bridge", "CBr2", "WBr2", "Duplicate Bridge"},
        {"Sergeant Major (3-5-8)", "Blato", {}, "Blato", "C358", "W358", "Blato"},
        {"OKEY", "OKEY", {}, "OKEY", "COKEY", "WOKEY", "OKEY"},
        {"Ludo", "NSSC", {}, "Ludo", "CLudo", "WLudo", "Ludo"},
        {"Backgammon", "Tabla", 0, "Backgammon", "CBa1", "WBa1", "Tabla"},
        {"Backgammon - Tapa", "Tabla", 1, "Backgammon", "CBa2", "WBa2", "Backgammon - Tapa"},
        {"Backgammon - Gulbara", "Tabla", 2, "Backgammon", "CBa3", "WBa3", "Backgammon - Gulbara"},
        {"Backgammon 3 in 1", "Tabla", 3, "Backgammon", "CBa31", "WBa31", "Backgammon 3 in 1"},
    };
    return titles;
}

const GameInfo* findGame(const QString& id) {
    return findRow(gameCatalogue(), [&](const GameInfo& row) { return row.id == id; });
}

const GameTitle* findTitle(const QString& title) {
    return findRow(gameTitles(), [&](const GameTitle& row) { return row.title == title; });
}

// A row without a variant matches whatever variant is asked for, so "Belot4" with 7 gives Belote 4
// Players. A row with one needs the same number: "Tabla" with 2 gives Backgammon - Gulbara, and
// "Tabla" with none gives null.
const GameTitle* findTitle(const QString& id, std::optional<int> variant) {
    return findRow(gameTitles(),
                   [&](const GameTitle& row) { return row.id == id && (!row.variant || row.variant == variant); });
}

bool isGameReady(const QString& title, bool testBuild) {
    // These two are not titles in the table, which has "Belote 4 Players" and "Bridge Rubber"
    // instead, so the lookup below would refuse them.
    if (title == u"Belote" || title == u"Bridge") return true;
    const GameTitle* row = findTitle(title);
    return row && (testBuild || !row->testOnly);
}

bool hasVariants(const QString& code) {
    const GameInfo* game = gameOfCode(code);
    return game && takesVariant(*game);
}

std::optional<ModuleChoice> chooseModule(const QString& code, std::optional<int> variant) {
    // Belote's variant is its number of players, and each number has a module of its own.
    if (code == u"Belote") {
        // Variant 4 gives the file "Belot4". Without a variant the search is for "Belot0", which
        // no row has, so the file falls back to "Belote" in the folder "Belot". The result carries
        // no variant, since the file name already expresses it.
        const GameInfo* game = findGame("Belot" + QString::number(variant.value_or(0)));
        return ModuleChoice{"Belot", game ? game->id : code};
    }
    if (const GameInfo* game = gameOfCode(code)) {
        // A variant given for a game that takes none is dropped: "Chess" with 3 loads Chess
        // without a variant.
        if (!takesVariant(*game)) return ModuleChoice{game->folder, game->id};
        // Whether the module plays the variant is for the module to say.
        if (!variant) return std::nullopt;
        return ModuleChoice{game->folder, game->id, variant};
    }
    // An unlisted "Abc1" becomes both folder and file and keeps its variant, whereas "../Abc1"
    // gives nothing.
    if (!isPlainName(code)) return std::nullopt;
    return ModuleChoice{code, code, variant};
}

}  // namespace velmora
