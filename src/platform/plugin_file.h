#pragma once

#include <QPluginLoader>
#include <QString>

namespace velmora {

/// The plugin in `file` if it declares the interface `iid`; otherwise null, and `why` says what went wrong. The id is
/// read from the file without running any of it. The library is never unloaded, so what it makes may outlive the
/// loader.
template <class Interface>
Interface* loadPlugin(const QString& file, const char* iid, QString& why) {
    QPluginLoader loader(file);
    const bool ours = loader.metaData().value("IID") == QString(iid);
    auto* plugin = ours ? qobject_cast<Interface*>(loader.instance()) : nullptr;
    if (!plugin) why = loader.errorString();
    return plugin;
}

}  // namespace velmora
