#include "platform/assets.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>

#include "core/log.h"

namespace velmora {
namespace {

// Paths come from the card set catalogue and from the server too.
bool staysInsideRoot(const QString& path) {
    return !path.startsWith(u'/') && !path.contains(u':') && !path.contains(u'\\') && !path.contains(QChar::Null) &&
           !path.split(u'/').contains(u"..");
}

bool isDrawing(const QString& file) {
    return file.endsWith(u".svg");
}

QSizeF sizeOf(const QString& file) {
    return isDrawing(file) ? QSvgRenderer(file).defaultSize() : QImageReader(file).size();
}

QImage render(const QString& file, QSize pixels) {
    if (!isDrawing(file)) return QImage(file).scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QSvgRenderer(file).render(&painter);
    return image;
}

}  // namespace

std::optional<QString> Assets::resolve(const QString& path) const {
    if (!staysInsideRoot(path)) return std::nullopt;

    const QString file = root_ + u'/' + path;
    const QString stem = path.contains(u'.') ? file.left(file.lastIndexOf(u'.')) : file;
    for (const QString& candidate : {file, stem + ".svg", stem + ".png"}) {
        if (QFileInfo(candidate).isFile()) return candidate;
    }
    return std::nullopt;
}

QSizeF Assets::size(const QString& path) {
    return source(path).size;
}

QPixmap Assets::picture(const QString& path, QSize pixels) {
    const std::pair key{path, pixels};
    if (const QPixmap* known = rendered_.object(key)) return *known;

    const Source& from = source(path);
    if (from.size.isEmpty() || pixels.isEmpty()) return {};
    const QPixmap picture = QPixmap::fromImage(render(from.file, pixels));

    // Even a picture larger than the whole cache must stay in it, or it would be rendered for every frame.
    const qsizetype kilobytes = qsizetype{pixels.width()} * pixels.height() / 256 + 1;
    rendered_.insert(key, new QPixmap(picture), std::min<qsizetype>(kilobytes, kCacheKilobytes / 2));
    return picture;
}

const Assets::Source& Assets::source(const QString& path) {
    if (const auto known = sources_.constFind(path); known != sources_.constEnd()) return *known;

    Source found;
    if (const auto file = resolve(path)) found = {*file, sizeOf(*file).expandedTo({0, 0})};
    if (found.size.isEmpty()) traceError("Assets", "missing or damaged picture " + path);
    return *sources_.insert(path, found);
}

}  // namespace velmora
