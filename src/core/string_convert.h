#pragma once

#include <QString>

#include "core/language_table.h"

/// The server's free texts on their way to the screen. Each message applies these in an order of its own.
namespace velmora::StringConvert {

/// Between Windows-1251 codes and Unicode, for text whose Cyrillic letters come as single-byte codes: this raises
/// every code from 127 to 255 into the Cyrillic block, and back. No message of this system's own wire is such a text:
/// its server and clients carry UTF-8 throughout, and re-coding it would turn the accented letters of most languages
/// into Cyrillic ones.
QString convertToUTF(QString text);
QString convertFromUTF(QString text);

/// A letter of the Bulgarian alphabet in one to three Latin letters; any other character as it is.
QString ConvertCyrillicSymbol(QChar character);
QString GetLatString(const QString& text);

/// The text as a reader of `lng` can read it: as it was written if his language is written in Cyrillic, else with
/// the Bulgarian letters in Latin ones.
QString inReadersScript(const QString& text, const LanguageTable& lng);

/// Translates the server's fixed phrases and game titles, and rewrites the old brand words. Each only where it first
/// occurs.
QString TranslateMessage(QString text, const LanguageTable& lng);

}  // namespace velmora::StringConvert
