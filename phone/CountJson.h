#pragma once
// The JSON the count page reads and sends.
#include "phone/CountSheet.h"

#include <QByteArray>

// {"version":V,"categories":[{"node":1,"name":"野菜","level":1},…]}
QByteArray CategoriesJson(quint64 version, const QList<CountCategory>& categories);
// {"version":V,"node":N,"items":[{"id":…,"name":…,"unit":…,"count":…,"ck":true},…]}
QByteArray ItemsJson(quint64 version, int node, const QList<CountItem>& items);
// {"version":V,"same":true}: nothing changed since the version the page holds.
QByteArray SameJson(quint64 version);
// {"version":V,"item":{…}}
QByteArray CountedJson(quint64 version, const CountItem& item);
// A count sent by the page: {"id":"…","count":"…"}, both texts. False for anything else.
bool ParseCountBody(const QByteArray& body, QString& id, QString& count);
