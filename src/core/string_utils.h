#pragma once

#include <QStringList>

/// General operations on texts. A word character is a Latin letter, a digit or "_".
namespace velmora::StringUtils {

// Each of these gives "" when the part does not occur.
QString afterFirst(const QString& text, const QString& part);
QString afterLast(const QString& text, const QString& part);
QString beforeFirst(const QString& text, const QString& part);
QString beforeLast(const QString& text, const QString& part);
QString between(const QString& text, const QString& start, const QString& end);

bool beginsWith(const QString& text, const QString& prefix);
bool endsWith(const QString& text, const QString& suffix);
bool contains(const QString& text, const QString& part);
bool isEmpty(const QString& text);
bool hasText(const QString& text);    ///< Something other than white space.
bool isNumeric(const QString& text);  ///< A decimal number and nothing else.
int wordCount(const QString& text);

// In `part`, the characters "^", "$" and "|" have their meaning in a regular expression.
int countOf(const QString& text, const QString& part, bool caseSensitive = true);
QString remove(const QString& text, const QString& part, bool caseSensitive = true);

/// The least number of insertions, deletions and substitutions that turn one text into the other.
int editDistance(const QString& a, const QString& b);

/// From 0 to 100.
double similarity(const QString& a, const QString& b);

QString trim(const QString& text);
QString trimLeft(const QString& text);
QString trimRight(const QString& text);
QString removeExtraWhitespace(const QString& text);

/// Adds whole pads until the text is at least `length` long. An empty pad adds nothing.
QString padLeft(QString text, const QString& pad, int length);
QString padRight(QString text, const QString& pad, int length);

/// Without its leading white space, and with its first word, or every word, beginning in upper case.
QString capitalize(const QString& text, bool everyWord = false);

/// In lower case, but for the first word character and the first "i" that stands alone.
QString properCase(const QString& text);

/// With the case of its first word character swapped.
QString swapCase(const QString& text);

QString quote(QString text);
QString reverse(QString text);
QString reverseWords(const QString& text);  ///< Joined with nothing between them.
QString stripTags(QString text);

/// Cut, between words, so that with the suffix it fits `length`.
QString truncate(const QString& text, int length, const QString& suffix = "...");

/// The text in pieces of at most `maximum` characters, each ending with the delimiter where it can.
QStringList block(const QString& text, int maximum, QChar delimiter = u'.');

}  // namespace velmora::StringUtils
