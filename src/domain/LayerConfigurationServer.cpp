// The configuration names its servers relative to the settings' map server, so that one file
// serves every deployment of the same services (and a sandbox on any port).
#include "domain/LayerConfiguration.h"

namespace {

QString withoutTrailingSlash(QString text)
{
    while (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    return text;
}

} // namespace

void LayerConfiguration::fillServer(const QUrl &mapServerUrl)
{
    const QString url = withoutTrailingSlash(mapServerUrl.toString(QUrl::FullyEncoded));
    const QString origin = withoutTrailingSlash(
        mapServerUrl.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment).toString(QUrl::FullyEncoded));
    const auto fill = [&](QString &text) {
        text.replace(QLatin1String("${mapServerUrl}"), url).replace(QLatin1String("${mapServerOrigin}"), origin);
    };
    fill(urlWebService);
    for (ConfigLayer &layer : layers) {
        fill(layer.url);
        fill(layer.proxy);
    }
}
