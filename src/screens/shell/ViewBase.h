#pragma once

#include "screens/shell/ViewStack.h"
#include <QObject>
#include <QPointer>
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

    void classBegin() override { }
    void componentComplete() override { start(); }

signals:
    void appChanged();
    void navigatorChanged();
    void payloadChanged();
    void currentStateChanged();
    void titleChanged();
    void picturesChanged();

protected:
    virtual void initialise() { }
    virtual void creationComplete() { }
    virtual void stateChanged() { }
    // The view went out of view: covered, popped, or its stack left the screen (its tab was
    // left, its screen went). The back-key states it wrote go with it.
    virtual void viewLeft() { }
    // A view kept while out of view is on screen again (the first view of a stack).
    virtual void viewReturned() { }
    bool inView() const { return m_inView; }

    SharedStore &store() const;
    void setPicture(const QString &control, const QString &path);
    // Many at once: the layout's picture bindings run once, not once per picture.
    void setPictures(const QVariantMap &pictures);

private:
    void followNavigator();
    bool shownByNavigator() const;
    void navigatorMoved();

    Allodra *m_app = nullptr;
    QPointer<ViewStack> m_navigator;
    QString m_payload;
    QString m_currentState;
    QString m_title;
    QVariantMap m_pictures;
    bool m_started = false;
    // Where the view sits in its stack, taken when it is built for the stack's top entry.
    int m_place = 0;
    ViewStack::Entry m_entry;
    bool m_inView = true;
    QList<QMetaObject::Connection> m_following;
};
