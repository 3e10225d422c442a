#pragma once

#include "core/language_table.h"
#include "core/signal.h"
#include "shell/configuration.h"
#include "ui/preloader.h"

namespace velmora {

/// The interface language: the one that the client starts in, and changing it.
class LanguageChoice {
public:
    /// Takes the stored language, else the one asked for at launch, else the device's; failing these, English.
    /// Throws if not even that table loads.
    LanguageChoice(const Configuration& configuration, ProfileStore& profile);

    const Language& current() const { return current_; }

    /// True if the launch named a language that is not one of ours, or whose table would not load when it was wanted.
    bool refusedLaunchLanguage() const { return refusedLaunchLanguage_; }

    /// Loads another table behind the preloader. If it cannot be loaded, the current one stays.
    void changeLanguage(const QString& name, Clock& clock, Preloader& preloader);

    /// Also after a change that failed, so that whatever showed the new name goes back to the old one.
    Signal<const Language&> changed;

private:
    Language load(const QString& name) const;
    void take(Language language);

    const Configuration& configuration_;
    ProfileStore& profile_;
    Language current_;
    Lifetime pendingChange_;
    bool refusedLaunchLanguage_ = false;
};

}  // namespace velmora
