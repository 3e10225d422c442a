#pragma once

#include <string>

#include "games/bridge/rules/duplicate.h"
#include "games/rules/translate.h"

namespace velmora::bridge {

using Names = PerPlayer<std::string>;

/// The contract, who said it and how it went, on two lines.
std::string resultText(const DealResult& deal, const Names& names, const Translate& text);

/// What duplicate adds to that: the duty, the points made and the IMPs, each after a line break.
std::string boardLines(const BoardScore& score, const Translate& text);

/// A board's note in the board list.
std::string boardText(const BoardScore& score, const Names& names, const Translate& text);

std::string zoneText(Zone zone, const Translate& text);

/// What a row of the rubber sheet is for. Empty for the line under a game and for a code that means nothing.
std::string textBelowLine(int code, const Translate& text);
std::string textAboveLine(int code, const Translate& text);

}  // namespace velmora::bridge
