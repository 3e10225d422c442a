#pragma once

#include <functional>

namespace velmora {

/// The answer of the first rule that has one. A rule takes the situation and gives a std::optional; the rules after
/// the one that answers are not asked.
template <class Situation, class Rule, class... Rules>
constexpr auto firstOf(Situation&& situation, Rule&& rule, Rules&&... rules) {
    auto answer = std::invoke(rule, situation);
    (void)(answer || ... || (answer = std::invoke(rules, situation)));
    return answer;
}

}  // namespace velmora
