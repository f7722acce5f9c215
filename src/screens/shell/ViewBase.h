#pragma once

#include <QObject>
#include <QPointer>
#include "screens/shell/ViewStack.h"
#include <QQmlParserStatus>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class Allodra;
class SharedStore;
class ViewStack;

// The logic behind one screen: its state, its handlers and what each control shows. The layout
// creates it and hands it the application object, the stack that owns it and its payload.
class ViewBase : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_MOC_INCLUDE("core/Allodra.h")
    Q_MOC_INCLUDE("screens/shell/ViewStack.h")
    Q_INTERFACES(QQmlParserStatus)
    QML_ANONYMOUS
    Q_PROPERTY(Allodra *app READ app WRITE setApp NOTIFY appChanged)
    Q_PROPERTY(ViewStack *navigator READ navigator WRITE setNavigator NOTIFY navigatorChanged)
    Q_PROPERTY(QString payload READ payload WRITE setPayload NOTIFY payloadChanged)
    Q_PROPERTY(QString currentState READ currentState WRITE setCurrentState NOTIFY currentStateChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
public:
    explicit ViewBase(QObject *parent = nullptr);

    Allodra *app() const { return m_app; }
    void setApp(Allodra *app);
    ViewStack *navigator() const { return m_navigator; }
    void setNavigator(ViewStack *navigator);
    QString payload() const { return m_payload; }
    void setPayload(const QString &payload);
    QString currentState() const { return m_currentState; }
    void setCurrentState(const QString &state);
    QString title() const { return m_title; }
    void setTitle(const QString &title);
    // The pictures by control name, for the code; each view hands QML typed properties of them.
    QVariantMap pictures() const { return m_pictures; }
    QString picture(const QString &control) const { return m_pictures.value(control).toString(); }

    // Initialisation (pictures, listeners) then creation, as the layout completes the view.
    void start();

    void classBegin() override {}
    void componentComplete() override { start(); }

signals:
    void appChanged();
    void navigatorChanged();
    void payloadChanged();
    void currentStateChanged();
    void titleChanged();
    void picturesChanged();

protected:
    virtual void initialise() {}
    virtual void creationComplete() {}
    virtual void stateChanged() {}

    SharedStore &store() const;
    void setPicture(const QString &control, const QString &path);

private:
    Allodra *m_app = nullptr;
    QPointer<ViewStack> m_navigator;
    QString m_payload;
    QString m_currentState;
    QString m_title;
    QVariantMap m_pictures;
    bool m_started = false;
};
