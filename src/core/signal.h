#pragma once

#include <functional>
#include <vector>

namespace velmora {

/// Tells its listeners of something, in the order in which they connected. For parts of the program that live as
/// long as each other; any other listener connects through Lifetime::guard.
template <class... Arguments>
class Signal {
public:
    void connect(std::function<void(Arguments...)> listener) { listeners_.push_back(std::move(listener)); }

    void operator()(Arguments... arguments) const {
        for (const auto& listener : listeners_) listener(arguments...);
    }

private:
    std::vector<std::function<void(Arguments...)>> listeners_;
};

}  // namespace velmora
