#pragma once

#include <functional>

#include "games/api/module_services.h"
#include "ui/preloader.h"

namespace velmora {

/// Loads a module's pictures a few at a time behind a progress bar, and then tells the shell how it went.
class AssetLoader {
public:
    /// The pictures to load. It may throw if it cannot even name them.
    using List = std::function<QStringList()>;

    AssetLoader(const ModuleServices& services, const Lifetime& module, bool needsEveryPicture)
        : services_(services), module_(module), needsEveryPicture_(needsEveryPicture) {}

    /// The shell hears nothing from inside this call.
    void loadAssets(List pictures, QGraphicsItem& table);

private:
    void later(std::function<void()> step);
    void loadSome();

    const ModuleServices& services_;
    const Lifetime& module_;
    bool needsEveryPicture_;
    QStringList pictures_;
    qsizetype loaded_ = 0;
    std::unique_ptr<Preloader> bar_;
};

}  // namespace velmora
