/*
 * Paints a one-colour halo in the shape of a picture. A change of picture, colour, blur, strength
 * or item size goes through invalidate, which drops the cached image and asks for a repaint; paint
 * then has halo build a new one. There the picture is drawn inside a border, its alpha is blurred,
 * and the result is strengthened and tinted.
 */
#include "screens/home/GlowPicture.h"

#include <QPainter>

#include <algorithm>
#include <vector>

namespace {

// One box-blur pass of the given radius over an alpha plane, along rows then columns.
void boxBlur(std::vector<float> &a, int w, int h, int r)
{
    // A running sum keeps the work per pixel independent of the radius. Places past an edge repeat
    // the edge pixel: with r = 2 the window at x = 0 counts pixel 0 three times, then pixels 1 and
    // 2; moving to x = 1 adds pixel 3 and drops one count of pixel 0.
    std::vector<float> tmp(a.size());
    const float n = float(2 * r + 1);
    for (int y = 0; y < h; ++y) {
        float sum = 0;
        for (int x = -r; x <= r; ++x)
            sum += a[size_t(y * w + std::clamp(x, 0, w - 1))];
        for (int x = 0; x < w; ++x) {
            tmp[size_t(y * w + x)] = sum / n;
            sum += a[size_t(y * w + std::min(x + r + 1, w - 1))] - a[size_t(y * w + std::max(x - r, 0))];
        }
    }
    for (int x = 0; x < w; ++x) {
        float sum = 0;
        for (int y = -r; y <= r; ++y)
            sum += tmp[size_t(std::clamp(y, 0, h - 1) * w + x)];
        for (int y = 0; y < h; ++y) {
            a[size_t(y * w + x)] = sum / n;
            sum += tmp[size_t(std::min(y + r + 1, h - 1) * w + x)] - tmp[size_t(std::max(y - r, 0) * w + x)];
        }
    }
}

} // namespace

GlowPicture::GlowPicture(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    connect(this, &QQuickItem::widthChanged, this, &GlowPicture::invalidate);
    connect(this, &QQuickItem::heightChanged, this, &GlowPicture::invalidate);
}

void GlowPicture::setPicture(const QString &picture)
{
    if (m_picture == picture)
        return;
    m_picture = picture;
    invalidate();
}

void GlowPicture::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    invalidate();
}

void GlowPicture::setBlur(int blur)
{
    if (m_blur == blur)
        return;
    // A negative border would make the canvas in halo smaller than the picture.
    m_blur = std::max(0, blur);
    invalidate();
}

void GlowPicture::setStrength(double strength)
{
    if (qFuzzyCompare(m_strength, strength))
        return;
    m_strength = strength;
    invalidate();
}

void GlowPicture::invalidate()
{
    m_cache = QImage();
    emit changed();
    update();
}

QImage GlowPicture::halo(const QImage &picture, const QSize &size, int blur, double strength, const QColor &color)
{
    const int w = size.width() + 2 * blur;
    const int h = size.height() + 2 * blur;
    // Also the case for an item with no size yet, or one no larger than its border.
    if (picture.isNull() || size.isEmpty())
        return {};
    QImage shape(w, h, QImage::Format_ARGB32_Premultiplied);
    shape.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixels are read back.
        QPainter p(&shape);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // A 10x10 picture in a 40x20 size with blur 6 is drawn 20x20 at (16, 6).
        const QSize fitted = picture.size().scaled(size, Qt::KeepAspectRatio);
        const QRect target(QPoint(blur + (size.width() - fitted.width()) / 2, blur + (size.height() - fitted.height()) / 2),
                           fitted);
        p.drawImage(target, picture);
    }
    std::vector<float> alpha(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(shape.constScanLine(y));
        for (int x = 0; x < w; ++x)
            alpha[size_t(y * w + x)] = float(qAlpha(line[x])) / 255.f;
    }
    // Three box passes come close to a Gaussian of the same reach.
    const int r = std::max(1, blur / 3);
    // With blur 6 the radius is 2, so three passes spread the shape by 6 pixels, exactly the
    // border.
    for (int pass = 0; pass < 3; ++pass)
        boxBlur(alpha, w, h, r);
    QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            // At strength 20 a blurred alpha of 0.05 already gives the full colour; the cap keeps
            // stronger ones in range.
            const float a = std::min(1.f, alpha[size_t(y * w + x)] * float(strength));
            line[x] = qPremultiply(qRgba(color.red(), color.green(), color.blue(), int(a * color.alpha())));
        }
    }
    return out;
}

void GlowPicture::paint(QPainter *painter)
{
    const QSize inner(int(width()) - 2 * m_blur, int(height()) - 2 * m_blur);
    if (m_cache.isNull() && !m_picture.isEmpty())
        m_cache = halo(QImage(QStringLiteral(":/") + m_picture), inner, m_blur, m_strength, m_color);
    if (!m_cache.isNull())
        painter->drawImage(QPointF(0, 0), m_cache);
}
