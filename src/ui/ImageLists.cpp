#include "ui/ImageLists.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

#include <array>
#include <string_view>
#include <vector>

namespace {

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

// An icon drawn from one or more SVG layers at whatever size and pixel ratio
// it is asked for, so that it is sharp on every screen; each picture is
// drawn once per size and mode and then taken from the pixmap cache.
class SvgLayersEngine : public QIconEngine {
public:
    explicit SvgLayersEngine(std::vector<std::string_view> layers) : layers_(std::move(layers)) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QString key =
            QStringLiteral("rw6810pn:%1x%2:%3").arg(size.width()).arg(size.height()).arg(mode);
        for (std::string_view layer : layers_)
            key += ':' + QLatin1String(layer.data(), static_cast<qsizetype>(layer.size()));
        QPixmap picture;
        if (QPixmapCache::find(key, &picture))
            return picture;
        picture = QPixmap(size);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        for (std::string_view layer : layers_) {
            QSvgRenderer renderer(ResourcePath(layer));
            renderer.render(&painter, QRectF(QPointF(0, 0), size));
        }
        painter.end();
        if (mode != QIcon::Normal && mode != QIcon::Active) {
            QStyleOption option;
            option.palette = QApplication::palette();
            picture = QApplication::style()->generatedIconPixmap(mode, picture, &option);
        }
        QPixmapCache::insert(key, picture);
        return picture;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio = painter->device()->devicePixelRatioF();
        QPixmap picture = pixmap(rect.size() * ratio, mode, state);
        picture.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, picture);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }

    // The sizes handed to a window manager as the window's icon; larger ones
    // come from the icon theme's scalable picture.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (int side : {16, 24, 32, 48, 64})
            sizes << QSize(side, side);
        return sizes;
    }

    QIconEngine* clone() const override { return new SvgLayersEngine(layers_); }
    QString key() const override { return QStringLiteral("rw6810pn-svg-layers"); }

private:
    std::vector<std::string_view> layers_;
};

QIcon SvgImage(std::string_view name, std::string_view mark = {}) {
    std::vector<std::string_view> layers{name};
    if (!mark.empty())
        layers.push_back(mark);
    return QIcon(new SvgLayersEngine(std::move(layers)));
}

template <std::size_t N> QIcon ImageOf(const std::array<std::string_view, N>& files, int index) {
    if (index < 0 || index >= static_cast<int>(N))
        return QIcon();
    return SvgImage(files[static_cast<std::size_t>(index)]);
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
    return SvgImage(kTreeFiles[static_cast<std::size_t>(index)],
                    kTreeFiles[static_cast<std::size_t>(markIndex)]);
}

QIcon ToolBarImage(int index) {
    return ImageOf(kToolBarFiles, index);
}

QIcon ProgramIcon(int modelType) {
    return SvgImage(modelType == 1 ? "rw6810pn_type1" : "rw6810pn");
}
