/*
 * Re-codes, transliterates and translates texts by tables, one character or one phrase at a time.
 * The functions share no state and each returns a new text, so a caller can combine them freely,
 * but the order matters: once Cyrillic letters are in Latin ones, nothing here turns them back.
 */
#include "core/string_convert.h"

#include <array>

#include "core/text.h"

namespace velmora::StringConvert {
namespace {

constexpr char16_t kCodePageShift = 848;

// From а to я; ы and э are no Bulgarian letters.
constexpr std::array<const char*, 32> kLatin{"a", "b",  "v",  "g",   "d", "e",     "z", "z",     "i",  "i", "k",
                                             "l", "m",  "n",  "o",   "p", "r",     "s", "t",     "u",  "f", "h",
                                             "c", "ch", "sh", "sht", "a", nullptr, "i", nullptr, "iu", "ia"};

/// A language key that the server sends between two marks.
struct Phrase {
    const char* before;
    const char* key;
    // Left empty, the phrase matches whatever follows it, such as a table number after "<Watch
    // Table".
    const char* after = "";
};

// Plain Backgammon comes last, so that its variants are translated under their own titles.
constexpr Phrase kPhrases[]{
    {"<", "Create a game"},
    {"<", "Connect to"},
    {"<", "Login", ">"},
    {"<", "Logout", ">"},
    {"<", "Begin Game", ">"},
    {"<", "Watch Table"},
    {": ", "Belote 4 Players"},
    {": ", "Belote 3 Players"},
    {": ", "Belote 2 Players"},
    {": ", "Domino 4 Players"},
    {": ", "Domino 3 Players"},
    {": ", "Domino 2 Players"},
    {": ", "Schnapsen (66)"},
    {": ", "Backgammon - Tapa"},
    {": ", "Backgammon - Gulbara"},
    {": ", "Bridge Rubber"},
    {": ", "Duplicate Bridge"},
    {": ", "Chess"},
    {": ", "Poker"},
    {": ", "OKEY"},
    {": ", "Ludo"},
    {": ", "Sergeant Major (3-5-8)"},
    {": ", "Backgammon"},
};

// The longer word must come before the one it begins with. With "korvane" first, "korvanegames"
// would become "velmoragames".
constexpr std::array kOldBrands{"korvanegames", "korvane", "tresk"};

}  // namespace

QString convertToUTF(QString text) {
    for (QChar& c : text) {
        // Code 224 becomes 1072, which is "а" in Unicode. Codes below 127 are the same in both and
        // stay.
        if (c.unicode() >= 127 && c.unicode() <= 255) c.unicode() += kCodePageShift;
    }
    return text;
}

QString convertFromUTF(QString text) {
    for (QChar& c : text) {
        // The bound is 975, the lowest code that convertToUTF produces, so plain Latin text passes
        // unchanged.
        if (c.unicode() >= 127 + kCodePageShift) c.unicode() -= kCodePageShift;
    }
    return text;
}

QString ConvertCyrillicSymbol(QChar character) {
    // Keeps the table index below within 0 to 31. Letters outside this range, such as "ё", are
    // returned as they are.
    if (character < u'А' || character > u'я') return character;
    // Capitals share the entries of the small letters: "Щ" is lowered to "щ", index 25, which
    // gives "sht".
    const char* letters = kLatin.at(character.toLower().unicode() - u'а');
    if (!letters) return character;

    QString latin = letters;
    // Only the first Latin letter is raised, so "Щ" becomes "Sht", also within a word written all
    // in capitals.
    if (character.isUpper()) latin[0] = latin[0].toUpper();
    return latin;
}

QString GetLatString(const QString& text) {
    QString latin;
    for (const QChar character : text) latin += ConvertCyrillicSymbol(character);
    return latin;
}

QString inReadersScript(const QString& text, const LanguageTable& lng) {
    return lng.writtenInCyrillic() ? text : GetLatString(text);
}

QString TranslateMessage(QString text, const LanguageTable& lng) {
    for (const auto& [before, key, after] : kPhrases) {
        // The marks are part of what is searched for and are put back around the translation.
        // "<Login>" is translated, while a bare "Login" in a user's own words is left alone.
        text = text::replaceFirst(text, before + QString(key) + after, before + lng.GetLanguageText(key) + after);
    }
    for (const char* brand : kOldBrands) text = text::replaceFirst(text, brand, "velmora");
    return text;
}

}  // namespace velmora::StringConvert
