#pragma once

#include "../map/MapTestSupport.h"
#include "domain/FeatureKind.h"
#include "screens/home/HomeMapLayers.h"
#include "screens/home/HomeMunicipalities.h"
#include "screens/shell/ViewStack.h"
#include "support/ReplayNetwork.h"

#include <QSignalSpy>
#include <QTest>

// A home view on the sandbox through a replaying network, with its municipality answer in,
// the stored choice Castelvecchio (A003) and a view stack that records what is pushed.
struct ResourceHome
{
    explicit ResourceHome(bool driveClock = false)
    {
        if (driveClock)
            f.app->driveClock();
        f.storeChoice(QStringLiteral("A003"), QStringLiteral("Castelvecchio"), QStringLiteral("ITA1;ITA2"));
        BasicMapHomeView &v = f.start();
        v.setNavigator(&stack);
    }
    BasicMapHomeView &view() { return *f.view; }
    // Loaded, with the zoom of the stored municipality done (it hides the resource layers).
    bool ready()
    {
        return QTest::qWaitFor([this] { return view().mapLoaded() && view().municipalities().arrComuni().size() == 8; }, 10000);
    }
    int queries(const QString &layerPath) const
    {
        return network.sentCount(QRegularExpression::escape(layerPath + QStringLiteral("/query?")));
    }
    bool settled() const { return network.inFlight() == 0; }
    GraphicsLayer *layer(FeatureKind kind) { return view().mapLayers().layer(kind); }

    ReplayNetwork network;
    HomeFixture f{{}, &network};
    ViewStack stack{ScreenId::BasicMapHomeView};
    QSignalSpy pushed{&stack, &ViewStack::pushed};
};
