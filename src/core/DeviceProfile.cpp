/*
 * Sorts a device into a row from 1 to 7 by system text, screen height and density, then looks up
 * picture paths and a bottom distance by row. A null string from a picture function means that no
 * replacement applies, and originalIconClose relies on telling null from a path.
 */
#include "core/DeviceProfile.h"

namespace DeviceProfile {

// Density matters only between 1201 and 1700 pixels: a height of 1280 gives row 5 at 320 dpi and
// row 6 at 240 dpi.
int bandRow(const DeviceFacts &f)
{
    const int h = f.screenHeight;
    if (h < 970)
        return 3;
    if (h <= 1200)
        return 4;
    if (h <= 1700)
        return f.screenDpi > 280 ? 5 : 6;
    return 7;
}

int fullRow(const DeviceFacts &f)
{
    if (f.systemText.contains(QLatin1String("iPad")))
        return 1;
    if (f.systemText.contains(QLatin1String("iPhone")))
        return 2;
    return bandRow(f);
}

QString folderForRow(int row)
{
    switch (row) {
    case 2:
    case 3:
    case 5:
        return LowRes;
    default:
        return MedRes;
    }
}

QString fullFolder(const DeviceFacts &f)
{
    return folderForRow(fullRow(f));
}

QString bandFolder(const DeviceFacts &f)
{
    return folderForRow(bandRow(f));
}

// Differs from bandFolder above 1700 pixels, where density still decides: 1920 pixels at 320 dpi
// gives LowRes here, but row 7 and so MedRes there.
QString shortFolder(const DeviceFacts &f)
{
    const int h = f.screenHeight;
    if (h < 970)
        return LowRes;
    if (h <= 1200)
        return MedRes;
    return f.screenDpi > 280 ? LowRes : MedRes;
}

bool isAndroid(const DeviceFacts &f)
{
    return f.makerText.contains(QLatin1String("Android"));
}

QString bannerPicture(const DeviceFacts &f)
{
    switch (fullRow(f)) {
    case 2:
    case 3:
        return QStringLiteral("assets/banner_small.png");
    case 6:
        return QString();
    default:
        return QStringLiteral("assets/banner_big.png");
    }
}

QString closeButtonPicture(const DeviceFacts &f)
{
    const int row = fullRow(f);
    // An Android device 1280 pixels high at 320 dpi is in row 5 and gets
    // "assets/low-res/quit.png".
    if (isAndroid(f) && row >= 3)
        return folderForRow(row) + QStringLiteral("quit.png");
    return QString();
}

QString originalIconClose(const DeviceFacts &f)
{
    const QString quit = closeButtonPicture(f);
    if (!quit.isNull())
        return quit;
    return fullRow(f) == 1 ? MedRes + QStringLiteral("back.png") : LowRes + QStringLiteral("back.png");
}

QString closeBackIcon(const QString &original)
{
    const QStringList parts = original.split(QLatin1Char('/'));
    // Keeps the first two path parts and swaps the file name: "assets/med-res/quit.png" becomes
    // "assets/med-res/back.png".
    return parts.mid(0, 2).join(QLatin1Char('/')) + QStringLiteral("/back.png");
}

int returnHomeBottom(const DeviceFacts &f)
{
    switch (fullRow(f)) {
    case 1:
        return 60;
    case 2:
        return 48;
    case 3:
        return isAndroid(f) ? 62 : 52;
    case 4:
        return 70;
    case 5:
        return 53;
    case 6:
        return 68;
    default:
        return 60;
    }
}

} // namespace DeviceProfile
