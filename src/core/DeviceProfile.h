#pragma once

#include "platform/DeviceInfo.h"

#include <QString>
#include <QStringList>

// Which density folder each control picture comes from, by system, screen height and density.
namespace DeviceProfile {

inline const QString LowRes = QStringLiteral("assets/low-res/");
inline const QString MedRes = QStringLiteral("assets/med-res/");

// Row 1 to 7 of the full rule: iPad, iPhone, then five height bands.
int fullRow(const DeviceFacts &facts);
// Rows 3 to 7 only, without the system tests.
int bandRow(const DeviceFacts &facts);
QString folderForRow(int row);

QString fullFolder(const DeviceFacts &facts);
QString shortFolder(const DeviceFacts &facts);
QString bandFolder(const DeviceFacts &facts);

bool isAndroid(const DeviceFacts &facts);

// The bottom banner, or null where the layout's picture stays.
QString bannerPicture(const DeviceFacts &facts);
// The close button's picture on the map, or null where the layout's picture stays.
QString closeButtonPicture(const DeviceFacts &facts);
// The picture the close button returns to after the alert panel (`_originalIconClose`).
QString originalIconClose(const DeviceFacts &facts);
// The close button's picture while the alert panel is open: back.png beside the original.
QString closeBackIcon(const QString &originalIconClose);
int returnHomeBottom(const DeviceFacts &facts);

} // namespace DeviceProfile
