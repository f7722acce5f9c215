#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// The pictures of the guide's pages: a drawn scene for each risk and plan element, with the
// alert level's colour and number on the level pages. A null image for any other name.
QImage guidePicture(const QString &name);

// Every name guidePicture() draws.
QStringList guidePictureNames();
