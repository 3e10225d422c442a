#pragma once

#include <QCache>
#include <QHash>
#include <QPixmap>
#include <optional>

namespace velmora {

/// The files that the program shows and plays, below one root folder.
///
/// A picture keeps its established name, such as "files/bid/3.gif", and is served by that file if it exists, else by
/// the .svg or the .png of the same stem. So our drawings stay sharp at any scale, and a deployment can drop in its
/// own. A missing picture is logged once and is then simply not drawn.
class Assets {
public:
    explicit Assets(QString root) : root_(std::move(root)) {}

    QString root() const { return root_; }

    /// The file that serves `path`. Nothing if there is none, or if the path could lead out of the root.
    std::optional<QString> resolve(const QString& path) const;
    bool exists(const QString& path) const { return resolve(path).has_value(); }

    /// A picture's own size, in table pixels; empty if it is missing, or damaged where its size stands.
    QSizeF size(const QString& path);

    /// Has these pictures made ready in the background, where that takes a while: the rest of what a game or a window
    /// is about to show.
    void preload(const QStringList& paths) const;

    /// A picture stretched to exactly `pixels`; null if it is missing or damaged. It is rendered once for each size.
    QPixmap picture(const QString& path, QSize pixels);

private:
    static constexpr int kCacheKilobytes = 24 * 1024;

    struct Source {
        QString file;
        QSizeF size{0, 0};
    };

    Source& source(const QString& path);

    QString root_;
    QHash<QString, Source> sources_;
    QCache<std::pair<QString, QSize>, QPixmap> rendered_{kCacheKilobytes};
};

}  // namespace velmora
