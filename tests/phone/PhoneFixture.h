/*
 * Builds, for each test, a stocktake sheet of six master items over a bare grid and tree, wraps it
 * in a StocktakeCountSheet and a CountServer listening on loopback, and tears these down in
 * reverse order. The helpers build URLs under /c/<token>, send one request through Qt's client and
 * wait for it, and find items either as a phone does (ids from /api/items) or directly in the grid
 * and in the editor's rows. The server answers on the test's own thread, so every wait here spins
 * an event loop rather than blocking.
 */
#pragma once
// A stocktake sheet open on a bare grid and tree (the rules as the screen drives them), with the
// count server over it on loopback and a small HTTP client.
#include "master/MasterFixture.h"

#include "base/Choices.h"

#include "phone/CountServer.h"
#include "phone/StocktakeCountSheet.h"
#include "sheet/GridModel.h"
#include "sheet/SheetEditor.h"
#include "stocktake/StocktakeFile.h"
#include "stocktake/StocktakeRules.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

// status stays 0 when no HTTP reply came (nothing listening, or the wait ran out), because the
// status attribute is then empty; json() gives an empty object for a body that is not a JSON
// object.
struct HttpReply {
    int status = 0;
    QByteArray body;
    QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
};

// One request through Qt's own HTTP client, waited for.
inline HttpReply Send(QNetworkAccessManager& nam, const QByteArray& verb, const QUrl& url,
                      const QByteArray& body = QByteArray())
{
    QNetworkRequest req(url);
    // A null body means a request without one; an empty but non-null body is still sent, with the
    // JSON content type.
    if (!body.isNull())
        req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    QNetworkReply* r = body.isNull() ? nam.sendCustomRequest(req, verb) : nam.sendCustomRequest(req, verb, body);
    QEventLoop loop;
    QObject::connect(r, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The five-second cap keeps a server that never answers from hanging the test; the reply is
    // then read as it stands.
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    // A reply that has already finished emitted finished before the connect, so exec would only
    // return on the timer.
    if (!r->isFinished())
        loop.exec();
    HttpReply out{r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), r->readAll()};
    // The reply is freed at the next event loop run rather than at once.
    r->deleteLater();
    return out;
}

class PhoneCount : public MasterData {
protected:
    static constexpr int QtyCol = StocktakeColumn(StocktakeField::Quantity);
    static constexpr int CkCol = StocktakeColumn(StocktakeField::Check);
    static constexpr int AmountCol = StocktakeColumn(StocktakeField::Amount);
    // Tree nodes of the fixture: 1 野菜, 2 葉物, 3 根菜, 4 肉, 5 調味料.
    enum Node { Vegetables = 1, Leaves = 2, Roots = 3, Meat = 4, Seasoning = 5 };

    void SetUp() override
    {
        MasterData::SetUp();
        ASSERT_TRUE(WriteBasicInfo().isEmpty());
        // A new sheet; NO to taking the master's stock.
        driver.answerKind(Kind::WorkMode, [](const Question&) { return Answer{0, {}, {}}; });
        driver.answerKind(Kind::Confirm, [](const Question&) { return Answer{1, {}, {}}; });
        // Two items under each of 葉物 and 根菜 and one each under 肉 and 調味料; the third field is the
        // unit price the tests' totals use, e.g. 人参 99 and 豚肉 300.
        MasterList = {Item(QStringLiteral(u"キャベツ"), QStringLiteral(u"葉物"), QStringLiteral(u"120")), Item(QStringLiteral(u"ほうれん草"), QStringLiteral(u"葉物"), QStringLiteral(u"150")),
                      Item(QStringLiteral(u"人参"), QStringLiteral(u"根菜"), QStringLiteral(u"99")), Item(QStringLiteral(u"大根"), QStringLiteral(u"根菜"), QStringLiteral(u"130")),
                      Item(QStringLiteral(u"豚肉"), QStringLiteral(u"肉"), QStringLiteral(u"300")), Item(QStringLiteral(u"塩"), QStringLiteral(u"調味料"), QStringLiteral(u"50"))};
        // The name index is rebuilt after MasterList is replaced, so lookups by name see these
        // items.
        RebuildMasterNameIndex();
        grid = std::make_unique<GridModel>();
        tree = std::make_unique<TreeModel>();
        SetUpStocktakeGrid(*grid);
        grid->setRowCount(31);
        ed = std::make_unique<SheetEditor>(*grid, *tree);
        ed->FmCreate(QStringLiteral(u"VtOrosiF"), SheetKind::Stocktake, StocktakeField::Category, false);
        rules = std::make_unique<StocktakeRules>(*ed);
        rules->FormCreate();
        // The sheet must be active before the count sheet and the server are put over it.
        ASSERT_TRUE(rules->activate({}));
        sheet = std::make_unique<StocktakeCountSheet>(*rules, *ed);
        server = std::make_unique<CountServer>(*sheet);
        ASSERT_TRUE(server->start({QHostAddress(QHostAddress::LocalHost)}));
    }
    // Torn down in reverse order of construction: each object holds a reference to the one built
    // before it, so the server goes first and no request can reach a sheet already destroyed.
    void TearDown() override
    {
        server.reset();
        sheet.reset();
        rules.reset();
        ed.reset();
        MasterData::TearDown();
    }

    QUrl url(const QString& path) const
    {
        return QUrl(QStringLiteral(u"http://127.0.0.1:%1/c/%2%3").arg(server->port()).arg(server->token(), path));
    }
    HttpReply get(const QString& path) { return Send(nam, "GET", url(path)); }
    HttpReply post(const QByteArray& body) { return Send(nam, "POST", url(QStringLiteral(u"/api/count")), body); }
    static QByteArray countBody(const QString& id, const QString& count)
    {
        return QJsonDocument(QJsonObject{{QStringLiteral(u"id"), id}, {QStringLiteral(u"count"), count}}).toJson(QJsonDocument::Compact);
    }
    // The items of a node as the page reads them.
    QJsonArray itemsOf(int node)
    {
        const HttpReply r = get(QStringLiteral(u"/api/items?node=%1").arg(node));
        EXPECT_EQ(r.status, 200) << r.body.constData();
        return r.json().value(QStringLiteral(u"items")).toArray();
    }
    // The id is found through the API as a phone finds it; a missing name adds a failure and
    // returns an empty id.
    QString idOf(int node, const QString& name)
    {
        for (const QJsonValue& v : itemsOf(node))
            if (v[QStringLiteral(u"name")].toString() == name)
                return v[QStringLiteral(u"id")].toString();
        ADD_FAILURE() << "no item " << name.toStdString();
        return {};
    }
    int rowOf(const QString& name) const
    {
        // Rows are searched from 1, with the item name in column 2; -1 means the item is not in
        // the rows the grid shows.
        for (int r = 1; r < grid->RowCount(); ++r)
            if (grid->Cells(2, r) == name)
                return r;
        return -1;
    }
    // The line of the whole sheet for an item, without changing what the grid shows.
    QString lineOf(const QString& name)
    {
        // Each line of AllRows is comma-separated with the name in field 1; an empty result means
        // the sheet has no line for that name.
        for (const QString& line : ed->AllRows())
            if (line.section(u',', 1, 1) == name)
                return line;
        return {};
    }
    // The category node the PC shows, as a click in the tree does.
    void pcShows(int node) { ed->SgBunruiTvSelect_Call(node); }

    std::unique_ptr<GridModel> grid;
    std::unique_ptr<TreeModel> tree;
    std::unique_ptr<SheetEditor> ed;
    std::unique_ptr<StocktakeRules> rules;
    std::unique_ptr<StocktakeCountSheet> sheet;
    std::unique_ptr<CountServer> server;
    QNetworkAccessManager nam;
};
