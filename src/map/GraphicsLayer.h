#pragma once

#include "map/Geometry.h"
#include "map/Symbol.h"
#include "map/Triangulate.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

// One graphic: a geometry in Web Mercator, an optional symbol of its own and a record as its
// attributes. Only graphics with a tap handler on their layer react to taps.
struct Graphic
{
    Geometry geometry;
    Symbol symbol;
    QVariant attributes;
    // A polygon's fill triangles, made once when the graphic joins a layer, never in a frame.
    std::shared_ptr<const PolygonTriangles> triangles = nullptr;
};

// A named layer of graphics drawn over the base map with its opacity and visibility.
class GraphicsLayer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(double opacity READ opacity WRITE setOpacity NOTIFY changed)
    Q_PROPERTY(bool visible READ isVisible WRITE setVisible NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)
public:
    using TapHandler = std::function<void(const Graphic &)>;

    GraphicsLayer(const QString &name, double opacity, bool visible, QObject *parent = nullptr);

    QString name() const { return m_name; }
    double opacity() const { return m_opacity; }
    void setOpacity(double opacity);
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);

    const QList<Graphic> &graphics() const { return m_graphics; }
    int count() const { return int(m_graphics.size()); }
    // Polygons are triangulated here; a large batch on a worker thread, its fills drawn when
    // the triangles come back (the outlines at once).
    void add(const Graphic &graphic);
    void add(const QList<Graphic> &graphics);
    // Batches still on the worker.
    int pendingTriangulations() const { return m_pendingBatches; }
    // More polygon vertices than this in one add() go to the worker.
    static constexpr qsizetype WorkerVertices = 20000;
    void clear();
    // Asks the map to draw the layer again.
    void refresh();

    void setTapHandler(TapHandler handler) { m_tapHandler = std::move(handler); }
    bool isTappable() const { return bool(m_tapHandler); }
    void tap(int index) const;

    // Bumped at every change of the graphics, so the map rebuilds only what changed.
    quint64 revision() const { return m_revision; }

signals:
    void changed();
    // A worker's triangles have joined their graphics.
    void trianglesArrived();

private:
    void touch();
    void triangulateOnWorker(qsizetype first, QList<Geometry> polygons);
    void takeTriangles(quint64 generation, qsizetype first, const QList<std::shared_ptr<const PolygonTriangles>> &triangles);

    QString m_name;
    double m_opacity;
    bool m_visible;
    QList<Graphic> m_graphics;
    TapHandler m_tapHandler;
    quint64 m_revision = 0;
    quint64 m_generation = 0; // bumped by clear(): late triangles of cleared graphics are dropped
    int m_pendingBatches = 0;
};
