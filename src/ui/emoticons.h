#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace velmora {

/// The 75 tokens. A token's position is its picture's number, and decides between tokens that overlap.
const QStringList& emoticons();

/// The asset that stands for a token.
QString emoticonPicture(int token);

/// The number of blanks that make room for a picture.
inline constexpr int kEmoticonBlanks = 6;

/// Where a text is shown. The two places look for tokens within slightly different bounds.
enum class EmoticonScan { History, Bubble };

struct PlacedEmoticon {
    int token;
    /// The character at whose top left corner the picture goes.
    int index;

    bool operator==(const PlacedEmoticon&) const = default;
};

/// A text with blanks in place of each token, and the pictures to lay over them.
struct EmoticonText {
    QString text;
    std::vector<PlacedEmoticon> pictures;
};

/// The cost grows with the square of the length, so hand it only what is on view.
EmoticonText formatEmoticons(QString text, EmoticonScan scan);

}  // namespace velmora
