/*
 * Gives QML a tab container with switches for its tab bar and return-home button, a bottom offset
 * and three pictures. Each picture is looked up by its key whenever it is read. The pictures and
 * the offset share the signal picturesChanged, while the two visibility flags have signals of
 * their own.
 */
#pragma once

#include "screens/shell/TabbedContainer.h"

// The communication screen: guide, news and emergency tabs, with its back and return-home buttons.
class Comunicazione : public TabbedContainer
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool tabNavigatorVisible READ tabNavigatorVisible NOTIFY tabNavigatorVisibleChanged)
    Q_PROPERTY(bool btnReturnHomeVisible READ btnReturnHomeVisible NOTIFY btnReturnHomeVisibleChanged)
    Q_PROPERTY(int btnReturnHomeBottom READ btnReturnHomeBottom NOTIFY picturesChanged)
    Q_PROPERTY(QString btnBackPicture READ btnBackPicture NOTIFY picturesChanged)
    Q_PROPERTY(QString btnReturnHomePicture READ btnReturnHomePicture NOTIFY picturesChanged)
    Q_PROPERTY(QString imgActionPicture READ imgActionPicture NOTIFY picturesChanged)
public:
    static constexpr int GuideTab = 1;

    explicit Comunicazione(QObject *parent = nullptr);

    bool tabNavigatorVisible() const { return m_tabNavigatorVisible; }
    bool btnReturnHomeVisible() const { return m_btnReturnHomeVisible; }
    int btnReturnHomeBottom() const { return m_btnReturnHomeBottom; }
    QString btnBackPicture() const { return picture(QStringLiteral("btnBack")); }
    QString btnReturnHomePicture() const { return picture(QStringLiteral("btnReturnHome")); }
    QString imgActionPicture() const { return picture(QStringLiteral("imgAction")); }

    Q_INVOKABLE void btnBack_clickHandler();
    Q_INVOKABLE void goTransitionMappa();
    Q_INVOKABLE void swipeHandler(int dx, int dy);

signals:
    void tabNavigatorVisibleChanged();
    void btnReturnHomeVisibleChanged();

protected:
    void initialise() override;
    void creationComplete() override;

private:
    void setBtnReturnHomeVisible(bool visible);

    // Both flags start true, so the bar and the button are shown until something changes them.
    bool m_tabNavigatorVisible = true;
    bool m_btnReturnHomeVisible = true;
    // The property is notified by picturesChanged, so a binding sees a new offset only after that
    // signal has been emitted.
    int m_btnReturnHomeBottom = 60;
};
