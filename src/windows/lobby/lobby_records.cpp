/*
 * Derives what the lobby shows and filters by from the texts held for tables and players: a status
 * picture, a one-line summary and lists of names. The fields stay strings and are read anew at
 * each call, so nothing here is cached.
 */
#include "windows/lobby/lobby_records.h"

#include <algorithm>

#include "core/seat.h"
#include "core/text.h"

namespace velmora {
namespace {

constexpr int kStatusPictures = 12;
constexpr int kLongestDescription = 70;

bool isGiven(const QString& field) {
    return field != u"-";
}

}  // namespace

bool LobbyTable::isFull() const {
    // Full is a textual match with the same number on both sides, as in "4/4".
    return std::ranges::any_of(otherSeats(kMaxSeats),
                               [this](Seat last) { return pi_ == QString("%1/%1").arg(last.number()); });
}

std::optional<QString> LobbyTable::status_icon() const {
    const int access = isFull() ? 2 : text::atoi(close_game_);
    // Each flag has its own weight, so no two cases share a picture: a started "2/4" table with
    // watchers and no password gives 3 + 0 + 6 = 9. A full table counts as 2 with or without a
    // password.
    const int index = 3 * text::atoi(watch_) + access + (stat_ == u"Play" ? 6 : 0);
    if (index < 0 || index >= kStatusPictures) return std::nullopt;
    return QString("files/RES/t%1.png").arg(index);
}

QString LobbyTable::otherPlayers() const {
    const bool namesNobody =
        std::ranges::all_of(ousers_, [](QChar c) { return c == u'(' || c == u')' || c.isSpace(); });
    return namesNobody ? QString() : ousers_;
}

QString LobbyProfile::summary(const LanguageTable& lng) const {
    const auto item = [&](const QString& key, const QString& value) {
        return QString(", " + lng.GetLanguageText(key) + u'-' + value);
    };

    QString line = name;
    if (isGiven(city)) line += item("City", city);
    if (isGiven(age) && age != u"0") line += item("Age", age);
    if (sex == u"1" || sex == u"2") line += item("Sex", lng.GetLanguageText(sex == u"1" ? "Man" : "Woman")) + ". ";
    if (!isGiven(description)) return line;

    QString words = description;
    if (words.size() > kLongestDescription) words = words.left(kLongestDescription) + "...";
    return line + words;
}

QStringList playersOfDescription(QString description) {
    // A "Computer" that comes first has no blank before it and so stays in the list; PlayerPanel
    // asks for no profile under that name.
    description.remove("->").remove(u',').remove(" Computer");
    return description.section(" /", 0, 0).split(u' ');
}

QStringList GetFiltredUsernames(QString people) {
    // "ann,( bob cat )" becomes "ann bob cat " and "ann,()" becomes "ann ".
    for (const char* filler : {",()", ",( ", "  ", " )"}) people = text::replaceFirst(people, filler, " ");

    // A name counts only if a blank follows it, and none counts after a gap.
    QStringList names = people.split(u' ');
    names.removeLast();
    // Without a gap indexOf gives -1, and mid(0, -1) keeps the whole list.
    return names.mid(0, names.indexOf(QString())).mid(0, kMaxSeats);
}

}  // namespace velmora
