// The reading of input-method compositions, fed with the event sequences Mozc sends under fcitx5
// (romaji not yet turned into kana show as full-width Latin letters in the pre-edit).
#include "controls/CompoString.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(KanaConversion, EveryKanaToHalfWidthKatakana)
{
    // Hiragana and katakana rows side by side with their half-width forms.
    const QString hira = u"ぁあぃいぅうぇえぉおかがきぎくぐけげこごさざしじすずせぜそぞただちぢっつづてでとど"
                         u"なにぬねのはばぱひびぴふぶぷへべぺほぼぽまみむめもゃやゅゆょよらりるれろゎわゐゑをんゔゕゖ"_s;
    const QString kata = u"ァアィイゥウェエォオカガキギクグケゲコゴサザシジスズセゼソゾタダチヂッツヅテデトド"
                         u"ナニヌネノハバパヒビピフブプヘベペホボポマミムメモャヤュユョヨラリルレロヮワヰヱヲンヴヵヶ"_s;
    const QString half = u"ｧｱｨｲｩｳｪｴｫｵｶｶﾞｷｷﾞｸｸﾞｹｹﾞｺｺﾞｻｻﾞｼｼﾞｽｽﾞｾｾﾞｿｿﾞﾀﾀﾞﾁﾁﾞｯﾂﾂﾞﾃﾃﾞﾄﾄﾞ"
                         u"ﾅﾆﾇﾈﾉﾊﾊﾞﾊﾟﾋﾋﾞﾋﾟﾌﾌﾞﾌﾟﾍﾍﾞﾍﾟﾎﾎﾞﾎﾟﾏﾐﾑﾒﾓｬﾔｭﾕｮﾖﾗﾘﾙﾚﾛﾜﾜｲｴｦﾝｳﾞｶｹ"_s;
    EXPECT_EQ(ToHalfWidthKatakana(hira), half);
    EXPECT_EQ(ToHalfWidthKatakana(kata), half);
    struct Case { QString in; QString out; };
    const Case cases[] = {
        {u"ー・、。「」゛゜"_s, u"ｰ･､｡｢｣ﾞﾟ"_s},
        {u"か\u3099は\u309A"_s, u"ｶﾞﾊﾟ"_s},          // combining voicing marks
        {u"ヷヸヹヺ"_s, u"ﾜﾞｲﾞｴﾞｦﾞ"_s},
        {u"ｷｬﾍﾞﾂ"_s, u"ｷｬﾍﾞﾂ"_s},                    // already half-width: unchanged
        {u"A1漢ａ"_s, u"A1漢ａ"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToHalfWidthKatakana(c.in), c.out) << c.in.toStdString();
}

TEST(KanaConversion, KanaOfAPreedit)
{
    struct Case { QString preedit; bool typed; QString kana; bool dangling; };
    const Case cases[] = {
        {u"だいこ"_s, true, u"だいこ"_s, false},
        {u"だいこｎ"_s, true, u"だいこん"_s, false},   // a trailing n is ん, either width and case
        {u"だいこn"_s, true, u"だいこん"_s, false},
        {u"だいこＮ"_s, true, u"だいこん"_s, false},
        {u"ほうれんｓ"_s, true, u"ほうれん"_s, true},  // romaji still pending
        {u"きゃｂ"_s, true, u"きゃ"_s, true},
        {u"ｋｙ"_s, true, QString(), true},
        {u"ｎ"_s, true, u"ん"_s, false},
        {u"ｷｬﾍﾞﾂ"_s, true, u"ｷｬﾍﾞﾂ"_s, false},
        {u"大根"_s, false, QString(), false},          // a conversion: no typed reading
        {u"ほうれん草"_s, false, QString(), false},
        {u"だいこｎ草"_s, false, QString(), false},
    };
    for (const Case& c : cases) {
        const PreeditKana k = KanaOfPreedit(c.preedit);
        EXPECT_EQ(k.typed, c.typed) << c.preedit.toStdString();
        EXPECT_EQ(k.kana, c.kana) << c.preedit.toStdString();
        EXPECT_EQ(k.dangling, c.dangling) << c.preedit.toStdString();
    }
}

// One step of a composition: the pre-edit shown after it and what it commits.
struct Step {
    QString preedit;
    QString commit;
};

struct Reported {
    QString reading;
    bool partial;
};

std::vector<Reported> Feed(const std::vector<Step>& steps)
{
    QLineEdit edit;
    TCompoString compo(&edit);
    std::vector<Reported> out;
    QObject::connect(&compo, &TCompoString::OnCompositionStr, &compo,
                     [&](const QString& r) { out.push_back({r, compo.LastPartial()}); });
    for (const Step& s : steps) {
        QList<QInputMethodEvent::Attribute> attrs;
        if (!s.preedit.isEmpty())
            attrs.append({QInputMethodEvent::Cursor, int(s.preedit.size()), 1});
        QInputMethodEvent e(s.preedit, attrs);
        if (!s.commit.isEmpty())
            e.setCommitString(s.commit);
        QCoreApplication::sendEvent(&edit, &e);
    }
    return out;
}

std::vector<Step> Typed(std::initializer_list<const char16_t*> preedits)
{
    std::vector<Step> steps;
    for (const char16_t* p : preedits)
        steps.push_back({QString::fromUtf16(p), {}});
    return steps;
}

TEST(TCompoString, MozcCompositions)
{
    auto daikon = Typed({u"ｄ", u"だ", u"だい", u"だいｋ", u"だいこ", u"だいこｎ", u"大根"});
    daikon.push_back({{}, u"大根"_s});
    auto ninjin = Typed({u"ｎ", u"に", u"にｎ", u"にんｊ", u"にんじ", u"にんじｎ", u"人参"});
    ninjin.push_back({{}, u"人参"_s});
    auto kyabetu = Typed({u"ｋ", u"ｋｙ", u"きゃ", u"きゃｂ", u"きゃべ", u"きゃべｔ", u"きゃべつ", u"キャベツ"});
    kyabetu.push_back({{}, u"キャベツ"_s});
    auto hakusai = Typed({u"ｈ", u"は", u"はｋ", u"はく", u"はくｓ", u"はくさ", u"はくさい", u"白菜"});
    hakusai.push_back({{}, u"白菜"_s});
    // A suggestion picked with Tab before the word was typed out.
    auto suggestion = Typed({u"ｈ", u"ほ", u"ほう", u"ほうｒ", u"ほうれ", u"ほうれｎ", u"ほうれんｓ", u"ほうれん草"});
    suggestion.push_back({{}, u"ほうれん草"_s});
    auto suggestionAtN = Typed({u"ほうれｎ", u"ほうれん草"});
    suggestionAtN.push_back({{}, u"ほうれん草"_s});
    // Escape empties the pre-edit: nothing of it reaches a later commit.
    auto cancelled = Typed({u"ね", u"ねぎ", u""});
    cancelled.push_back({{}, u"葱"_s});
    // A key typed after a conversion commits it and starts the next word in the same event.
    auto twoInARow = Typed({u"だ", u"だいこｎ", u"大根"});
    twoInARow.push_back({u"ｎ"_s, u"大根"_s});
    for (const char16_t* p : {u"に", u"にｎ", u"にんじ", u"にんじｎ", u"人参"})
        twoInARow.push_back({QString::fromUtf16(p), {}});
    twoInARow.push_back({{}, u"人参"_s});

    struct Case { const char* name; std::vector<Step> steps; std::vector<Reported> expect; };
    const Case cases[] = {
        {"daikon", daikon, {{u"ﾀﾞｲｺﾝ"_s, false}}},
        {"ninjin", ninjin, {{u"ﾆﾝｼﾞﾝ"_s, false}}},
        {"kyabetu", kyabetu, {{u"ｷｬﾍﾞﾂ"_s, false}}},
        {"hakusai", hakusai, {{u"ﾊｸｻｲ"_s, false}}},
        {"suggestion", suggestion, {{u"ﾎｳﾚﾝ"_s, true}}},
        {"suggestion at n", suggestionAtN, {{u"ﾎｳﾚﾝ"_s, true}}},
        {"cancelled", cancelled, {}},
        {"two in a row", twoInARow, {{u"ﾀﾞｲｺﾝ"_s, false}, {u"ﾆﾝｼﾞﾝ"_s, false}}},
        {"kana committed", {{u"せろり"_s, {}}, {{}, u"セロリ"_s}}, {{u"ｾﾛﾘ"_s, false}}},
        {"no kana", {{{}, u"abc"_s}}, {}},
    };
    for (const Case& c : cases) {
        const std::vector<Reported> got = Feed(c.steps);
        ASSERT_EQ(got.size(), c.expect.size()) << c.name;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].reading, c.expect[i].reading) << c.name;
            EXPECT_EQ(got[i].partial, c.expect[i].partial) << c.name;
        }
    }
}

} // namespace
