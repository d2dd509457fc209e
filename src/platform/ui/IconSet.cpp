/*
 * Finds and renders icons of one packaged theme. A process-wide index, built on first use, maps
 * each icon name to its PNG files by pixel size, taken from the first theme folder that yields any
 * file; pixmap() then picks the rendering that suits the screen's pixel ratio, scales it and
 * optionally tints it. setSearchRoot() replaces the index, so the next lookup scans again.
 */
#include "platform/ui/IconSet.h"

#include <QDir>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QStandardPaths>

#include <cmath>
#include <map>

namespace ui {

namespace {

constexpr auto kThemeName = "Adwaita";

// Icon name -> (pixel size -> file). The theme ships each icon as PNG renderings at fixed sizes
// ("48x48/places/user-home-symbolic.symbolic.png"); the SVG originals need a renderer Qt does not
// bring by default, so only the PNGs are indexed.
struct Index {
    QString root;
    bool built = false;
    QHash<QString, std::map<int, QString>> files;
};

Index& index()
{
    static Index instance;
    return instance;
}

QStringList themeRoots()
{
    // A root set by setSearchRoot is the only place searched; otherwise each generic data folder
    // is tried before the system folder.
    if (!index().root.isEmpty())
        return {index().root};
    QStringList roots;
    for (const QString& base : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        roots << QDir(base).filePath(QStringLiteral("icons/") + QLatin1String(kThemeName));
    roots << QStringLiteral("/usr/share/icons/") + QLatin1String(kThemeName);
    return roots;
}

void buildIndex()
{
    Index& idx = index();
    if (idx.built)
        return;
    // Marked built before scanning, so a theme that is not found is not searched for again until
    // setSearchRoot resets the index.
    idx.built = true;
    for (const QString& rootPath : themeRoots()) {
        const QDir root(rootPath);
        if (!root.exists())
            continue;
        for (const QString& sizeDir : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const int x = sizeDir.indexOf(QLatin1Char('x'));
            bool ok = false;
            // Only folders named like "48x48" count, the number before the x being the pixel size;
            // "scalable" or "x48" are skipped.
            const int pixels = x > 0 ? sizeDir.left(x).toInt(&ok) : 0;
            if (!ok || pixels <= 0)
                continue;
            const QDir sized(root.filePath(sizeDir));
            for (const QString& context : sized.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
                const QDir files(sized.filePath(context));
                for (const QString& file : files.entryList({QStringLiteral("*.png")}, QDir::Files)) {
                    // Drops ".png", then ".symbolic", so "user-home-symbolic.symbolic.png" is
                    // indexed as "user-home-symbolic"; emplace keeps the first file found for a
                    // size already seen.
                    QString name = file.chopped(4);
                    if (name.endsWith(QLatin1String(".symbolic")))
                        name.chop(9);
                    idx.files[name].emplace(pixels, files.filePath(file));
                }
            }
        }
        if (!idx.files.isEmpty())
            return; // the first root that has the theme wins
    }
}

} // namespace

void IconSet::setSearchRoot(const QString& themeDirectory)
{
    index() = Index{themeDirectory, false, {}};
}

bool IconSet::has(const QString& iconName)
{
    buildIndex();
    return index().files.contains(iconName);
}

QPixmap IconSet::pixmap(const QString& iconName, int size, const QColor& tint)
{
    buildIndex();
    const auto it = index().files.constFind(iconName);
    if (it == index().files.constEnd() || size <= 0)
        return {};
    const double ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    // The asked size in device pixels: 24 points at a ratio of 1.5 gives 36.
    const int pixels = int(std::ceil(size * ratio));
    // The smallest rendering at least as large as asked, or else the largest there is.
    auto pick = it->lower_bound(pixels);
    if (pick == it->end())
        pick = std::prev(it->end());
    QImage image(pick->second);
    if (image.isNull())
        return {};
    if (image.width() != pixels)
        image = image.scaled(pixels, pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (tint.isValid()) {
        QPainter painter(&image);
        // SourceIn keeps the icon's alpha and replaces its colour, so a one-colour shape takes the
        // tint wherever it is drawn.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), tint);
    }
    QPixmap out = QPixmap::fromImage(image);
    out.setDevicePixelRatio(ratio);
    return out;
}

} // namespace ui
