#pragma once

#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// The glow around a control's picture: the picture's shape, blurred and strengthened, in one
// colour, drawn behind the picture. Painted on the CPU, so it shows with every scene-graph
// backend (the software one draws no shader effects).
class GlowPicture : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    // Asset path of the picture, as the controls name it ("assets/...").
    Q_PROPERTY(QString picture READ picture WRITE setPicture NOTIFY changed)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
    // Blur in pixels on each side of the picture's edge; the item is that much larger.
    Q_PROPERTY(int blur READ blur WRITE setBlur NOTIFY changed)
    Q_PROPERTY(double strength READ strength WRITE setStrength NOTIFY changed)
public:
    explicit GlowPicture(QQuickItem *parent = nullptr);

    QString picture() const { return m_picture; }
    void setPicture(const QString &picture);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    int blur() const { return m_blur; }
    void setBlur(int blur);
    double strength() const { return m_strength; }
    void setStrength(double strength);

    void paint(QPainter *painter) override;

    // The halo for a picture drawn at `size` inside a border of `blur` pixels.
    static QImage halo(const QImage &picture, const QSize &size, int blur, double strength, const QColor &color);

signals:
    void changed();

private:
    void invalidate();

    QString m_picture;
    QColor m_color{0xFF, 0xF2, 0x05};
    int m_blur = 6;
    double m_strength = 20;
    QImage m_cache;
};
