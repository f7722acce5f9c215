/*
 * Turns one content item's JSON into the municipality card and serves its captioned values to QML
 * as a list model. The Rows table fixes names, captions and order, so an empty card and a filled
 * one have the same rows. linkOf decides from a field's name and value whether a tap opens a link,
 * and the model's tappable role asks the same function, so the flag and the link cannot disagree.
 */
#include "screens/search/ComuneCard.h"

#include "domain/PlaceDetails.h"
#include "tools/RichTextPictures.h"
#include "tools/TextCleanup.h"

namespace ComuneCard {

namespace {

// The name is what linkOf and ComuneCardModel::value match on, and the field is the JSON key that
// fromItem reads; a renamed control needs the change in linkOf too.
struct Row
{
    const char *name, *field, *caption;
};

constexpr Row Rows[] = {
    {"txtAbitanti", "field_abitanti", "Abitanti"},
    {"txtSuperficie", "field_superficie", "Superficie"},
    {"txtSindaco", "field_sindaco", "Sindaco"},
    {"txtIndCasaComunale", "field_indirizzocasacomunale", "Casa comunale"},
    {"txtSitoInternet", "field_sito", "Sito internet"},
    {"txtTelefono", "field_telefono", "Telefono"},
    {"txtFax", "field_fax", "Fax"},
    {"txtEmail", "field_email", "E-mail"},
};

QUrl fromEncoded(const QByteArray &encoded)
{
    return QUrl::fromEncoded(encoded, QUrl::StrictMode);
}

std::optional<QUrl> telephone(const QString &value)
{
    QString number = value;
    number.remove(QLatin1Char(' '));
    if (number.isEmpty())
        return std::nullopt;
    // The "+" is exempt from encoding so that an international prefix survives: "+39 06 123"
    // becomes "tel:+3906123", while a "/" would become "%2F".
    return fromEncoded("tel:" + QUrl::toPercentEncoding(number, "+"));
}

std::optional<QUrl> email(const QString &value)
{
    const QStringList parts = value.split(QLatin1Char('@'));
    // "a@b@c" splits into three parts and "@b" has an empty first part, so neither gives a link.
    if (parts.size() != 2 || parts.at(0).isEmpty() || parts.at(1).isEmpty())
        return std::nullopt;
    // The halves are encoded apart so that the "@" between them stays literal, while a "?" in
    // either becomes "%3F".
    return fromEncoded("mailto:" + QUrl::toPercentEncoding(parts.at(0)) + '@' + QUrl::toPercentEncoding(parts.at(1)));
}

} // namespace

QList<Field> emptyFields()
{
    QList<Field> fields;
    for (const Row &r : Rows)
        fields.append({QString::fromLatin1(r.name), QString::fromUtf8(r.caption), QString()});
    return fields;
}

Card fromItem(const QJsonObject &item, const QUrl &contentFolder, const QUrl &contentServer)
{
    Card card;
    const QString logo = item.value(QLatin1String("field_logo")).toString();
    if (PlaceDetails::hasPhoto(logo, contentFolder))
        card.logo = logo;
    // Entities are replaced before the pictures are filtered, so that the filter sees the final
    // text; markup that appears through the replacement would otherwise get past it.
    card.description = RichTextPictures::keepFromServer(ConvertSpecialString::replace(
                                                            item.value(QLatin1String("field_infoprotcivile")).toString()),
                                                        contentServer);
    // A key that is missing or holds no string gives an empty value, so the row stays in its
    // place.
    for (const Row &r : Rows)
        card.fields.append(
            {QString::fromLatin1(r.name), QString::fromUtf8(r.caption), item.value(QLatin1String(r.field)).toString()});
    return card;
}

std::optional<QUrl> linkOf(const QString &field, const QString &value)
{
    // Just the link is built from the trimmed text; the model still shows the value as received.
    const QString trimmed = value.trimmed();
    if (field == QLatin1String("txtSitoInternet"))
        return PlaceDetails::webSite(trimmed);
    if (field == QLatin1String("txtTelefono"))
        return telephone(trimmed);
    if (field == QLatin1String("txtEmail"))
        return email(trimmed);
    return std::nullopt;
}

} // namespace ComuneCard

ComuneCardModel::ComuneCardModel(QObject *parent)
    : QAbstractListModel(parent)
    , m_fields(ComuneCard::emptyFields())
{
}

void ComuneCardModel::setFields(const QList<ComuneCard::Field> &fields)
{
    beginResetModel();
    m_fields = fields;
    endResetModel();
}

QString ComuneCardModel::value(const QString &name) const
{
    for (const ComuneCard::Field &f : m_fields) {
        if (f.name == name)
            return f.value;
    }
    return {};
}

int ComuneCardModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_fields.size());
}

QVariant ComuneCardModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_fields.size())
        return {};
    const ComuneCard::Field &f = m_fields.at(index.row());
    switch (role) {
    case NameRole:
        return f.name;
    case CaptionRole:
        return f.caption;
    case Qt::DisplayRole:
    case ValueRole:
        return f.value;
    case TappableRole:
        return ComuneCard::linkOf(f.name, f.value).has_value();
    default:
        return {};
    }
}

QHash<int, QByteArray> ComuneCardModel::roleNames() const
{
    return {{NameRole, "name"}, {CaptionRole, "caption"}, {ValueRole, "value"}, {TappableRole, "tappable"}};
}
