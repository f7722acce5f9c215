#pragma once

#include <QAbstractListModel>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The municipality's civil-protection card as one content item gives it: the logo, the cleaned
// description and the eight captioned values; and the link that a tap on a value opens.
namespace ComuneCard {

struct Field
{
    QString name;    // the value's control: "txtAbitanti", ...
    QString caption; // Italian caption shown above the value
    QString value;   // as received
};

struct Card
{
    QString logo;        // empty when the node has no logo
    QString description; // cleaned of entities; pictures only from the content server
    QList<Field> fields; // always the eight, in the card's order
};

Card fromItem(const QJsonObject &item, const QUrl &contentFolder, const QUrl &contentServer);
// The eight fields with their captions and empty values.
QList<Field> emptyFields();

// What a tap on a value opens: the web site when it is an http or https address, "tel:" and
// "mailto:" with the value percent-encoded, so no value can add parameters or a second
// address; nothing for the other fields, an empty value or an e-mail without one "@".
std::optional<QUrl> linkOf(const QString &field, const QString &value);

} // namespace ComuneCard

// The card's eight captioned values, for the information panel.
class ComuneCardModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the municipality search")
public:
    enum Role { NameRole = Qt::UserRole + 1, CaptionRole, ValueRole, TappableRole };

    explicit ComuneCardModel(QObject *parent = nullptr);
    void setFields(const QList<ComuneCard::Field> &fields);
    QString value(const QString &name) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<ComuneCard::Field> m_fields;
};
