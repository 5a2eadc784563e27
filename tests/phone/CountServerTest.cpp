// The count server in-process on loopback: the token, the items and counts of the stocktake
// sheet through HTTP, a count applied as Enter applies it, refusals that change nothing, two
// phones on two categories, a count typed on the PC seen by a phone, and the request limits.
#include "PhoneFixture.h"

#include "base/TextConv.h"
#include "data/ItemMaster.h"
#include "phone/CountJson.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpSocket>

using namespace Qt::StringLiterals;

namespace {

// Per these cases, a count is empty or ASCII digits with at most nine before an optional point and
// at most three after it: "123456789" passes and "1234567890" fails, "0.125" passes and "0.1234"
// fails. A sign, an exponent, a leading or trailing point, a space, a full-width digit, a grouping
// comma or a second point are each refused.
TEST(CountText, AcceptsWhatTheCountColumnTakesFromAPhone)
{
    const struct {
        const char16_t* text;
        bool ok;
    } cases[] = {
        {u"", true},        {u"0", true},          {u"12", true},     {u"2.5", true},    {u"0.125", true},
        {u"123456789", true}, {u"1234567890", false}, {u"0.1234", false}, {u"-1", false}, {u"1e5", false},
        {u".5", false},     {u"5.", false},        {u" 5", false},    {u"５", false},    {u"1,000", false},
        {u"1.2.3", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsCountText(QString::fromUtf16(c.text)), c.ok) << QString::fromUtf16(c.text).toStdString();
}

TEST(CountAddresses, OnlyPrivateAndLoopbackPeersAreTaken)
{
    const struct {
        const char* address;
        bool ok;
    } cases[] = {
        {"127.0.0.1", true},     {"10.1.2.3", true},      {"172.16.0.9", true},  {"172.31.255.1", true},
        {"192.168.1.20", true},  {"172.32.0.1", false},   {"8.8.8.8", false},    {"192.169.0.1", false},
        {"100.64.0.1", false},   {"::1", true},           {"fd12::1", true},     {"fe80::1", true},
        {"2001:db8::1", false},  {"::ffff:192.168.0.5", true}, {"::ffff:1.2.3.4", false}, {"0.0.0.0", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsPrivateOrLoopback(QHostAddress(QString::fromLatin1(c.address))), c.ok) << c.address;
    EXPECT_FALSE(IsPrivateOrLoopback(QHostAddress()));
    // Whatever LAN addresses the machine reports must pass the same check and exclude loopback; a
    // host with none passes trivially.
    for (const QHostAddress& a : PrivateLanAddresses())
        EXPECT_TRUE(IsPrivateOrLoopback(a) && !a.isLoopback()) << a.toString().toStdString();
}

// A token is 32 hex characters and new on each call; the hex round trip only matches if they are
// lowercase, because toHex writes lowercase. SameTokenText matches only two equal, non-empty
// texts: a prefix, an extra character, an empty side or two empty texts are all refused.
TEST(CountToken, IsFreshHexAndComparedWhole)
{
    const QString a = NewCountToken(), b = NewCountToken();
    EXPECT_EQ(a.size(), 32);
    EXPECT_NE(a, b);
    EXPECT_TRUE(QByteArray::fromHex(a.toLatin1()).toHex() == a.toLatin1());
    const QByteArray t = a.toLatin1();
    EXPECT_TRUE(SameTokenText(t, t));
    EXPECT_FALSE(SameTokenText(t.left(31), t));
    EXPECT_FALSE(SameTokenText(t + "0", t));
    EXPECT_FALSE(SameTokenText(QByteArray(), t));
    EXPECT_FALSE(SameTokenText(QByteArray(), QByteArray()));
    QByteArray last = t;
    // Flipping only the last character shows that every position is compared, not just a leading
    // part.
    last[31] = last[31] == '0' ? '1' : '0';
    EXPECT_FALSE(SameTokenText(last, t));
}

// Only a JSON object whose "id" and "count" are both strings, with a non-empty id, is taken. A
// number in either field, a missing key, an empty object, an array, null, plain text or a
// truncated object all fail.
TEST(CountBody, TakesOnlyAnObjectWithTwoTexts)
{
    QString id, count;
    EXPECT_TRUE(ParseCountBody(R"({"id":"a","count":"3"})", id, count));
    EXPECT_EQ(id, u"a"_s);
    EXPECT_EQ(count, u"3"_s);
    for (const char* bad : {"", "x", "[]", "{}", R"({"id":"a"})", R"({"id":"a","count":3})", R"({"id":1,"count":"3"})",
                            R"({"id":"","count":"3"})", R"({"id":"a","count":"3")", "null"})
        EXPECT_FALSE(ParseCountBody(bad, id, count)) << bad;
}

// Any path that is not /c/ followed by exactly the current token gets 403. This covers a wrong,
// shortened or upper-cased token, the token with text glued on before /api, an API path without
// the prefix, and "/C/". Each refusal also has the same body, so the reply gives no hint about
// which part was wrong.
TEST_F(PhoneCount, EveryPathWithoutTheTokenIsRefusedAlike)
{
    const QString token = server->token();
    const QString port = QString::number(server->port());
    QString wrong = token;
    wrong[0] = wrong[0] == u'a' ? u'b' : u'a';
    const QStringList refused = {u"/"_s, u"/c"_s, u"/c/"_s, u"/c/"_s + wrong, u"/c/"_s + token.left(31),
                                 u"/c/"_s + token.toUpper(), u"/c/"_s + token + u"x/api/tree"_s,
                                 u"/c/"_s + wrong + u"/api/items?node=1"_s, u"/favicon.ico"_s,
                                 u"/api/tree"_s, u"/C/"_s + token};
    QByteArray firstBody;
    for (const QString& path : refused) {
        const HttpReply r = Send(nam, "GET", QUrl(u"http://127.0.0.1:"_s + port + path));
        EXPECT_EQ(r.status, 403) << path.toStdString();
        // The first refusal's body is the reference; each later one must match it byte for byte.
        if (firstBody.isNull())
            firstBody = r.body;
        EXPECT_EQ(r.body, firstBody) << "the refusal says nothing of what was wrong";
    }
    // With the token, an empty path serves the page itself (its text includes 次へ). An unknown path
    // under the token is 404, and a known path with the wrong verb is 405: DELETE on the tree, or
    // GET on the count path, which takes POST.
    const HttpReply page = get(QString());
    EXPECT_EQ(page.status, 200);
    EXPECT_TRUE(page.body.contains("次へ"));
    EXPECT_EQ(get(u"/api/tree"_s).status, 200);
    EXPECT_EQ(get(u"/nothing"_s).status, 404);
    EXPECT_EQ(Send(nam, "DELETE", url(u"/api/tree"_s)).status, 405);
    EXPECT_EQ(Send(nam, "GET", url(u"/api/count"_s)).status, 405);
}

// After stop, the old address no longer gives 200. A new start makes a new token, so the first
// token is then refused with 403 on the new port, while the new address works and pageUrl ends in
// /c/<new token>.
TEST_F(PhoneCount, EachStartHasItsOwnTokenAndStopEndsIt)
{
    const QString first = server->token();
    const QUrl old = url(u"/api/tree"_s);
    server->stop();
    EXPECT_FALSE(server->isRunning());
    EXPECT_NE(Send(nam, "GET", old).status, 200);
    ASSERT_TRUE(server->start({QHostAddress(QHostAddress::LocalHost)}));
    EXPECT_NE(server->token(), first);
    EXPECT_EQ(Send(nam, "GET", QUrl(u"http://127.0.0.1:%1/c/%2/api/tree"_s.arg(server->port()).arg(first))).status, 403);
    EXPECT_EQ(get(u"/api/tree"_s).status, 200);
    EXPECT_TRUE(server->pageUrl().endsWith(u"/c/"_s + server->token()));
}

// Given a public address together with the wildcard, start fails, leaves the server stopped and
// puts a reason in the error text.
TEST_F(PhoneCount, PublicAddressesAreNotListenedOn)
{
    CountServer other(*sheet);
    QString error;
    EXPECT_FALSE(other.start({QHostAddress(u"8.8.8.8"_s), QHostAddress(QHostAddress::Any)}, &error));
    EXPECT_FALSE(other.isRunning());
    EXPECT_FALSE(error.isEmpty());
}

// The tree lists categories in tree order with their depth: 野菜, 肉 and 調味料 at level 1, and 葉物 and
// 根菜 at level 2 under 野菜. A parent node's items are its children's items, in the same order.
TEST_F(PhoneCount, CategoriesAndItemsFollowTheTreeAndTheSheet)
{
    const QJsonArray cats = get(u"/api/tree"_s).json().value(u"categories"_s).toArray();
    QStringList names;
    for (const QJsonValue& c : cats)
        names << c[u"name"_s].toString() + QString::number(c[u"level"_s].toInt());
    EXPECT_EQ(names, (QStringList{u"野菜1"_s, u"葉物2"_s, u"根菜2"_s, u"肉1"_s, u"調味料1"_s}));

    const struct {
        int node;
        QStringList names;
    } cases[] = {
        {Vegetables, {u"キャベツ"_s, u"ほうれん草"_s, u"人参"_s, u"大根"_s}},
        {Leaves, {u"キャベツ"_s, u"ほうれん草"_s}},
        {Roots, {u"人参"_s, u"大根"_s}},
        {Meat, {u"豚肉"_s}},
        {Seasoning, {u"塩"_s}},
    };
    // The same answer whichever category the PC shows: the rows behind the grid count too.
    for (int shown : {0, int(Leaves), int(Meat)}) {
        // The category the PC shows changes the grid, but the answers below must not change with
        // it.
        pcShows(shown);
        for (const auto& c : cases) {
            QStringList got;
            for (const QJsonValue& v : itemsOf(c.node)) {
                got << v[u"name"_s].toString();
                EXPECT_EQ(v[u"unit"_s].toString(), u"個"_s);
            }
            EXPECT_EQ(got, c.names) << "node " << c.node << " with node " << shown << " shown";
        }
    }
    // Node 0 (the whole sheet on the PC) and an unknown node are 404 to a phone; a node that is
    // not a number is 400.
    EXPECT_EQ(get(u"/api/items?node=0"_s).status, 404);
    EXPECT_EQ(get(u"/api/items?node=99"_s).status, 404);
    EXPECT_EQ(get(u"/api/items?node=x"_s).status, 400);
}

// The phone's count and the same count typed and entered on the PC give the same row and totals,
// whether the PC shows the item's category, the whole sheet or another category.
TEST_F(PhoneCount, ACountIsAppliedAsEnterApplies)
{
    const struct {
        int shown;
        const char* what;
    } cases[] = {{0, "whole sheet shown"}, {Roots, "its category shown"}, {Leaves, "another category shown"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The PC way, on the sheet as it is now.
        pcShows(0);
        // The rows are saved so that the PC's own entry can be undone before the phone tries the
        // same count.
        const QStringList before = ed->AllRows();
        const int r = rowOf(u"人参"_s);
        ASSERT_GT(r, 0);
        grid->setCells(QtyCol, r, u"2.5"_s);
        rules->EnterKey(QtyCol, r);
        const QString typed = lineOf(u"人参"_s);
        const QString total = rules->total2();
        // Back to before, then the phone's way.
        ed->SetSGridRows(before, false);
        rules->SgList2Grid();
        pcShows(c.shown);
        // total1 is the total of the table the PC shows; it is taken before the phone's count so
        // the Leaves case can check it stays put.
        const QString shownTotal = rules->total1();
        const HttpReply reply = post(countBody(idOf(Roots, u"人参"_s), u"2.5"_s));
        ASSERT_EQ(reply.status, 200) << reply.body.constData();
        const QJsonObject item = reply.json().value(u"item"_s).toObject();
        EXPECT_EQ(item[u"count"_s].toString(), u"2.5"_s);
        EXPECT_TRUE(item[u"ck"_s].toBool());
        EXPECT_EQ(lineOf(u"人参"_s), typed);
        // Field 0 of the line is the check flag, which a count sets to 1. Field 6 is the amount:
        // 99 × 2.5 = 247.5, written as 248.
        EXPECT_EQ(typed.section(u',', 0, 0), u"1"_s);
        EXPECT_EQ(typed.section(u',', 6, 6), AmountText(u"99"_s, u"2.5"_s).trimmed());
        EXPECT_EQ(typed.section(u',', 6, 6), u"248"_s);
        EXPECT_EQ(rules->total2(), total);
        if (c.shown == Leaves) {
            EXPECT_EQ(rules->total1(), shownTotal) << "the table shown keeps its own total";
        } else {
            // A category shown on the PC shows the count in its grid at once.
            EXPECT_EQ(grid->Cells(QtyCol, rowOf(u"人参"_s)), u"2.5"_s);
        }
        // Registering takes the count: the rows as the sheet hands them over.
        EXPECT_TRUE(rules->flushedRows().contains(typed));
    }
}

TEST_F(PhoneCount, AHiddenCountSurvivesShowingItsCategoryAndTheTotalStaysRight)
{
    pcShows(Leaves);
    // The recovery of unregistered work watches the grid; a count behind the grid is noted too.
    rules->keepRecovery();
    // Before any count, recovery has nothing pending.
    ASSERT_FALSE(rules->recovery()->pending());
    ASSERT_EQ(post(countBody(idOf(Meat, u"豚肉"_s), u"3"_s)).status, 200);
    // 豚肉's category is not shown, yet its count still makes recovery pending.
    EXPECT_TRUE(rules->recovery()->pending());
    ASSERT_EQ(post(countBody(idOf(Roots, u"大根"_s), u"2"_s)).status, 200);
    // The whole-sheet total counts both hidden rows: 豚肉 300 × 3 = 900 and 大根 130 × 2 = 260.
    EXPECT_EQ(rules->total2(), YenTotalText(900 + 260));
    pcShows(Meat);
    EXPECT_EQ(grid->Cells(QtyCol, rowOf(u"豚肉"_s)), u"3"_s);
    EXPECT_EQ(grid->Cells(CkCol, rowOf(u"豚肉"_s)), u"1"_s);
    // With 肉 shown, the shown total covers only that category (900); with the whole sheet shown it
    // is 900 + 260 = 1160.
    EXPECT_EQ(rules->total1(), YenTotalText(900));
    EXPECT_EQ(rules->total2(), YenTotalText(900 + 260));
    pcShows(0);
    EXPECT_EQ(rules->total1(), YenTotalText(900 + 260));
}

TEST_F(PhoneCount, UnknownItemsAndMalformedBodiesChangeNothing)
{
    pcShows(Leaves);
    const QString id = idOf(Roots, u"人参"_s);
    const QStringList before = ed->AllRows();
    // The version is what polling phones compare with since=, so a refused request must not move
    // it.
    const quint64 version = sheet->version();
    const struct {
        QByteArray body;
        int status;
    } cases[] = {
        {"not json", 400},
        {"{}", 400},
        {"[1,2]", 400},
        {R"({"id":"x","count":"1"})", 404},
        {countBody(id + u"9"_s, u"1"_s), 404},
        {countBody(QString(id).replace(u"人参"_s, u"玉葱"_s), u"1"_s), 404},
        {countBody(id, u"abc"_s), 400},
        {countBody(id, u"-1"_s), 400},
        {countBody(id, u"1,5"_s), 400},
        {R"({"id":")" + id.toUtf8() + R"(","count":5})", 400},
    };
    // Bodies that are not a usable object, or whose count fails the count rule or is not a string,
    // get 400. A well-formed body whose id matches no item (an unknown id, one extra character, or
    // another name in place of 人参) gets 404.
    for (const auto& c : cases) {
        const HttpReply r = post(c.body);
        EXPECT_EQ(r.status, c.status) << c.body.constData();
    }
    EXPECT_EQ(ed->AllRows(), before);
    EXPECT_EQ(sheet->version(), version);
}

TEST_F(PhoneCount, ARowDeletedOnThePcIsRefused)
{
    pcShows(Roots);
    const QString id = idOf(Roots, u"大根"_s);
    const int r = rowOf(u"大根"_s);
    // The whole row of 大根 is selected, and the row operation deletes it as the PC's delete does.
    grid->setSelection(TGridRect{1, r, 8, r});
    ed->SgGyo_EditCall(RowOp::Delete);
    ASSERT_EQ(rowOf(u"大根"_s), -1);
    // The id taken before the deletion now finds no item, and the count does not bring the line
    // back.
    EXPECT_EQ(post(countBody(id, u"4"_s)).status, 404);
    EXPECT_TRUE(lineOf(u"大根"_s).isEmpty());
}

TEST_F(PhoneCount, TwoPhonesCountTwoCategoriesAtOnce)
{
    // A second client with its own connections stands in for a second phone.
    QNetworkAccessManager other;
    pcShows(0);
    const QString cabbage = idOf(Leaves, u"キャベツ"_s), spinach = idOf(Leaves, u"ほうれん草"_s);
    const QString pork = idOf(Meat, u"豚肉"_s);
    const QUrl countUrl = url(u"/api/count"_s);
    EXPECT_EQ(Send(nam, "POST", countUrl, countBody(cabbage, u"4"_s)).status, 200);
    EXPECT_EQ(Send(other, "POST", countUrl, countBody(pork, u"1.5"_s)).status, 200);
    EXPECT_EQ(Send(nam, "POST", countUrl, countBody(spinach, u"2"_s)).status, 200);

    const auto countsOf = [this](QNetworkAccessManager& client, int node) {
        const HttpReply r = Send(client, "GET", url(u"/api/items?node=%1"_s.arg(node)));
        QStringList out;
        for (const QJsonValue& v : r.json().value(u"items"_s).toArray())
            out << v[u"name"_s].toString() + u'=' + v[u"count"_s].toString();
        return out;
    };
    EXPECT_EQ(countsOf(other, Leaves), (QStringList{u"キャベツ=4"_s, u"ほうれん草=2"_s}));
    EXPECT_EQ(countsOf(nam, Meat), (QStringList{u"豚肉=1.5"_s}));
    // 120 × 4 = 480 for キャベツ, 150 × 2 = 300 for ほうれん草, and 300 × 1.5 = 450 for 豚肉.
    EXPECT_EQ(rules->total2(), YenTotalText(480 + 300 + 450));
}

TEST_F(PhoneCount, ACountTypedOnThePcReachesAPollingPhone)
{
    pcShows(Roots);
    const QJsonObject first = get(u"/api/items?node=%1"_s.arg(Roots)).json();
    // The version from a full answer is what the page sends back as since= on its next poll.
    const qint64 version = first[u"version"_s].toInteger();
    // Nothing changed: the page gets a short answer.
    EXPECT_TRUE(get(u"/api/items?node=%1&since=%2"_s.arg(Roots).arg(version)).json()[u"same"_s].toBool());

    const int r = rowOf(u"大根"_s);
    grid->setCells(QtyCol, r, u"7"_s);
    rules->EnterKey(QtyCol, r);
    // After Enter on the PC, the same since= brings a new version and the items in full, including
    // 大根's count and check.
    const QJsonObject next = get(u"/api/items?node=%1&since=%2"_s.arg(Roots).arg(version)).json();
    EXPECT_FALSE(next[u"same"_s].toBool());
    EXPECT_NE(next[u"version"_s].toInteger(), version);
    bool seen = false;
    for (const QJsonValue& v : next[u"items"_s].toArray())
        if (v[u"name"_s].toString() == u"大根"_s) {
            seen = true;
            EXPECT_EQ(v[u"count"_s].toString(), u"7"_s);
            EXPECT_TRUE(v[u"ck"_s].toBool());
        }
    EXPECT_TRUE(seen);
}

TEST_F(PhoneCount, AnOversizedBodyIsRefusedWithoutBeingApplied)
{
    const QString id = idOf(Roots, u"人参"_s);
    QByteArray big = countBody(id, u"3"_s);
    // The padding goes right after the opening brace, so the body stays valid JSON of more than
    // 5000 bytes; only its size gets it refused.
    big.insert(1, "\"pad\":\"" + QByteArray(5000, 'x') + "\",");
    const QStringList before = ed->AllRows();
    EXPECT_EQ(post(big).status, 413);
    EXPECT_EQ(ed->AllRows(), before);
    // The same count at normal size is then taken, so the refusal left nothing behind.
    EXPECT_EQ(post(countBody(id, u"3"_s)).status, 200);
}

TEST_F(PhoneCount, TooManyRequestsAreAskedToWait)
{
    // At five requests a second, a quick run of twelve must see at least one 429. The first
    // request still gets 200, and none gets status 0, which would mean no HTTP answer came at all.
    server->limits().requestsPerSecond = 5;
    QList<int> statuses;
    for (int i = 0; i < 12; ++i)
        statuses << get(u"/api/tree"_s).status;
    EXPECT_EQ(statuses.first(), 200);
    EXPECT_TRUE(statuses.contains(429));
    EXPECT_FALSE(statuses.contains(0));
}

// What Qt's client never sends: a head that does not end, a body promised too long, a chunked body.
TEST_F(PhoneCount, RawRequestsOverTheLimitsAreAnswered)
{
    // These requests are written straight to a socket. An endless head gets 431; a Content-Length
    // that is huge, or above the body limit, gets 413 before any body arrives; a chunked body, two
    // Content-Length headers or a bare word as the request line get 400.
    const QByteArray path = "/c/" + server->token().toLatin1() + "/api/count";
    const struct {
        QByteArray request;
        QByteArray status;
    } cases[] = {
        {"GET " + path + " HTTP/1.1\r\nX-Long: " + QByteArray(9000, 'a') + "\r\n\r\n", "431"},
        {"POST " + path + " HTTP/1.1\r\nContent-Length: 999999999999\r\n\r\n", "413"},
        {"POST " + path + " HTTP/1.1\r\nContent-Length: 5000\r\n\r\n", "413"},
        {"POST " + path + " HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n", "400"},
        {"POST " + path + " HTTP/1.1\r\nContent-Length: 2\r\nContent-Length: 3\r\n\r\n{}", "400"},
        {"NONSENSE\r\n\r\n", "400"},
    };
    for (const auto& c : cases) {
        QTcpSocket s;
        s.connectToHost(QHostAddress(QHostAddress::LocalHost), server->port());
        ASSERT_TRUE(s.waitForConnected(2000));
        s.write(c.request);
        QByteArray answer;
        QElapsedTimer t;
        t.start();
        // The loop reads until the end of the answer's head, or for three seconds. processEvents
        // lets the in-process server, which runs on this thread, accept and answer;
        // waitForReadyRead alone would not run it.
        while (!answer.contains("\r\n\r\n") && t.elapsed() < 3000) {
            QCoreApplication::processEvents();
            s.waitForReadyRead(20);
            answer += s.readAll();
        }
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 " + c.status)) << c.request.left(60).constData() << " → "
                                                              << answer.left(40).constData();
    }
}

} // namespace
