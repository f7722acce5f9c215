/*
 * Carries one picture string for each listed control as a value that QML can read. The static
 * from() starts with empty strings and fills those whose property name equals a key of the table,
 * so a control without an entry keeps an empty string. Properties and public members are the same
 * storage, and no change signal exists: a holder has to announce a new set itself.
 */
#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The pictures of the home view's controls, as the device profile chose them.
class HomePictures
{
    // Supplies the staticMetaObject that from() searches. A member without its Q_PROPERTY line
    // would never be filled from the table, nor be seen by QML.
    Q_GADGET
    QML_VALUE_TYPE(homePictures)
    Q_PROPERTY(QString btnComune MEMBER btnComune)
    Q_PROPERTY(QString btnInfo MEMBER btnInfo)
    Q_PROPERTY(QString btnOptions MEMBER btnOptions)
    Q_PROPERTY(QString imgAction MEMBER imgAction)
    Q_PROPERTY(QString imgMenuRischi MEMBER imgMenuRischi)
    Q_PROPERTY(QString imgMenuRisorse MEMBER imgMenuRisorse)
    Q_PROPERTY(QString imgMeteo MEMBER imgMeteo)
    Q_PROPERTY(QString btnZoomIn MEMBER btnZoomIn)
    Q_PROPERTY(QString btnZoomOut MEMBER btnZoomOut)
    Q_PROPERTY(QString btnZoomToCurrentLocation MEMBER btnZoomToCurrentLocation)
    Q_PROPERTY(QString btnPuntiCritici MEMBER btnPuntiCritici)
    Q_PROPERTY(QString btnZoneRisFrana MEMBER btnZoneRisFrana)
    Q_PROPERTY(QString btnZoneRisAllagamento MEMBER btnZoneRisAllagamento)
    Q_PROPERTY(QString imgBannerBasso MEMBER imgBannerBasso)
    Q_PROPERTY(QString btnResource1 MEMBER btnResource1)
    Q_PROPERTY(QString btnResource2 MEMBER btnResource2)
    Q_PROPERTY(QString btnResource3 MEMBER btnResource3)
    Q_PROPERTY(QString btnAssocDiVolontariato MEMBER btnAssocDiVolontariato)
    Q_PROPERTY(QString closeSearchResourceGroup MEMBER closeSearchResourceGroup)
public:
    QString btnComune;
    QString btnInfo;
    QString btnOptions;
    QString imgAction;
    QString imgMenuRischi;
    QString imgMenuRisorse;
    QString imgMeteo;
    QString btnZoomIn;
    QString btnZoomOut;
    QString btnZoomToCurrentLocation;
    QString btnPuntiCritici;
    QString btnZoneRisFrana;
    QString btnZoneRisAllagamento;
    QString imgBannerBasso;
    QString btnResource1;
    QString btnResource2;
    QString btnResource3;
    QString btnAssocDiVolontariato;
    QString closeSearchResourceGroup;

    // Takes the entries of the view's picture table that name a control of the home view.
    static HomePictures from(const QVariantMap &pictures);
    // Compares the strings member by member, so a new member is included without further work.
    bool operator==(const HomePictures &) const = default;
};
