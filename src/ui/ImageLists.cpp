#include "ui/ImageLists.h"

#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QSvgRenderer>

#include <array>
#include <string_view>

namespace {

constexpr int kImageSize = 16;

constexpr std::array<std::string_view, 7> kTreeFiles = {
    "tree_rig",       "tree_folder",    "tree_note01", "tree_note02",
    "tree_warn_w_rb", "tree_warn_e_rb", "tree_rig2",
};

// 0 to 17 as the tool bars and the print preview number them; 18 and 19 are
// the print and help buttons of the main tool bar.
constexpr std::array<std::string_view, 20> kToolBarFiles = {
    "bar_file_new",  "bar_file_open", "bar_file_save",  "bar_com1",        "bar_com2",
    "bar_com3",      "bar_com4",      "bar_clone_read", "bar_clone_write", "bar_clone_info",
    "bar_pcg_pen",   "bar_pcg_fill",  "bar_pcg_slider", "bar_page_top",    "bar_page_previous",
    "bar_page_next", "bar_page_last", "bar_page_zoom",  "bar_file_print",  "bar_help",
};

QString ResourcePath(std::string_view name) {
    return QStringLiteral(":/icons/%1.svg").arg(QLatin1String(name.data(), name.size()));
}

// One picture at a logical size and a device pixel ratio, drawn from its
// vector source (and the mark's over it) so that it is sharp at that ratio.
// Pictures are drawn once and then taken from the pixmap cache.
QPixmap Render(std::string_view name, int size, qreal ratio, std::string_view mark = {}) {
    const QString key = QStringLiteral("rw6810pn:%1:%2:%3:%4")
                            .arg(ResourcePath(name), ResourcePath(mark))
                            .arg(size)
                            .arg(ratio);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    pixmap = QPixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    for (std::string_view layer : {name, mark}) {
        if (layer.empty())
            continue;
        QSvgRenderer renderer(ResourcePath(layer));
        renderer.render(&painter, QRectF(0, 0, size, size));
    }
    painter.end();
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QIcon SmallImage(std::string_view name, std::string_view mark = {}) {
    QIcon icon;
    for (qreal ratio : {1.0, 2.0})
        icon.addPixmap(Render(name, kImageSize, ratio, mark));
    return icon;
}

template <std::size_t N> QIcon ImageOf(const std::array<std::string_view, N>& files, int index) {
    if (index < 0 || index >= static_cast<int>(N))
        return QIcon();
    return SmallImage(files[static_cast<std::size_t>(index)]);
}

} // namespace

QIcon TreeImage(int index) {
    return ImageOf(kTreeFiles, index);
}

QIcon MarkedTreeImage(int index, int markIndex) {
    if (index < 0 || index >= static_cast<int>(kTreeFiles.size()))
        return TreeImage(markIndex);
    if (markIndex != kTreeWarningImage && markIndex != kTreeErrorImage)
        return TreeImage(index);
    return SmallImage(kTreeFiles[static_cast<std::size_t>(index)],
                      kTreeFiles[static_cast<std::size_t>(markIndex)]);
}

QIcon ToolBarImage(int index) {
    return ImageOf(kToolBarFiles, index);
}

QIcon ProgramIcon(int modelType) {
    const std::string_view name = modelType == 1 ? "rw6810pn_type1" : "rw6810pn";
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(Render(name, size, 1.0));
    return icon;
}
