#pragma once

#include <QList>
#include <QPointF>

// Ear-clipping triangulation of one simple ring; returns vertex indices, three per triangle.
// Holes are not cut out: each ring is filled on its own.
QList<quint32> triangulateRing(const QList<QPointF> &ring);
