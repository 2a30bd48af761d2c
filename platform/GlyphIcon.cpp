#include "GlyphIcon.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>

#include "Contrast.h"

namespace platform {

namespace {

QIcon FromFile(const QString& path) {
    QIcon icon;
    icon.addFile(path);  // by file name, so a double-density screen gets the @2x variant
    return icon;
}

class GlyphEngine : public QIconEngine {
public:
    GlyphEngine(QIcon light, QIcon dark) : light_(std::move(light)), dark_(std::move(dark)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        current().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return current().pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return current().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return current().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return current().availableSizes(mode, state);
    }
    QIconEngine* clone() const override { return new GlyphEngine(light_, dark_); }
    QString key() const override { return QStringLiteral("CelvoraGlyph"); }

private:
    const QIcon& current() const {
        return IsLightSurface(QGuiApplication::palette().color(QPalette::Window)) ? light_ : dark_;
    }

    QIcon light_, dark_;
};

}  // namespace

QIcon GlyphIcon(const QString& name) {
    return QIcon(new GlyphEngine(FromFile(QStringLiteral(":/images/%1.png").arg(name)),
                                 FromFile(QStringLiteral(":/images/%1-dark.png").arg(name))));
}

}  // namespace platform
