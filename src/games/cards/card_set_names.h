#pragma once

#include <QStringList>

namespace velmora {

/// The display name of the face set whose pictures lie in this folder; empty for an unknown folder.
inline QString GetFaceCardsName(const QString& folder) {
    static const QStringList kNames{
        "Velmora", "Vendee", "Computer Themes", "Piatnik Luxury", "Piatnik Italian Cats", "Piatnik Vienna Melan"};
    for (qsizetype index = 0; index < kNames.size(); ++index) {
        if (folder == "CARDS_" + QString::number(index + 1)) return kNames[index];
    }
    return {};
}

/// The display name of a card back, counted from 1 within its folder; empty for an unknown one.
inline QString GetBackCardsName(const QString& folder, int number) {
    static const QStringList kNames{"Velmora", "Piatnik Luxury1"};
    return folder == u"BACK_1" && number > 0 ? kNames.value(number - 1) : QString();
}

}  // namespace velmora
