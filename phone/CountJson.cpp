/*
 * Turns count sheet categories and items into compact JSON bodies for the phone count page, each
 * tagged with the sheet version, and parses the count the page sends back.
 */
#include "phone/CountJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace {
// One item has the same shape in both the item list and the answer to a count, with its checked
// state under "ck".
QJsonObject ItemObject(const CountItem& item)
{
    return QJsonObject{{u"id"_s, item.id},
                       {u"name"_s, item.name},
                       {u"unit"_s, item.unit},
                       {u"count"_s, item.count},
                       {u"ck"_s, item.checked}};
}

QByteArray Compact(const QJsonObject& o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}
} // namespace

QByteArray CategoriesJson(quint64 version, const QList<CountCategory>& categories)
{
    QJsonArray list;
    for (const CountCategory& c : categories)
        list.append(QJsonObject{{u"node"_s, c.node}, {u"name"_s, c.name}, {u"level"_s, c.level}});
    // The version is sent as a double because QJsonValue has no 64-bit unsigned type, so versions
    // above 2^53 lose precision.
    return Compact(QJsonObject{{u"version"_s, double(version)}, {u"categories"_s, list}});
}

QByteArray ItemsJson(quint64 version, int node, const QList<CountItem>& items)
{
    QJsonArray list;
    for (const CountItem& item : items)
        list.append(ItemObject(item));
    return Compact(QJsonObject{{u"version"_s, double(version)}, {u"node"_s, node}, {u"items"_s, list}});
}

QByteArray SameJson(quint64 version)
{
    return Compact(QJsonObject{{u"version"_s, double(version)}, {u"same"_s, true}});
}

QByteArray CountedJson(quint64 version, const CountItem& item)
{
    return Compact(QJsonObject{{u"version"_s, double(version)}, {u"item"_s, ItemObject(item)}});
}

bool ParseCountBody(const QByteArray& body, QString& id, QString& count)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    // A syntax error, or a top level that is an array or a scalar, is rejected.
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    const QJsonObject o = doc.object();
    const QJsonValue i = o.value(u"id"_s), c = o.value(u"count"_s);
    // Both values must be JSON strings: a count of "5" is accepted and a count of 5 is refused.
    if (!i.isString() || !c.isString())
        return false;
    id = i.toString();
    count = c.toString();
    // An empty id is refused; an empty count is passed on, and applyCount decides what to do with
    // it.
    return !id.isEmpty();
}
