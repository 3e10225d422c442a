/*
 * Loads the pictures in a chain of short steps on the UI clock, so that the event loop runs
 * between batches and the bar can move. `loadAssets` puts up the bar and defers the listing, and
 * `loadSome` then queues itself until `loaded_` reaches the end of `pictures_`. The chain ends
 * with either a failure or the completion told to the shell.
 */
#include "games/table/asset_loader.h"

#include "core/log.h"
#include "ui/ui_context.h"

namespace velmora {
namespace {

constexpr qsizetype kPicturesAtOnce = 8;
constexpr QRectF kPlayingField{0, 0, 780, 506};

}  // namespace

void AssetLoader::loadAssets(List pictures, QGraphicsItem& table) {
    bar_ = std::make_unique<Preloader>(services_.ui.clock, PreloaderStyle{}, &table);
    bar_->centerIn(kPlayingField);
    bar_->fadeIn();
    later([this, pictures = std::move(pictures)] {
        try {
            pictures_ = pictures();
        } catch (const std::exception& error) {
            return services_.host.gameLoadFailed(QString::fromUtf8(error.what()));
        }
        // What the table shows first is drawn as soon as it is in; the rest of the game follows meanwhile.
        services_.ui.assets.preload(pictures_);
        loadSome();
    });
}

void AssetLoader::later(std::function<void()> step) {
    services_.ui.clock.after(0ms, module_, [step = std::move(step)] { guarded("AssetLoader", step); });
}

void AssetLoader::loadSome() {
    // With 20 pictures the batches end at 8, 16 and 20. `loaded_` outlives the call, so the next
    // step goes on where this one stopped; an empty list completes at once.
    for (const qsizetype end = std::min(loaded_ + kPicturesAtOnce, pictures_.size()); loaded_ < end; ++loaded_) {
        // The size is asked for even where gaps are tolerated; an empty one ends the loading only
        // if the module needs every picture.
        if (services_.ui.assets.size(pictures_[loaded_]).isEmpty() && needsEveryPicture_) {
            return services_.host.gameLoadFailed("missing or damaged picture " + pictures_[loaded_]);
        }
    }
    if (loaded_ < pictures_.size()) {
        bar_->setProgress(static_cast<qreal>(loaded_) / static_cast<qreal>(pictures_.size()));
        return later([this] { loadSome(); });
    }
    bar_.reset();
    services_.host.GameLoadComplete();
}

}  // namespace velmora
