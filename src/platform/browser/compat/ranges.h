/*
 * Puts function objects under the names of the algorithms in std::ranges and of the views in
 * std::views, so that calls written for C++20 compile unchanged. An algorithm takes its range
 * apart into begin and end and, where it has a projection, folds that into the predicate or
 * comparison through the helpers in compat. Results are those of the iterator algorithms: a bare
 * iterator, a value or nothing, not C++20's result structs or its guard against dangling. The
 * views are pairs of iterators joined to a range with `|`; they own no elements, so the range must
 * outlive them.
 */
#pragma once

// The range algorithms and views of C++20 that the code uses, for the browser's standard library, which is too old to
// have them. Each forwards to the algorithm of the same name that takes iterators, with the same defaults. Nothing else
// includes this file: the browser's build puts it before every source.

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <ranges>

namespace std::ranges {
namespace compat {

// Applies the projection to each argument by itself, so one wrapper serves predicates of one value
// and comparisons of two: with less and a negating projection, 3 and 5 become less(-3, -5), which
// is false. It holds both callables by reference, so it must not outlive the call whose parameters
// they are.
template <class Function, class Projection>
constexpr auto projected(Function& function, Projection& projection) {
    return [&](auto&&... values) -> decltype(auto) {
        return std::invoke(function, std::invoke(projection, std::forward<decltype(values)>(values))...);
    };
}

// Also keeps references only, to the projection and to the value sought. std::invoke lets the
// projection be a pointer to a member.
template <class Projection>
constexpr auto projectedEqual(Projection& projection, const auto& value) {
    return [&](auto&& item) { return std::invoke(projection, item) == value; };
}

}  // namespace compat

// The trailing return type removes the lambda from consideration when the argument has no begin
// and end. It names the bare predicate, which is enough, since the result type of these algorithms
// does not depend on it.
#define VELMORA_RANGE_PREDICATE(name)                                                                  \
    inline constexpr auto name =                                                                       \
        []<class Projection = std::identity>(auto&& range, auto predicate, Projection projection = {}) \
            ->decltype(std::name(std::ranges::begin(range), std::ranges::end(range), predicate)) {     \
        return std::name(std::ranges::begin(range), std::ranges::end(range),                           \
                         compat::projected(predicate, projection));                                    \
    };
// On an empty range any_of is false, while all_of and none_of are true. partition_point needs a
// range already split by the predicate. stable_partition returns the start of the second group,
// where C++20 gives a subrange.
VELMORA_RANGE_PREDICATE(find_if)
VELMORA_RANGE_PREDICATE(find_if_not)
VELMORA_RANGE_PREDICATE(any_of)
VELMORA_RANGE_PREDICATE(all_of)
VELMORA_RANGE_PREDICATE(none_of)
VELMORA_RANGE_PREDICATE(count_if)
VELMORA_RANGE_PREDICATE(partition_point)
VELMORA_RANGE_PREDICATE(stable_partition)
#undef VELMORA_RANGE_PREDICATE

struct Find {
    // find(first, last, value) and find(range, value, projection) both have three arguments; the
    // constraints tell them apart, as an iterator is not a range.
    template <class Iterator, class Value, class Projection = std::identity>
    requires std::input_iterator<Iterator>
    constexpr Iterator operator()(Iterator first, Iterator last, const Value& value, Projection projection = {}) const {
        // std::find has no place for a projection, hence find_if with an equality test.
        return std::find_if(first, last, compat::projectedEqual(projection, value));
    }
    template <class Range, class Value, class Projection = std::identity>
    requires std::ranges::range<Range>
    constexpr auto operator()(Range&& range, const Value& value, Projection projection = {}) const {
        // Without a match this is the range's end. The iterator points into the caller's range, so
        // it is of no use after a temporary one is gone.
        return (*this)(std::ranges::begin(range), std::ranges::end(range), value, projection);
    }
};
inline constexpr Find find;

inline constexpr auto count =
    []<class Projection = std::identity>(auto&& range, const auto& value, Projection projection = {}) {
    return std::count_if(std::ranges::begin(range), std::ranges::end(range), compat::projectedEqual(projection, value));
};

// The function is taken by value and not handed back: what it gathers must go through references,
// not its own members.
inline constexpr auto for_each = [](auto&& range, auto function) {
    std::for_each(std::ranges::begin(range), std::ranges::end(range), function);
};

// Both values must have one type, and neither may refer to an element of the range, which could
// change halfway through.
inline constexpr auto replace = [](auto&& range, const auto& old, const auto& now) {
    std::replace(std::ranges::begin(range), std::ranges::end(range), old, now);
};

inline constexpr auto reverse = [](auto&& range) { std::reverse(std::ranges::begin(range), std::ranges::end(range)); };

// The target needs room for every element, or must be an inserter; the result is the position
// after the last one written.
inline constexpr auto copy = [](auto&& range, auto out) {
    return std::copy(std::ranges::begin(range), std::ranges::end(range), out);
};

// The projection only feeds the predicate; the elements are written as they are.
inline constexpr auto copy_if =
    []<class Projection = std::identity>(auto&& range, auto out, auto predicate, Projection projection = {}) {
    return std::copy_if(std::ranges::begin(range), std::ranges::end(range), out,
                        compat::projected(predicate, projection));
};

struct Transform {
    template <class Range, class Out, class Function>
    requires std::ranges::range<Range>
    constexpr auto operator()(Range&& range, Out out, Function function) const {
        return std::transform(std::ranges::begin(range), std::ranges::end(range), out, function);
    }
    // Only the first range's end is checked, so the second must be at least as long. C++20 would
    // stop at the shorter one.
    template <class Range, class Other, class Out, class Function>
    requires std::ranges::range<Other>
    constexpr auto operator()(Range&& range, Other&& other, Out out, Function function) const {
        return std::transform(std::ranges::begin(range), std::ranges::end(range), std::ranges::begin(other), out,
                              function);
    }
};
inline constexpr Transform transform;

struct Sort {
    template <class Iterator, class Comparison = std::ranges::less, class Projection = std::identity>
    requires std::random_access_iterator<Iterator>
    constexpr void operator()(Iterator first, Iterator last, Comparison comparison = {},
                              Projection projection = {}) const {
        std::sort(first, last, compat::projected(comparison, projection));
    }
    // Passing `{}` as the comparison selects the default less, which is how a caller reaches the
    // projection alone. Equal elements may change places; stable_sort keeps their order.
    template <class Range, class Comparison = std::ranges::less, class Projection = std::identity>
    requires std::ranges::range<Range>
    constexpr void operator()(Range&& range, Comparison comparison = {}, Projection projection = {}) const {
        (*this)(std::ranges::begin(range), std::ranges::end(range), comparison, projection);
    }
};
inline constexpr Sort sort;

inline constexpr auto stable_sort = []<class Comparison = std::ranges::less, class Projection = std::identity>(
    auto&& range, Comparison comparison = {}, Projection projection = {}) {
    std::stable_sort(std::ranges::begin(range), std::ranges::end(range), compat::projected(comparison, projection));
};

inline constexpr auto is_sorted = []<class Comparison = std::ranges::less, class Projection = std::identity>(
    auto&& range, Comparison comparison = {}, Projection projection = {}) {
    return std::is_sorted(std::ranges::begin(range), std::ranges::end(range),
                          compat::projected(comparison, projection));
};

// Of several equal largest elements the first is found; an empty range gives its end.
inline constexpr auto max_element = []<class Comparison = std::ranges::less, class Projection = std::identity>(
    auto&& range, Comparison comparison = {}, Projection projection = {}) {
    return std::max_element(std::ranges::begin(range), std::ranges::end(range),
                            compat::projected(comparison, projection));
};

inline constexpr auto min_element = []<class Comparison = std::ranges::less, class Projection = std::identity>(
    auto&& range, Comparison comparison = {}, Projection projection = {}) {
    return std::min_element(std::ranges::begin(range), std::ranges::end(range),
                            compat::projected(comparison, projection));
};

struct Extreme {
    // Turns the comparison's operands round, so that one type serves both max and min.
    bool largest;

    // Returns a reference to one of its arguments, so a result from temporaries must be copied
    // within the same expression. Ranges are shut out here, so two strings, for example, are not
    // compared by this overload.
    template <class Value, class Comparison = std::ranges::less, class Projection = std::identity>
    requires(!std::ranges::range<Value>) constexpr const Value& operator()(const Value& a, const Value& b,
                                                                           Comparison comparison = {},
                                                                           Projection projection = {}) const {
        // With 3 and 5, max asks less(3, 5) and takes b; min asks less(5, 3) and keeps a. On a tie
        // a stays.
        const bool bWins = largest ? std::invoke(comparison, std::invoke(projection, a), std::invoke(projection, b))
                                   : std::invoke(comparison, std::invoke(projection, b), std::invoke(projection, a));
        return bWins ? b : a;
    }
    // A braced list cannot be deduced as a Range, so it needs this overload. The result is a copy,
    // since the list ends with the call.
    template <class Value, class Comparison = std::ranges::less, class Projection = std::identity>
    constexpr Value operator()(std::initializer_list<Value> values, Comparison comparison = {},
                               Projection projection = {}) const {
        return pick(values, comparison, projection);
    }
    template <class Range, class Comparison = std::ranges::less, class Projection = std::identity>
    requires std::ranges::range<Range>
    constexpr auto operator()(Range&& range, Comparison comparison = {}, Projection projection = {}) const {
        return pick(range, comparison, projection);
    }

private:
    // The range must hold at least one element, because the best one is read at the end without a
    // check, and its iterators must allow a second pass.
    template <class Range, class Comparison, class Projection>
    constexpr auto pick(Range&& range, Comparison& comparison, Projection& projection) const {
        auto best = std::ranges::begin(range);
        for (auto at = best; at != std::ranges::end(range); ++at) {
            const bool better =
                largest ? std::invoke(comparison, std::invoke(projection, *best), std::invoke(projection, *at))
                        : std::invoke(comparison, std::invoke(projection, *at), std::invoke(projection, *best));
            // Only a strictly better element takes over: for the largest of 4, 7, 7 the second
            // element wins and the third does not replace it.
            if (better) best = at;
        }
        return *best;
    }
};
inline constexpr Extreme max{true};
inline constexpr Extreme min{false};

inline constexpr auto adjacent_find = [](auto&& range) {
    return std::adjacent_find(std::ranges::begin(range), std::ranges::end(range));
};

// Needs an ascending range: in 1, 3, 3, 5 the bound of 3 is the position of 5.
inline constexpr auto upper_bound = [](auto&& range, const auto& value) {
    return std::upper_bound(std::ranges::begin(range), std::ranges::end(range), value);
};

inline constexpr auto binary_search = [](auto&& range, const auto& value) {
    return std::binary_search(std::ranges::begin(range), std::ranges::end(range), value);
};

// Both ranges must be sorted, and duplicates count: 1, 2, 2 includes 2, 2 but not 2, 2, 2.
inline constexpr auto includes = [](auto&& range, auto&& other) {
    return std::includes(std::ranges::begin(range), std::ranges::end(range), std::ranges::begin(other),
                         std::ranges::end(other));
};

// Ranges of different lengths are unequal, whatever the predicate says.
inline constexpr auto equal = [](auto&& range, auto&& other, auto predicate) {
    return std::equal(std::ranges::begin(range), std::ranges::end(range), std::ranges::begin(other),
                      std::ranges::end(other), predicate);
};

}  // namespace std::ranges

namespace std::ranges::compat {

template <class Iterator>
struct Span {
    Iterator first;
    Iterator last;
    Iterator begin() const { return first; }
    Iterator end() const { return last; }
    // Needs random access iterators, but is only compiled where it is used, so a Span of simpler
    // ones still works. The index is not checked.
    decltype(auto) operator[](std::ptrdiff_t n) const { return first[n]; }
};
// Lets `Span{first, last}` deduce its type; both ends must have the same one.
template <class Iterator>
Span(Iterator, Iterator) -> Span<Iterator>;

// An empty tag: argument-dependent lookup finds the friend `|` through it. Views can be chained,
// as a new Span copies the iterators and does not need the previous Span.
struct Reverse {
    template <class Range>
    friend auto operator|(Range&& range, Reverse) {
        return Span{std::make_reverse_iterator(std::ranges::end(range)),
                    std::make_reverse_iterator(std::ranges::begin(range))};
    }
};

struct Drop {
    std::ptrdiff_t count;
    template <class Range>
    friend auto operator|(Range&& range, Drop drop) {
        // Capping at the size keeps the start within the range: of 5 elements, dropping 2 leaves
        // 3, and dropping 9 leaves none. The count must not be negative.
        const auto size = std::distance(std::ranges::begin(range), std::ranges::end(range));
        return Span{std::next(std::ranges::begin(range), std::min(drop.count, size)), std::ranges::end(range)};
    }
};

/// Counts through the integers.
struct Counter {
    using iterator_category = std::random_access_iterator_tag;
    using value_type = int;
    using difference_type = std::ptrdiff_t;
    using pointer = const int*;
    using reference = int;

    int value;

    // Gives the number itself and not a reference, as no element is stored; a reversed Counter,
    // which reads through a temporary copy, therefore works too.
    int operator*() const { return value; }
    int operator[](difference_type n) const { return value + static_cast<int>(n); }
    Counter& operator++() { return ++value, *this; }
    Counter operator++(int) { return {value++}; }
    Counter& operator--() { return --value, *this; }
    Counter operator--(int) { return {value--}; }
    Counter& operator+=(difference_type n) { return value += static_cast<int>(n), *this; }
    Counter& operator-=(difference_type n) { return value -= static_cast<int>(n), *this; }
    friend Counter operator+(Counter c, difference_type n) { return c += n; }
    friend Counter operator+(difference_type n, Counter c) { return c += n; }
    friend Counter operator-(Counter c, difference_type n) { return c -= n; }
    // Lets std::distance work in one step: from 2 to 6 is 4. The subtraction is done in int, so
    // the ends must lie no further apart than an int can hold.
    friend difference_type operator-(Counter a, Counter b) { return a.value - b.value; }
    // Also brings `==`, from which the `!=` that ends a range-based for is made.
    friend auto operator<=>(Counter, Counter) = default;
};

}  // namespace std::ranges::compat

namespace std::views {
inline constexpr std::ranges::compat::Reverse reverse;
inline constexpr auto drop = [](std::ptrdiff_t count) { return std::ranges::compat::Drop{count}; };
// Leaves out last: iota(2, 5) gives 2, 3, 4, and equal ends give nothing. first must not exceed
// last, since a loop stops only on meeting last exactly.
inline constexpr auto iota = [](int first, int last) {
    return std::ranges::compat::Span<std::ranges::compat::Counter>{{first}, {last}};
};
}  // namespace std::views
