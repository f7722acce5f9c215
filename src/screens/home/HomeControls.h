/*
 * Keeps the on and off flags of the home view as one plain value that C++ and QML share. C++ can
 * use the members directly, while QML and the access by name go through the property declarations.
 * As a value it has no change signals: a changed copy affects nothing until it is assigned back to
 * its holder.
 */
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One flag per control of the home view: shown, or enabled, in the current state.
class HomeControls
{
    // Each property is tied to the member of the same name, and that name is the text value() and
    // setValue() look up. A flag added below without its line here would be compared and copied
    // but could not be reached by name or from QML.
    Q_GADGET
    QML_VALUE_TYPE(homeControls)
    Q_PROPERTY(bool myMap MEMBER myMap)
    Q_PROPERTY(bool btnMap MEMBER btnMap)
    Q_PROPERTY(bool btnZoomToCurrentLocation MEMBER btnZoomToCurrentLocation)
    Q_PROPERTY(bool imgBannerBasso MEMBER imgBannerBasso)
    Q_PROPERTY(bool imgMeteo MEMBER imgMeteo)
    Q_PROPERTY(bool imgMenuRisorse MEMBER imgMenuRisorse)
    Q_PROPERTY(bool imgMenuRischi MEMBER imgMenuRischi)
    Q_PROPERTY(bool groupRischi MEMBER groupRischi)
    Q_PROPERTY(bool btnZoomIn MEMBER btnZoomIn)
    Q_PROPERTY(bool btnZoomOut MEMBER btnZoomOut)
    Q_PROPERTY(bool btnIdrogeologico MEMBER btnIdrogeologico)
    Q_PROPERTY(bool btnIdraulico MEMBER btnIdraulico)
    Q_PROPERTY(bool btnTemporali MEMBER btnTemporali)
    Q_PROPERTY(bool btnVento MEMBER btnVento)
    Q_PROPERTY(bool btnNeve MEMBER btnNeve)
    Q_PROPERTY(bool btnGhiaccio MEMBER btnGhiaccio)
    Q_PROPERTY(bool btnMareggiate MEMBER btnMareggiate)
    Q_PROPERTY(bool btnOptions MEMBER btnOptions)
    Q_PROPERTY(bool btnComune MEMBER btnComune)
    Q_PROPERTY(bool btnInfo MEMBER btnInfo)
    Q_PROPERTY(bool panelLogin MEMBER panelLogin)
    Q_PROPERTY(bool groupLoading MEMBER groupLoading)
    Q_PROPERTY(bool btnEntra MEMBER btnEntra)
    Q_PROPERTY(bool bmpLogin MEMBER bmpLogin)
    Q_PROPERTY(bool bmpTxtArea MEMBER bmpTxtArea)
    Q_PROPERTY(bool ddListSelectComnune MEMBER ddListSelectComnune)
    Q_PROPERTY(bool groupSearchResource MEMBER groupSearchResource)
    Q_PROPERTY(bool ttbShowAllerta MEMBER ttbShowAllerta)
public:
    // All flags start on, so a state is described by the ones it switches off.
    bool myMap = true;
    bool btnMap = true;
    bool btnZoomToCurrentLocation = true;
    bool imgBannerBasso = true;
    bool imgMeteo = true;
    bool imgMenuRisorse = true;
    bool imgMenuRischi = true;
    bool groupRischi = true;
    bool btnZoomIn = true;
    bool btnZoomOut = true;
    bool btnIdrogeologico = true;
    bool btnIdraulico = true;
    bool btnTemporali = true;
    bool btnVento = true;
    bool btnNeve = true;
    bool btnGhiaccio = true;
    bool btnMareggiate = true;
    bool btnOptions = true;
    bool btnComune = true;
    bool btnInfo = true;
    bool panelLogin = true;
    bool groupLoading = true;
    bool btnEntra = true;
    bool bmpLogin = true;
    bool bmpTxtArea = true;
    bool ddListSelectComnune = true;
    bool groupSearchResource = true;
    bool ttbShowAllerta = true;

    // By control name; false for a name that is not a control.
    bool value(const QString &control) const;
    // A name that is not a control changes nothing and is not reported.
    void setValue(const QString &control, bool on);
    // Compares all the flags member by member, so a newly added one takes part without more code.
    bool operator==(const HomeControls &) const = default;
};
