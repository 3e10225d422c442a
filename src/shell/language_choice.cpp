#include "shell/language_choice.h"

#include <stdexcept>

#include "core/languages.h"
#include "core/log.h"

namespace velmora {
namespace {

const QString kStoredLanguage = "language";

}  // namespace

LanguageChoice::LanguageChoice(const Configuration& configuration, ProfileStore& profile)
    : configuration_(configuration), profile_(profile) {
    const QString& asked = configuration.launch.lang;
    QString wanted = profile.GetProfileString(kStoredLanguage);
    if (wanted.isEmpty()) wanted = asked;
    if (wanted.isEmpty()) wanted = languageOfDevice(configuration.deviceLanguage);

    Language language = load(wanted);
    // A stored language wins over the launch's, but a name that is none of ours is still a mistake to point out.
    refusedLaunchLanguage_ = !asked.isEmpty() && (!isLanguage(asked) || (wanted == asked && !language));
    if (!language) language = load(kEnglish);
    if (!language) throw std::runtime_error("There is no language table in " + configuration.assetRoot.toStdString());
    take(std::move(language));
}

void LanguageChoice::changeLanguage(const QString& name, Clock& clock, Preloader& preloader) {
    preloader.reset();
    preloader.setProgress(1);
    preloader.fadeIn();

    // The choice is stored as it is made, not once its table is in: a page may be reloaded or closed meanwhile.
    if (isLanguage(name)) profile_.WriteProfileString(kStoredLanguage, name);
    pendingChange_.renew();
    clock.after(kFadeTime, pendingChange_, [this, name, &preloader] {
        preloader.fadeOut();
        // A table that would not load leaves the language that is in use, stored again.
        if (Language language = load(name))
            take(std::move(language));
        else
            take(current_);
        changed(current_);
    });
}

Language LanguageChoice::load(const QString& name) const {
    const Deployment& site = configuration_.deployment;
    Language language = LanguageTable::load(name, configuration_.assetRoot + "/lngs", site.domain, site.email);
    if (!language) traceError("loadLanguage", "cannot load the language \"" + name + '"');
    return language;
}

void LanguageChoice::take(Language language) {
    current_ = std::move(language);
    profile_.WriteProfileString(kStoredLanguage, current_->name());
}

}  // namespace velmora
