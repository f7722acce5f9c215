/*
 * Works out the factor for the text size from a screen's dpi or from typed text. Computed factors
 * are rounded and clamped into range, while typed ones outside it are refused, so that the caller
 * can report them.
 */
#include "app/TextScale.h"

#include <QScreen>
#include <QString>

#include <algorithm>
#include <cmath>

namespace TextScale {

namespace {

double bounded(double scale)
{
    // Rounding noise of a dpi (95.9 for 96) must not move the layout by a pixel.
    const double rounded = std::round(scale * 100) / 100;
    // 95.9 / 96 = 0.99896 becomes 1, and 400 / 96 = 4.17 is cut to 3.
    return std::clamp(rounded, Smallest, Largest);
}

} // namespace

double fromDpi(double logicalDpi, double baseDpi)
{
    // Written as negations so that NaN ends here too.
    if (!(logicalDpi > 0) || !(baseDpi > 0))
        return 1;
    return bounded(logicalDpi / baseDpi);
}

double fromScreen(const QScreen *screen)
{
    if (!screen)
        return 1;
#if defined(Q_OS_ANDROID) || defined(Q_OS_DARWIN)
    const double base = 72;
#else
    const double base = 96;
#endif
    return fromDpi(screen->logicalDotsPerInch(), base);
}

double chosen(std::optional<double> commandLine, double system)
{
    return bounded(commandLine.value_or(system));
}

std::optional<double> parse(const QString &text)
{
    QString value = text.trimmed();
    double divisor = 1;
    if (value.endsWith(QLatin1Char('%'))) {
        value.chop(1);
        divisor = 100;
    }
    bool ok = false;
    const double scale = value.toDouble(&ok) / divisor;
    // 150% gives 1.5 and passes; 40% gives 0.4 and is refused.
    if (!ok || !std::isfinite(scale) || scale < Smallest || scale > Largest)
        return std::nullopt;
    return scale;
}

} // namespace TextScale
