#pragma once

#include "games/sergeant_major/rules/declaration.h"
#include "games/table/table_dialogs.h"

namespace velmora::sergeant_major {

/// Asks the user for his declaration. Only a choice closes it; removed, it makes his first open contract.
class NaddavaneBlatoWindow final : public GameDialog {
public:
    static inline const QString kId = "NaddavaneBlatoWindow";

    NaddavaneBlatoWindow(const UiContext& ui, const Language& language, const UsedDeclarations& Obiavi,
                         std::function<void(Declaration)> answer);

private:
    std::function<void()> choosing(Declaration declaration);

    std::optional<Declaration> chosen_;
};

}  // namespace velmora::sergeant_major
