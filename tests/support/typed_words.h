#pragma once

#include <QString>
#include <array>

namespace velmora::test {

/// A few words as a player of each language types them, with the letters that set his alphabet apart.
struct TypedWords {
    const char* language;
    QString typed;
    /// As a reader whose interface is not in Cyrillic sees them: Bulgarian letters in Latin ones, the rest as typed.
    QString readInLatin;
};

inline const std::array<TypedWords, 23> kWordsOfEveryLanguage{{
    {"Arabic", "مرحبا يا صديقي", "مرحبا يا صديقي"},
    {"Bulgarian", "Здравей, щъркел ЮЯ", "Zdravei, shtarkel IuIa"},
    {"Croatian", "Ćevapčići i đuveč", "Ćevapčići i đuveč"},
    {"Czech", "Příliš žluťoučký kůň", "Příliš žluťoučký kůň"},
    {"Danish", "Blåbærgrød på Ærø", "Blåbærgrød på Ærø"},
    {"Dutch", "Één ruïne, ĳsje", "Één ruïne, ĳsje"},
    {"English", "Good luck, mate!", "Good luck, mate!"},
    {"French", "Ça déçoit, l'œuvre à l'été", "Ça déçoit, l'œuvre à l'été"},
    {"German", "Grüße aus Köln, Maß", "Grüße aus Köln, Maß"},
    {"Greek", "Καλή τύχη, φίλε", "Καλή τύχη, φίλε"},
    {"Hebrew", "בהצלחה, חבר", "בהצלחה, חבר"},
    {"Hungarian", "Árvíztűrő tükörfúrógép", "Árvíztűrő tükörfúrógép"},
    {"Italian", "Però è già così", "Però è già così"},
    {"Macedonian", "Ѓубре, ќерка, ѕвезда", "Ѓubre, ќerka, ѕvezda"},
    {"Polish", "Zażółć gęślą jaźń", "Zażółć gęślą jaźń"},
    {"Portuguese", "Não, coração, maçã", "Não, coração, maçã"},
    {"Romanian", "Șansă și țuică, în", "Șansă și țuică, în"},
    {"Russian", "Съешь ещё этих булок", "Saeshi eshtё эtih bulok"},
    {"Serbian", "Љубав, ђак, џеп", "Љubav, ђak, џep"},
    {"Slovenian", "Čaša, šola, žaba", "Čaša, šola, žaba"},
    {"Spanish", "¡Señor, qué año!", "¡Señor, qué año!"},
    {"Swedish", "Smörgåsbord är gött", "Smörgåsbord är gött"},
    {"Turkish", "Işık, ğüşöç, İstanbul", "Işık, ğüşöç, İstanbul"},
}};

}  // namespace velmora::test
