#pragma once

#include "screens/shell/TabbedContainer.h"

// The information tabs of one place: details, photos and videos, with the buttons back, to
// the map and to the municipality search around them.
class Informazioni : public TabbedContainer
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool btnMappaVisible READ btnMappaVisible NOTIFY buttonsChanged)
    Q_PROPERTY(bool btnRicercaVisible READ btnRicercaVisible NOTIFY buttonsChanged)
    Q_PROPERTY(QString btnMappaPicture READ btnMappaPicture NOTIFY picturesChanged)
    Q_PROPERTY(QString btnRicercaPicture READ btnRicercaPicture NOTIFY picturesChanged)
    Q_PROPERTY(QString btnBackPicture READ btnBackPicture NOTIFY picturesChanged)
public:
    static constexpr int InfoTab = 0;

    explicit Informazioni(QObject *parent = nullptr);

    bool btnMappaVisible() const { return m_btnMappaVisible; }
    bool btnRicercaVisible() const { return m_btnRicercaVisible; }
    QString btnMappaPicture() const { return picture(QStringLiteral("btnMappa")); }
    QString btnRicercaPicture() const { return picture(QStringLiteral("btnRicerca")); }
    QString btnBackPicture() const { return picture(QStringLiteral("btnBack")); }
    QString sorgente() const { return _sorgente; }

    // Every tab change is immediate, and first stops any video being played.
    void setSelectedIndex(int index) override;

    Q_INVOKABLE void btnMappa_pressHandler();
    Q_INVOKABLE void btnRicerca_pressHandler();
    Q_INVOKABLE void btnBack_clickHandler();
    Q_INVOKABLE void swipeHandler(int dx, int dy);
    // A tap inside the content of a tab.
    Q_INVOKABLE void tabContent_clickHandler(int tab);
    Q_INVOKABLE void viewHidden();
    Q_INVOKABLE void applicationDeactivated();

signals:
    void buttonsChanged();

protected:
    void initialise() override;
    void creationComplete() override;
    void viewLeft() override;

private:
    void backToMap();
    void toRicerche();
    bool showingPhoto() const;
    void setButtons(bool mappa, bool ricerca);

    QString _sorgente;
    bool m_btnMappaVisible = true;
    bool m_btnRicercaVisible = true;
};
