/*
 * Exposes a screen to QML through three picture properties and the click and swipe handlers its
 * layout can call. The pictures are looked up by control name through inherited code, and they
 * share one change signal.
 */
#pragma once

#include "views/ViewBase.h"

// The municipality search screen: its way back to the map and on to the information tabs.
class Ricerche : public ViewBase
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString btnBackPicture READ btnBackPicture NOTIFY picturesChanged)
    Q_PROPERTY(QString btnInfoPicture READ btnInfoPicture NOTIFY picturesChanged)
    Q_PROPERTY(QString btnMappaPicture READ btnMappaPicture NOTIFY picturesChanged)
public:
    explicit Ricerche(QObject *parent = nullptr);

    // Nothing is cached here, so a binding sees a new picture only after picturesChanged.
    QString btnBackPicture() const { return picture(QStringLiteral("btnBack")); }
    QString btnInfoPicture() const { return picture(QStringLiteral("btnInfo")); }
    QString btnMappaPicture() const { return picture(QStringLiteral("btnMappa")); }

    Q_INVOKABLE void btnMappa_clickHandler();
    Q_INVOKABLE void btnBack_clickHandler();
    Q_INVOKABLE void btnInfo_clickHandler();
    Q_INVOKABLE void swipeHandler(int dx, int dy);

protected:
    void initialise() override;

private:
    void backToMap();
    void toInformazioni();
};
