#include "platform/assets.h"

#include <QFileInfo>
#include <QImageReader>
#include <QXmlStreamReader>
#include <algorithm>

#include "core/log.h"
#include "platform/drawing.h"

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

// Reading a whole drawing for its size takes about as long as drawing it, so the size is read from the first element
// where it stands there in plain numbers.
QSizeF statedSize(const QString& file) {
    QFile input(file);
    QXmlStreamReader drawing(&input);
    if (input.open(QIODevice::ReadOnly) && drawing.readNextStartElement() && drawing.name() == u"svg") {
        bool hasWidth = false;
        bool hasHeight = false;
        const QSizeF size(drawing.attributes().value(QLatin1StringView("width")).toDouble(&hasWidth),
                          drawing.attributes().value(QLatin1StringView("height")).toDouble(&hasHeight));
        if (hasWidth && hasHeight) return size;
    }
    return drawingSize(file);
}

QSizeF sizeOf(const QString& file) {
    return isDrawing(file) ? statedSize(file) : QImageReader(file).size();
}

/// Null if the file cannot be read.
QImage render(const QString& file, QSize pixels) {
    if (!isDrawing(file)) return QImage(file).scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return renderDrawing(file, pixels);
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

void Assets::preload(const QStringList& paths) const {
    QStringList drawings;
    for (const QString& path : paths) {
        if (const auto file = resolve(path); file && isDrawing(*file)) drawings << *file;
    }
    loadDrawingsLater(drawings);
}

QPixmap Assets::picture(const QString& path, QSize pixels) {
    const std::pair key{path, pixels};
    if (const QPixmap* known = rendered_.object(key)) return *known;

    Source& from = source(path);
    if (from.size.isEmpty() || pixels.isEmpty() || (isDrawing(from.file) && !drawingReady(from.file))) return {};
    const QImage image = render(from.file, pixels);
    if (image.isNull()) {
        // Its size could be read, but not the rest.
        from.size = {0, 0};
        traceError("Assets", "damaged picture " + path);
        return {};
    }
    const QPixmap picture = QPixmap::fromImage(image);

    // Even a picture larger than the whole cache must stay in it, or it would be rendered for every frame.
    const qsizetype kilobytes = qsizetype{pixels.width()} * pixels.height() / 256 + 1;
    rendered_.insert(key, new QPixmap(picture), std::min<qsizetype>(kilobytes, kCacheKilobytes / 2));
    return picture;
}

Assets::Source& Assets::source(const QString& path) {
    if (const auto known = sources_.find(path); known != sources_.end()) return *known;

    Source found;
    if (const auto file = resolve(path)) found = {*file, sizeOf(*file).expandedTo({0, 0})};
    if (found.size.isEmpty()) traceError("Assets", "missing or damaged picture " + path);
    return *sources_.insert(path, found);
}

}  // namespace velmora
