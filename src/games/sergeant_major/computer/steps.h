#pragma once

#include <initializer_list>

namespace velmora::sergeant_major {

/// Points that are earned from some count on.
struct Step {
    int from;
    int points;
};

/// The sum of every step that the count reaches.
constexpr int stepped(int count, std::initializer_list<Step> steps) {
    int sum = 0;
    for (const Step& step : steps) sum += count >= step.from ? step.points : 0;
    return sum;
}

constexpr int pointsIf(bool condition, int points) {
    return condition ? points : 0;
}

}  // namespace velmora::sergeant_major
