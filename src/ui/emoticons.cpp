#include "ui/emoticons.h"

#include <algorithm>
#include <optional>

namespace velmora {
namespace {

/// How far the start of the search lags behind the step.
constexpr int kLag = 10;

struct ScanBounds {
    int firstStep;
    int overrun;       ///< How far the end of the search may pass the end of the text.
    int pictureBlank;  ///< Which of the blanks the picture starts on.
};

constexpr ScanBounds kHistoryBounds{.firstStep = kLag, .overrun = 0, .pictureBlank = 0};
constexpr ScanBounds kBubbleBounds{.firstStep = 0, .overrun = 1, .pictureBlank = 1};

std::optional<PlacedEmoticon> firstInTableOrder(QStringView text, int from) {
    for (int token = 0; token < emoticons().size(); ++token) {
        const auto index = text.indexOf(emoticons()[token], from);
        if (index >= 0) return PlacedEmoticon{token, static_cast<int>(index)};
    }
    return std::nullopt;
}

void blankOut(EmoticonText& result, PlacedEmoticon found, const ScanBounds& bounds) {
    const int length = static_cast<int>(emoticons()[found.token].size());
    result.text.replace(found.index, length, QString(kEmoticonBlanks, ' '));
    for (PlacedEmoticon& picture : result.pictures) {
        if (picture.index > found.index) picture.index += kEmoticonBlanks - length;
    }
    result.pictures.push_back({found.token, found.index + bounds.pictureBlank});
}

}  // namespace

const QStringList& emoticons() {
    static const QStringList tokens{
        ":)",       ":(",      ":D",        "(cool)",  "(oh)",      ";)",         ";(",      "(grin)",   "(blush)",
        "(kiss)",   ":P",      "(sleep)",   "(puke)",  "(wasntme)", "(hi)",       "(envy)",  "(clap)",   ":?",
        "(whew)",   "(nod)",   "(happy)",   "(rofl)",  "(box)",     "(shake)",    "(y)",     "(n)",      "(chuckle)",
        "(clock)",  "(club)",  "(diamond)", "(heart)", "(spade)",   "(flex)",     "(music)", ";/",       "(yawn)",
        ":@",       "(emo)",   "(deal)",    "(devil)", "(wait)",    "(makeup)",   "(:[",     ":[",       "(dull)",
        "(doh)",    ":8",      ":s",        "(bow)",   "(party)",   "(call)",     "(hug)",   "(h)",      "(u)",
        "(rain)",   "(sun)",   "(smirk)",   "(mail)",  "(pizza)",   "(cake)",     "(cash)",  "(flower)", "(movie)",
        "(dance)",  "(drink)", "(drunk)",   "(smoke)", "(rock)",    "(headbang)", "(fubar)", "(mmm)",    "(phone)",
        "(coffee)", "(beer)",  ":x"};
    return tokens;
}

QString emoticonPicture(int token) {
    return QString("files/emote/%1.jpg").arg(token);
}

// A search window runs over the text, its end twice as fast as its start, and takes at most one token a step.
EmoticonText formatEmoticons(QString text, EmoticonScan scan) {
    const ScanBounds& bounds = scan == EmoticonScan::History ? kHistoryBounds : kBubbleBounds;
    EmoticonText result{std::move(text), {}};
    int end = 2;
    for (int step = bounds.firstStep; step < result.text.size(); ++step) {
        const auto found = firstInTableOrder(QStringView(result.text).left(end), std::max(step - kLag, 0));
        if (found) blankOut(result, *found, bounds);
        end += 2;
        if (end > result.text.size() + bounds.overrun) break;
    }
    return result;
}

}  // namespace velmora
