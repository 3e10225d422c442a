/*
 * Keeps the open windows in a vector whose back is the top of the stack, and owns them until they
 * are removed. Adding and removing change the vector first and only then call the listener or
 * enable a window, so these meet the stack in its new state. Adding itself enables no window;
 * removing enables whatever is then on top.
 */
#include "ui/stage_elements_manager.h"

#include <algorithm>

#include "core/log.h"

namespace velmora {
namespace {

// "Adding" or "removing a window", and "number of active windows".
void traceChange(const char* change, const WindowBasic& window, int count) {
    traceOut(QString::fromUtf8(change) + " НА ПРОЗОРЕЦ " + window.name() +
             " :: Брой активни прозорци: " + QString::number(count));
}

}  // namespace

WindowBasic* StageElementsManager::fromTop(int depth) const {
    // With three windows, depth 1 gives index 1 and depth 3 gives null. The depth must not be
    // negative.
    return depth < elementsNumb() ? stack_[elementsNumb() - 1 - depth].get() : nullptr;
}

WindowBasic* StageElementsManager::getWindow(const QString& id) const {
    const auto found = std::ranges::find(stack_, id, &WindowBasic::name);
    return found == stack_.end() ? nullptr : found->get();
}

std::vector<WindowBasic*> StageElementsManager::elements() const {
    std::vector<WindowBasic*> windows;
    for (const auto& window : stack_) windows.push_back(window.get());
    return windows;
}

void StageElementsManager::coverPressed() const {
    if (listener_.onCoverPressed) {
        listener_.onCoverPressed();
    } else if (!empty()) {
        activeElement()->blinkWindow();
    }
}

void StageElementsManager::addElement(std::unique_ptr<WindowBasic> window, int depth) {
    // The depth counts down from the top: 5 over two windows is cut to 2, which inserts at the
    // bottom.
    const auto added = stack_.insert(stack_.end() - std::clamp(depth, 0, elementsNumb()), std::move(window));
    traceChange("+ ДОБАВЯНЕ", **added, elementsNumb());
    if (listener_.onPushed) guarded("StageElementsManager :: addElement", listener_.onPushed);
}

std::unique_ptr<WindowBasic> StageElementsManager::removeElement(const WindowBasic& window) {
    const auto found = std::ranges::find(stack_, &window, &std::unique_ptr<WindowBasic>::get);
    if (found == stack_.end()) return nullptr;
    // Taking ownership first keeps the window alive through erase(), since the trace below still
    // reads it.
    std::unique_ptr<WindowBasic> removed = std::move(*found);
    stack_.erase(found);
    traceChange("- ПРЕМАХВАНЕ", window, elementsNumb());
    activateTop();
    return removed;
}

void StageElementsManager::activateTop() {
    if (!empty()) {
        activeElement()->enableWindow();
    } else if (listener_.onEmptied) {
        guarded("StageElementsManager :: removeElement", listener_.onEmptied);
    }
}

}  // namespace velmora
