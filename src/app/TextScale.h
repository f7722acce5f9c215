#pragma once

#include <optional>

class QScreen;
class QString;

// How much larger than the layout the app draws its text.
namespace TextScale {

inline constexpr double Smallest = 0.5;
inline constexpr double Largest = 3.0;

// The text scale a system asks for beyond the scale it already gives the whole window: the
// screen's logical dpi (device-independent) against the dpi at which a point is its base size.
// A phone's font-size setting and QT_FONT_DPI without high-dpi scaling show up here.
double fromDpi(double logicalDpi, double baseDpi);
double fromScreen(const QScreen *screen);

// The command line's choice wins over the system's; both kept within Smallest..Largest.
double chosen(std::optional<double> commandLine, double system);

// "2", "1.5" or "150%"; nothing for anything else or outside Smallest..Largest.
std::optional<double> parse(const QString &text);

} // namespace TextScale
